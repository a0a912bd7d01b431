#pragma once
// The twins' candles: three candle buttons toggle their flames; the check
// wins with both red flames lit and the blue one dark. A wrong check shows
// `wrong` for 1 s, then puts every flame out and shuffles the candles.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/LevelSolutions.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

class Level12 : public rb::Component, public SolvesFromHere {
    RB_COMPONENT(Level12)
public:
    rb::Ref<rb::GameObject> red1, red2, blue;  // flames: shown = lit
    rb::Ref<rb::GameObject> wrong, right;
    rb::Ref<rb::GameObject> Answerpanel;
    std::vector<rb::Ref<rb::GameObject>> objectsToShuffle;
    std::vector<glm::vec3> initialPositions;
    float timeActive = 0;
    bool isWin = false;
    int i = 0, a = 0, b = 0;  // red1, red2, blue: 0 off, 1 on

    void OnStart() override;
    void OnUpdate() override;

    void Candleonoff();
    void Candleonoff1();
    void Candleonoff2();
    void CheckAns();

    // Sets each flame as it should be, from however the player left them, and checks.
    std::string SolutionFromHere() override;

    void StoreInitialPositions();
    void ShufflePositions();
    void ResetLevel();
    // A random permutation of 0 .. count-1 (forward Fisher-Yates).
    std::vector<int> GenerateRandomIndices(int count);

    static void Bind(rb::ComponentTypeBuilder<Level12>& type);
};
