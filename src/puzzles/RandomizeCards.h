#pragma once
// Shuffles two rows of cards on start (Fisher–Yates with the game's random
// numbers, so a seed gives the same layout every time) and lays each row out
// side by side, centred on this object: the top row offsetH above it, the
// bottom row offsetH below, offsetV between neighbouring cards.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class RandomizeCards : public rb::Component {
    RB_COMPONENT(RandomizeCards)
public:
    float offsetV = 0;  // horizontal gap between neighbours
    float offsetH = 0;  // vertical distance of each row from this object
    std::vector<rb::Ref<rb::GameObject>> cardsTop;
    std::vector<rb::Ref<rb::GameObject>> cardsBottom;

    static void Bind(rb::ComponentTypeBuilder<RandomizeCards>& type);

    void OnStart() override;

    static void ShuffleCards(std::vector<rb::Ref<rb::GameObject>>& cards);
    void ArrangeCards(const std::vector<rb::Ref<rb::GameObject>>& cards, float offsetY);
};
