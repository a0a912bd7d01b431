/*
 * Fills a scrolling grid with level entries for the splash menu or the LevelLocking on the same
 * object. OnCreate gets the number of levels, sizes the content for all rows, and makes either
 * every entry or, above KeepAllUpTo, only those near the viewport. In the second case OnLateUpdate
 * measures which rows are in view, and ShowRows moves entries from rows that left to rows that
 * came in. The menu's level list has an empty reference where no entry shows a level, while slots_
 * records which level each entry stands for.
 */
#include "navigation/LevelGrid.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameplayHandler.h"
#include "navigation/AsyncOperationProgressExample.h"
#include "navigation/LevelButton.h"
#include "navigation/LevelLocking.h"
#include "platform/motion/Tween.h"
#include "platform/render/Canvas.h"
#include "platform/render/UiText.h"
#include "platform/scene/BuildList.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/JsonText.h"
#include "platform/scene/Log.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/UiButton.h"

namespace {
// Lets a caller set the message and return -1 in one statement; a null `error` drops the message.
int Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return -1;
}

// A copy comes with the template's local positions, which the canvas would
// take for moves of its own (a UI object never laid out keeps a position it
// was given): clear them, so the rects place the copy and its parts.
void LetRectsDecide(rb::GameObject& o) {
    if (o.HasRect()) o.SetLocalPosition({0, 0, o.LocalPosition().z});
    for (rb::GameObject* child : o.Children()) LetRectsDecide(*child);
}
} // namespace

namespace {
// The level index when it is there and sound: true. False with `why` empty
// when there is none, or with what is wrong with it.
bool ReadLevelIndex(const std::string& assetsDir, std::string& scene, int& levels, std::string& why) {
    const std::string path = (std::filesystem::path(assetsDir) / LevelGrid::kLevelIndex).string();
    std::error_code ec;
    // An absent file is no error: `why` stays empty, and GameplayLevelCount goes on to the scene
    // without logging.
    if (!std::filesystem::exists(path, ec)) return false;
    std::string text;
    nlohmann::json index;
    if (!rb::ReadTextFile(path, text, why) || !rb::ReadJson(text, index, why)) return false;
    // On JSON that is not an object, find returns end(), so both lookups may come before the type
    // check.
    const auto s = index.find("scene");
    const auto n = index.find("levels");
    // No keys beyond these two are accepted, and the range is checked in 64 bits before the count
    // is narrowed to int.
    if (!index.is_object() || index.size() != 2 || s == index.end() || !s->is_string() || n == index.end() ||
        !n->is_number_integer() || n->get<long long>() < 0 || n->get<long long>() > 100000) {
        why = R"(expected {"scene": "<the gameplay scene's file>", "levels": <its number of levels>})";
        return false;
    }
    scene = s->get<std::string>();
    levels = int(n->get<long long>());
    return true;
}

// The levels are a bound field: set the file's values on a throwaway
// component (references resolve to nothing) and count them; -1 without a
// GameplayHandler.
int LevelsIn(const rb::SceneTemplate& scene) {
    const auto& nodes = scene.Nodes();
    std::vector<rb::GameObject*> noObjects(nodes.size(), nullptr);
    for (const rb::TemplateNode& node : nodes) {
        for (const rb::TemplateComponent& c : node.components) {
            if (!c.type || c.type->Name() != GameplayHandler::kTypeName) continue;
            std::unique_ptr<rb::Component> probe = c.type->Create();
            rb::BindContext ctx;
            ctx.nodes = noObjects.data();
            for (const rb::FieldLayer& layer : c.layers) {
                ctx.base = layer.refBase;
                for (const auto& field : *layer.fields) field->Apply(*probe, ctx);
            }
            // The first GameplayHandler found decides the count. The comparison of type names
            // above is what makes this cast valid.
            return int(static_cast<GameplayHandler&>(*probe).Levels.size());
        }
    }
    return -1;
}
} // namespace

// Tries the index file first, which spares fetching the gameplay scene. Its count is used only if
// it names the scene at build index 1; a faulty or mismatched file is logged and the scene is
// counted instead. So -1 can come only from that second count, with the reason in `error`.
int LevelGrid::GameplayLevelCount(std::string* error) {
    rb::SceneLoader* loader = rb::SceneLoader::Current();
    const rb::SceneEntry* entry = loader ? loader->Builds().At(1) : nullptr;
    // Without a loader or a scene 1, the call meets the same gap and supplies the message. Past
    // this line the loader is not null, because the entry came from it.
    if (!entry) return LevelsInGameplayScene(error);
    std::string scene, why;
    int levels = 0;
    if (ReadLevelIndex(loader->AssetsDir(), scene, levels, why)) {
        if (scene == entry->file) return levels;
        why = "it counts the levels of " + scene + ", not of " + entry->file;
    }
    if (!why.empty())
        rb::Log::Error("levels", "[" + std::string(kLevelIndex) + "] " + why + "; the levels are counted in the scene");
    return LevelsInGameplayScene(error);
}

int LevelGrid::LevelsInGameplayScene(std::string* error) {
    rb::SceneLoader* loader = rb::SceneLoader::Current();
    if (!loader) return Fail(error, "no scene loader");
    const rb::SceneEntry* entry = loader->Builds().At(1);
    if (!entry) return Fail(error, "the build list has no scene 1");
    std::string why;
    std::shared_ptr<const rb::SceneTemplate> scene = loader->Cache().Get(entry->file, &why);
    if (!scene) return Fail(error, why);
    const int levels = LevelsIn(*scene);
    return levels >= 0 ? levels : Fail(error, "[" + entry->file + "] has no GameplayHandler");
}

// Compares the index file with the scene it describes. An empty result means that the file is
// absent or agrees; otherwise the text says what differs. It loads the build list and uses a scene
// cache of its own, so it does not need a current SceneLoader.
std::string LevelGrid::CheckLevelIndex(const std::string& assetsDir) {
    std::string scene, why;
    int levels = 0;
    if (!ReadLevelIndex(assetsDir, scene, levels, why))
        return why.empty() ? std::string() : "[" + std::string(kLevelIndex) + "] " + why;
    std::string error;
    auto builds = rb::BuildList::Load(assetsDir, &error);
    if (!builds) return error;
    const rb::SceneEntry* entry = builds->At(1);
    if (!entry || entry->file != scene)
        return "[" + std::string(kLevelIndex) + "] counts the levels of " + scene +
               ", which is not the gameplay scene (build index 1)";
    rb::SceneCache cache(assetsDir, rb::ComponentRegistry::Current());
    std::shared_ptr<const rb::SceneTemplate> compiled = cache.Get(scene, &error);
    if (!compiled) return error;
    const int real = LevelsIn(*compiled);
    if (real != levels)
        return "[" + std::string(kLevelIndex) + "] says " + std::to_string(levels) + " levels; " + scene + " has " +
               std::to_string(real) + " (write " + std::to_string(real) + ")";
    return {};
}

void LevelGrid::OnCreate() {
    rb::GameObject* templ = Template.Get();
    rb::GameObject* content = Content.Get();
    LevelLocking* locking = Owner().GetComponent<LevelLocking>();
    AsyncOperationProgressExample* splash = Owner().GetComponent<AsyncOperationProgressExample>();
    if (!templ || !content || !content->HasRect() || (!locking && !splash)) {
        rb::Log::Error("levels", "[" + Owner().Path() +
                                     "] the grid needs Template, a UI Content and a LevelLocking or a splash menu");
        return;
    }
    std::string error;
    // With both components present the splash menu wins, as it does in LevelList and ShowLevel. It
    // gets one entry per stage scene, a LevelLocking one per level of the gameplay scene.
    stages_ = splash ? StageScenes() : std::vector<int>();
    const int count = splash ? int(stages_.size()) : GameplayLevelCount(&error);
    if (count < 0) {
        rb::Log::Error("levels", "[" + Owner().Path() + "] no level entries: " + error);
        return;
    }
    templ->SetActive(false);
    // count_ and columns_ have to be set before the first ShowLevel or ShowRows, which work out
    // places and ranges from them.
    count_ = count;
    columns_ = Columns > 0 ? Columns : 1;
    // Rounds up: 10 levels in 4 columns give (10 + 3) / 4 = 3 rows.
    const int rows = (count + columns_ - 1) / columns_;
    std::vector<rb::Ref<rb::GameObject>>& levels = *LevelList();
    levels.clear();
    rb::RectTransform& area = *content->Rect();
    // The height covers all rows even when only some have entries, so the scroll range stays the
    // same while entries come and go.
    area.sizeDelta.y = 2 * Padding + float(rows) * CellSize.y + float(rows > 0 ? rows - 1 : 0) * Spacing.y;
    windowed_ = count > KeepAllUpTo;
    if (!windowed_) {
        for (int i = 0; i < count; ++i) {
            rb::GameObject* entry = MakeEntry();
            if (!entry) return;
            // The lock state is not set here; the splash menu's OnStart goes through the finished
            // list and sets it.
            ShowLevel(*entry, i);
            entry->SetActive(true);
            levels.emplace_back(entry);
            slots_.push_back({entry, i});
        }
        return;
    }
    // One empty reference per level keeps the list's size equal to the number of levels, which the
    // splash menu uses to limit its highest unlocked index.
    levels.assign(size_t(count), {});
    int first = 0, last = 0;
    if (!RowsInView(first, last)) {
        // Not on a screen yet: the top rows of the tallest screen.
        const float pitch = CellSize.y + Spacing.y;
        first = 0;
        // With a pitch of 200 and 2 spare rows this is 12 + 2 = 14, cut to the grid's last row
        // below. Without a positive pitch it takes all rows.
        last = pitch > 0 ? int(2400 / pitch) + std::max(SpareRows, 0) : rows - 1;
    }
    ShowRows(first, std::min(last, rows - 1));
}

// The list belongs to the menu component; the grid only fills it. OnCreate goes on only when one
// of the two components is there, so the callers use the result without a null check.
std::vector<rb::Ref<rb::GameObject>>* LevelGrid::LevelList() {
    if (auto* splash = Owner().GetComponent<AsyncOperationProgressExample>()) return &splash->Levels;
    if (auto* locking = Owner().GetComponent<LevelLocking>()) return &locking->Levels;
    return nullptr;
}

// Makes a copy with its size and anchors set, but not yet a level, a place or a listener:
// ShowLevel adds those, and the caller switches the entry on.
rb::GameObject* LevelGrid::MakeEntry() {
    rb::GameObject* templ = Template.Get();
    rb::GameObject* content = Content.Get();
    if (!templ || !content) return nullptr;
    rb::GameObject* entry = rb::Instantiate(*templ, content);
    if (!entry) return nullptr;  // logged by Instantiate
    rb::RectTransform& rect = entry->HasRect() ? *entry->Rect() : entry->AddRect();
    rect.anchorMin = rect.anchorMax = {0.5f, 1};
    rect.pivot = {0.5f, 1};
    rect.sizeDelta = CellSize;
    LetRectsDecide(*entry);
    return entry;
}

// Makes an entry stand for level i, counted from 0. The entry may have served another level
// before, so its old listeners are removed before the new one is added; otherwise one tap would
// also act for the former level.
void LevelGrid::ShowLevel(rb::GameObject& entry, int i) {
    // Pads to two digits: i = 8 gives "Level09" and i = 9 gives "Level10".
    entry.SetName("Level" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1));
    const glm::vec2 pitch = CellSize + Spacing;
    const int row = i / columns_, column = i % columns_;
    // With 3 columns the x factors are -1, 0 and 1. The full column count is used for a short last
    // row too, so its entries line up with the columns above.
    entry.Rect()->anchoredPosition = {(float(column) - float(columns_ - 1) * 0.5f) * pitch.x,
                                      -Padding - float(row) * pitch.y};
    if (Owner().GetComponent<AsyncOperationProgressExample>()) {
        // The entry is the button; its label is the level button's own.
        auto* button = entry.GetComponent<rb::UiButton>();
        if (auto* level = entry.GetComponent<LevelButton>(); button && level) {
            rb::Ref<LevelButton> target = level;
            // A build index, which need not equal the level's place in the grid.
            const int scene = stages_[size_t(i)];
            button->RemoveAllListeners();
            button->AddListener(
                "LevelButton.LoadLevel",
                [target, scene] {
                    if (auto* l = target.Get()) l->LoadLevel(scene);
                },
                rb::MethodArg(scene));
            // A reused entry does not start again, and its place among its siblings says nothing
            // about its level, so it is told its number. In a full grid the button's own OnStart
            // settles that.
            if (windowed_) level->ShowNumber(i + 1);
        }
        return;
    }
    LevelLocking* locking = Owner().GetComponent<LevelLocking>();
    if (auto* label = entry.GetComponentInChildren<rb::UiText>(true)) label->SetText(std::to_string(i + 1));
    // Here the button sits on the entry's first child, not on the entry itself as in the splash
    // menu.
    if (rb::GameObject* part = entry.Child(0))
        if (auto* button = part->GetComponent<rb::UiButton>()) {
            rb::Ref<LevelLocking> target = locking;
            button->RemoveAllListeners();
            button->AddListener(
                "LevelLocking.LevelSelection",
                [target, i] {
                    if (auto* l = target.Get()) l->LevelSelection(i);
                },
                rb::MethodArg(i));
        }
}

// Works out the rows in view, widened by the spare rows on both sides. The results may be negative
// or past the end, as ShowRows clamps them. When nothing can be measured it returns false and
// leaves both outputs as they were.
bool LevelGrid::RowsInView(int& first, int& last) const {
    const rb::GameObject* content = Content.Get();
    const rb::GameObject* viewport = content ? content->Parent() : nullptr;
    if (!viewport) return false;
    const rb::ScreenRect all = rb::Canvas::ScreenRectOf(*content), view = rb::Canvas::ScreenRectOf(*viewport);
    const float scale = rb::Canvas::ScaleOf(*content);
    const float pitch = CellSize.y + Spacing.y;
    if (all.Empty() || view.Empty() || scale <= 0 || pitch <= 0) return false;
    // How far the content's top has gone up past the viewport's, in canvas units.
    const float top = ((all.y + all.h) - (view.y + view.h)) / scale;
    const float height = view.h / scale;
    const int spare = std::max(SpareRows, 0);
    // floor, not a plain cast, because the value is negative when the content is pulled below its
    // top. With padding 10, pitch 100, top 250, height 500 and 1 spare row, first is 2 - 1 = 1 and
    // last is 7 + 1 = 8.
    first = int(std::floor((top - Padding) / pitch)) - spare;
    last = int(std::floor((top + height - Padding) / pitch)) + spare;
    return true;
}

// Works in two passes: first it frees the entries whose level left the range, then it gives each
// level without an entry a freed one, or a new copy when none is left. Entries already in the
// right place are not touched, so their state survives scrolling.
void LevelGrid::ShowRows(int first, int last) {
    const int rows = (count_ + columns_ - 1) / columns_;
    first = std::clamp(first, 0, std::max(rows - 1, 0));
    // Clamped after `first` and against it, so the range cannot turn round.
    last = std::clamp(last, first, std::max(rows - 1, 0));
    // A windowed grid asks on each late update; an unchanged range ends here.
    if (first == firstRow_ && last == lastRow_) return;
    firstRow_ = first;
    lastRow_ = last;
    std::vector<rb::Ref<rb::GameObject>>& levels = *LevelList();
    // With 4 columns and 14 levels, rows 2 to 3 give from = 8 and to = min(14, 16) = 14.
    const int from = first * columns_, to = std::min(count_, (last + 1) * columns_);  // levels [from, to)
    std::vector<char> shown(size_t(std::max(to - from, 0)), 0);
    std::vector<size_t> free;
    for (size_t s = 0; s < slots_.size(); ++s) {
        Slot& slot = slots_[s];
        if (!slot.entry) continue;
        if (slot.level >= from && slot.level < to) {
            shown[size_t(slot.level - from)] = 1;
            continue;
        }
        // Cleared before the entry takes a new level, or the list would hold the same entry under
        // two levels.
        if (slot.level >= 0 && slot.level < int(levels.size())) levels[size_t(slot.level)].Reset();
        slot.level = -1;
        free.push_back(s);
    }
    auto* locking = Owner().GetComponent<LevelLocking>();
    auto* splash = Owner().GetComponent<AsyncOperationProgressExample>();
    for (int i = from; i < to; ++i) {
        if (shown[size_t(i - from)]) continue;
        rb::GameObject* entry = nullptr;
        if (!free.empty()) {
            entry = slots_[free.back()].entry.Get();
            slots_[free.back()].level = i;
            free.pop_back();
            // A pick's bounce does not follow the entry to its new level.
            rb::Tweens::Kill(entry);
            // A killed tween may leave the scale part way, so it is set back to 1.
            entry->SetLocalScale(glm::vec3(1));
        } else {
            entry = MakeEntry();
            if (!entry) break;
            slots_.push_back({entry, i});
        }
        ShowLevel(*entry, i);
        // Has to come before ShowEntry, since the splash menu looks the entry up in this list by
        // its index.
        levels[size_t(i)] = entry;
        if (locking) locking->ShowEntry(i);
        if (splash) splash->ShowEntry(i);
        entry->SetActive(true);
    }
    // Entries left over are hidden, not destroyed. They stay in slots_ with level -1 and are free
    // again at the next change of range.
    for (size_t s : free)
        if (rb::GameObject* entry = slots_[s].entry.Get()) entry->SetActive(false);
}

void LevelGrid::OnLateUpdate() {
    if (!windowed_) return;
    int first = 0, last = 0;
    // While the view cannot be measured, the rows shown last stay.
    if (RowsInView(first, last)) ShowRows(first, last);
}

// Collects the build index of each scene that has a "stage" variable, whatever its value, in the
// order of the build list; the position in the result is the level index. Without a scene loader
// the list is empty, which OnCreate takes as zero levels, not as a failure.
std::vector<int> LevelGrid::StageScenes() {
    std::vector<int> out;
    if (rb::SceneLoader* loader = rb::SceneLoader::Current())
        for (const rb::SceneEntry& entry : loader->Builds().Scenes())
            for (auto& [word, value] : entry.vars)
                if (word == "stage") out.push_back(entry.index);
    return out;
}

void LevelGrid::Bind(rb::ComponentTypeBuilder<LevelGrid>& type) {
    using G = LevelGrid;
    type.Field("Template", &G::Template)
        .Field("Content", &G::Content)
        .Field("Columns", &G::Columns)
        .Field("CellSize", &G::CellSize)
        .Field("Spacing", &G::Spacing)
        .Field("Padding", &G::Padding)
        .Field("KeepAllUpTo", &G::KeepAllUpTo)
        .Field("SpareRows", &G::SpareRows);
}
