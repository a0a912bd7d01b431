/*
 * Offers stateless helpers for tap levels: queries answered from the current press record and the
 * level's state, and feedback that looks up its targets when called. Feedback whose target is
 * absent is skipped silently, whereas Entry logs an error, because a bad index or empty entry
 * points to the scene data.
 */
#include "levels/ClickerTap.h"

#include "core/GameManager.h"
#include "core/GameplayHandler.h"
#include "platform/ui/PointerDispatch.h"
#include "platform/motion/Tween.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Log.h"

namespace ClickerTap {

bool Pressed() { return rb::PointerDispatch::Press().DownOnWorld() && !GameplayHandler::LevelDecided(); }

bool Blocked() { return GameManager::Instance().Tapped; }

glm::vec3 Point() { return rb::PointerDispatch::Press().world; }

bool Hits(const rb::GameObject& object) { return rb::PointerDispatch::Press().DownOn(object); }

// The pointer to member picks the clip field, and its name is read from the current SoundManager
// at the time of the call.
void Play(std::string SoundManager::*clip) {
    if (auto* sound = SoundManager::instance.Get()) sound->PlayEffect(sound->*clip);
}

void ClickParticle(glm::vec3 point) {
    auto* flow = GameplayHandler::instance.Get();
    if (!flow) return;
    if (auto* particle = flow->ClickPartical.Get()) {
        particle->Owner().SetPosition({point.x, point.y, 0});
        particle->Play();
    }
}

void MarkAt(const rb::Ref<rb::GameObject>& mark, glm::vec3 point, bool show) {
    auto* m = mark.Get();
    if (!m) return;
    // Moved before it is shown, so a hidden mark appears at the new point; with show false its
    // visibility stays as it was.
    m->SetPosition(point);
    if (show) m->SetActive(true);
}

void Show(const rb::Ref<rb::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}

void PressPulse(rb::GameObject* target, float peak, float rest, std::function<void()> done) {
    if (!target) return;
    // The callback resolves this reference again instead of keeping the raw pointer, since the
    // target may be destroyed during the first 0.1 s.
    rb::Ref<rb::GameObject> ref(target);
    rb::Tweens::Scale(target, peak, 0.1f).OnComplete([ref, rest, done = std::move(done)] {
        auto* t = ref.Get();
        if (!t) return;
        auto& back = rb::Tweens::Scale(t, rest, 0.1f);
        if (done) back.OnComplete(done);
    });
}

rb::GameObject* Entry(const std::vector<rb::Ref<rb::GameObject>>& list, int index, const char* context) {
    // Tested before the cast to size_t, where -1 would turn into a huge index; a list of 3 accepts
    // 0 to 2.
    if (index < 0 || index >= int(list.size())) {
        rb::Log::Error("levels", std::string("[") + context + "] index " + std::to_string(index) +
                                     " outside a list of " + std::to_string(list.size()));
        return nullptr;
    }
    auto* o = list[size_t(index)].Get();
    if (!o) rb::Log::Error("levels", std::string("[") + context + "] entry " + std::to_string(index) + " is empty");
    return o;
}

} // namespace ClickerTap
