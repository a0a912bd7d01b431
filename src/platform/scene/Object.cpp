#include "platform/scene/Object.h"

#include <vector>

namespace rb {
namespace {
// Slot i holds the generation of the object living there, or the next
// generation to hand out when the slot is free (odd = live, even = free).
std::vector<uint32_t> g_generations{0};
std::vector<uint32_t> g_free;
uint32_t g_live = 0;
} // namespace

ObjectId ObjectTable::Acquire() {
    uint32_t index;
    if (!g_free.empty()) {
        index = g_free.back();
        g_free.pop_back();
    } else {
        index = uint32_t(g_generations.size());
        g_generations.push_back(0);
    }
    uint32_t gen = ++g_generations[index];  // now odd: live
    ++g_live;
    return {index, gen};
}

void ObjectTable::Release(ObjectId id) {
    if (id.index == 0 || id.index >= g_generations.size() || g_generations[id.index] != id.generation) return;
    ++g_generations[id.index];  // even: free, stale refs no longer match
    g_free.push_back(id.index);
    --g_live;
}

bool ObjectTable::Alive(ObjectId id) {
    return id.index != 0 && id.index < g_generations.size() && g_generations[id.index] == id.generation;
}

uint32_t ObjectTable::LiveCount() { return g_live; }

} // namespace rb
