#pragma once
// What every tap-object clicker does with the pointer: each frame it reads
// the pointer dispatch's press record (rb::PointerDispatch::Press), skips a
// press that the UI or an overlay took, takes the record's world point (on
// z = 0 through the main camera), and counts a hit when the record's hit,
// the topmost object under the press, is its own object: a tap on an object
// drawn over another reaches the one the player sees. The feedback pieces
// (sounds, the click particle, the marks, the press pulse) are shared here so
// every member plays them the same way.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "core/SoundManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

namespace ClickerTap {

// The primary pointer went down in this frame (the first touch began), not
// on the UI or an overlay, while the level's answer is still open
// (GameplayHandler::LevelDecided).
bool Pressed();
// GameManager.Tapped: the click blocker is up and level objects ignore input.
bool Blocked();
// The press's world point on the plane z = 0.
glm::vec3 Point();
// This frame's press went down on `object`: it is the topmost object under it.
bool Hits(const rb::GameObject& object);

// One of SoundManager's named clips, e.g. Play(&SoundManager::DownPress).
void Play(std::string SoundManager::*clip);
// GameplayHandler.ClickPartical moved to (x, y, 0) and played.
void ClickParticle(glm::vec3 point);
// A mark (the tick or the cross) moved to the point, and shown when `show`.
void MarkAt(const rb::Ref<rb::GameObject>& mark, glm::vec3 point, bool show = true);
void Show(const rb::Ref<rb::GameObject>& object, bool active);

// The press pulse: uniform scale to `peak` over 0.1 s, then to `rest` over
// 0.1 s; `done` runs when the second half completes (not when the target
// dies first).
void PressPulse(rb::GameObject* target, float peak, float rest, std::function<void()> done = {});

// Bounds-checked list access for scene data; logs and returns null when the
// index is out of range or the entry is empty.
rb::GameObject* Entry(const std::vector<rb::Ref<rb::GameObject>>& list, int index, const char* context);

} // namespace ClickerTap
