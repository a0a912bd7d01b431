/*
 * Keeps one process-wide list of overlay pointers it does not own, in the order they were added;
 * an overlay must be removed before it is destroyed.
 */
#include "platform/render/ScreenOverlay.h"

#include <algorithm>

namespace rb {
namespace {

std::vector<ScreenOverlay*>& List() {
    static std::vector<ScreenOverlay*> list;
    return list;
}

} // namespace

void ScreenOverlay::Add(ScreenOverlay* overlay) {
    if (overlay && std::find(List().begin(), List().end(), overlay) == List().end()) List().push_back(overlay);
}

void ScreenOverlay::Remove(ScreenOverlay* overlay) {
    auto& list = List();
    list.erase(std::remove(list.begin(), list.end(), overlay), list.end());
}

const std::vector<ScreenOverlay*>& ScreenOverlay::All() { return List(); }

} // namespace rb
