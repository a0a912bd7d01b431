/*
 * Shuffles both card lists in place and then positions them; the shuffle comes first because a
 * card's place in the list decides its place in the row.
 */
#include "puzzles/RandomizeCards.h"

#include <utility>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Random.h"
#include "platform/render/SpriteRenderer.h"

void RandomizeCards::OnStart() {
    ShuffleCards(cardsTop);
    ShuffleCards(cardsBottom);
    ArrangeCards(cardsTop, offsetH);
    ArrangeCards(cardsBottom, -offsetH);
}

void RandomizeCards::ShuffleCards(std::vector<rb::Ref<rb::GameObject>>& cards) {
    // The signed index makes an empty list start at -1, so the loop is skipped.
    for (int i = int(cards.size()) - 1; i >= 1; --i) {
        // j can equal i, which leaves that card where it is.
        const int j = rb::Random::Range(0, i + 1);
        std::swap(cards[size_t(i)], cards[size_t(j)]);
    }
}

void RandomizeCards::ArrangeCards(const std::vector<rb::Ref<rb::GameObject>>& cards, float offsetY) {
    if (cards.empty()) return;
    const rb::GameObject* first = cards.front().Get();
    const auto* sprite = first ? first->GetComponent<rb::SpriteRenderer>() : nullptr;
    // The first card's width stands for the whole row; without a sprite the spacing is offsetV
    // alone.
    const float w = sprite ? sprite->WorldBounds().size.x : 0;
    const float d = w + offsetV;
    const float n = float(cards.size());
    const glm::vec3 at = Owner().Position();
    // With w = 2, offsetV = 0.5 and three cards, d is 2.5 and the centres lie at -2.5, 0 and 2.5
    // from this object. A missing card leaves its slot empty.
    for (size_t i = 0; i < cards.size(); ++i)
        if (auto* card = cards[i].Get())
            card->SetPosition({at.x - d * n / 2 + d / 2 + d * float(i), at.y + offsetY, at.z});
}

void RandomizeCards::Bind(rb::ComponentTypeBuilder<RandomizeCards>& type) {
    type.Field("offsetV", &RandomizeCards::offsetV)
        .Field("offsetH", &RandomizeCards::offsetH)
        .Field("cardsTop", &RandomizeCards::cardsTop)
        .Field("cardsBottom", &RandomizeCards::cardsBottom);
}
