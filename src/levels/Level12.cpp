/*
 * Toggles three flames, judges the answer by which flame objects are shown, and after a wrong
 * answer resets the level from OnUpdate once the timer has run out. OnStart must store the
 * candles' places before the first shuffle; later shuffles deal out those same stored places
 * again. isWin is a latch that ends both checking and the timer.
 */
#include "levels/Level12.h"

#include <utility>

#include "core/GameplayHandler.h"
#include "core/SoundManager.h"
#include "platform/render/Canvas.h"
#include "platform/scene/Random.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/scene/ComponentRegistry.h"

namespace {
// Goes by the state value, not by whether the flame is shown, so the two must change together. A
// missing flame leaves the state untouched.
void Toggle(rb::GameObject* flame, int& state) {
    if (!flame) return;
    if (state == 0) {
        flame->SetActive(true);
        state = 1;
    } else {
        flame->SetActive(false);
        state = 0;
    }
}
// A missing object reads as not shown, so CheckAns takes a missing blue flame as dark.
bool Shown(const rb::Ref<rb::GameObject>& o) { return o && o->ActiveSelf(); }
void Show(const rb::Ref<rb::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}
} // namespace

void Level12::OnStart() {
    StoreInitialPositions();
    ShufflePositions();
}

void Level12::StoreInitialPositions() {
    if (rb::World* w = Owner().GetWorld()) rb::Canvas::LayoutAll(*w);  // UI places are current
    initialPositions.clear();
    // A missing entry still adds a placeholder, which keeps the indices of both lists aligned.
    for (auto& o : objectsToShuffle) initialPositions.push_back(o ? o->Position() : glm::vec3(0));
}

std::vector<int> Level12::GenerateRandomIndices(int count) {
    std::vector<int> list;
    for (int k = 0; k < count; ++k) list.push_back(k);
    // Each step swaps place k with one drawn from k onward, leaving earlier places settled: from
    // 0, 1, 2, drawing 2 gives 2, 1, 0, and drawing 2 again gives 2, 0, 1.
    for (int k = 0; k < count; ++k) std::swap(list[size_t(k)], list[size_t(rb::Random::Range(k, count))]);
    return list;
}

void Level12::ShufflePositions() {
    const int n = int(std::min(objectsToShuffle.size(), initialPositions.size()));
    std::vector<int> order = GenerateRandomIndices(n);
    // With the order 2, 0, 1, object 0 moves to the place stored for object 2.
    for (int k = 0; k < n; ++k)
        if (auto& o = objectsToShuffle[size_t(k)]) o->SetPosition(initialPositions[size_t(order[size_t(k)])]);
}

void Level12::Candleonoff() { Toggle(red1.Get(), i); }
void Level12::Candleonoff1() { Toggle(red2.Get(), a); }
void Level12::Candleonoff2() { Toggle(blue.Get(), b); }

void Level12::CheckAns() {
    if (isWin) return;
    auto* sound = SoundManager::instance.Get();
    if (Shown(red1) && Shown(red2) && !Shown(blue)) {
        isWin = true;
        Show(right, true);
        if (sound) sound->PlayEffect(sound->MergeFruit);
        if (GameplayHandler::instance) GameplayHandler::instance->CallingRightSelection();
    } else {
        if (sound) sound->PlayEffect(sound->OnFail);
        Show(wrong, true);
        // Starts the countdown in OnUpdate; another wrong check before it ends sets it back to 1.
        timeActive = 1;
    }
}

std::string Level12::SolutionFromHere() {
    if (isWin) return "wait 0.5\n";
    if (Shown(wrong)) return "wait 1.5\nsolve\n";  // the cross first: it puts every flame out
    std::string moves;
    // Adds a press just for flames in the wrong state: with red1 and blue lit and red2 dark, the
    // moves are Candleonoff1, Candleonoff2 and CheckAns.
    if (!Shown(red1)) moves += "button Level12.Candleonoff\n";
    if (!Shown(red2)) moves += "button Level12.Candleonoff1\n";
    if (Shown(blue)) moves += "button Level12.Candleonoff2\n";
    return moves + "button Level12.CheckAns\nwait 0.5\n";
}

void Level12::ResetLevel() {
    Show(red1, false);
    Show(red2, false);
    Show(blue, false);
    Show(Answerpanel, false);
    // Cleared along with the flames; a leftover 1 would make the next press switch off a flame
    // that is already dark.
    i = a = b = 0;
    ShufflePositions();
}

void Level12::OnUpdate() {
    if (isWin) return;
    if (timeActive > 0) {
        timeActive -= rb::Time::Delta();
    } else if (Shown(wrong)) {
        Show(wrong, false);
        ResetLevel();
    }
}

void Level12::Bind(rb::ComponentTypeBuilder<Level12>& type) {
    type.Field("red1", &Level12::red1)
        .Field("red2", &Level12::red2)
        .Field("blue", &Level12::blue)
        .Field("wrong", &Level12::wrong)
        .Field("right", &Level12::right)
        .Field("Answerpanel", &Level12::Answerpanel)
        .Field("objectsToShuffle", &Level12::objectsToShuffle)
        .Field("timeActive", &Level12::timeActive)
        .Field("isWin", &Level12::isWin)
        .Field("initialPositions", &Level12::initialPositions)
        .Field("i", &Level12::i)
        .Field("a", &Level12::a)
        .Field("b", &Level12::b)
        .Method("Candleonoff", &Level12::Candleonoff)
        .Method("Candleonoff1", &Level12::Candleonoff1)
        .Method("Candleonoff2", &Level12::Candleonoff2)
        .Method("CheckAns", &Level12::CheckAns)
        .Method("StoreInitialPositions", &Level12::StoreInitialPositions)
        .Method("ShufflePositions", &Level12::ShufflePositions)
        .Method("ResetLevel", &Level12::ResetLevel);
}
