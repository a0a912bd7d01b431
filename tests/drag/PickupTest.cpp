// The claw of the pickup level: which prize a drop shows, the win, the
// wrong presses outside the claw.
#include <gtest/gtest.h>

#include "DragWorld.h"
#include "drag/ForLEvel48Pickup.h"
#include "drag/Level48Handler.h"
#include "drag/PickupRight_Left_48.h"

namespace {

// Checks the claw of the pickup level by dragging it over gifts, over other objects and over
// nothing. The fixture builds a level with three hidden prizes and a handler that lists them, then
// gives each gift the index of its prize, so a drop leads from the gift under the claw through
// that index to the prize shown. The level is switched on only after the handler is filled in, and
// one frame runs before a test touches it. The win arrives shortly after the drop, so tests let
// time pass before checking it.
class PickupTest : public ::testing::Test {
protected:
    DragWorld w;
    Level48Handler* handler = nullptr;
    ForLEvel48Pickup* claw = nullptr;
    std::vector<rb::GameObject*> prizes;
    rb::GameObject* caption = nullptr;

    void SetUp() override {
        auto* level = w.world.CreateObject("Level48");
        level->SetActive(false);  // as saved: the flow shows it
        caption = w.world.CreateObject("Caption", level);
        for (const char* name : {"Teddy", "Car", "Candy"}) {
            auto* prize = w.world.CreateObject(name, level);
            prize->SetActive(false);
            prizes.push_back(prize);
        }
        handler = level->AddComponent<Level48Handler>();
        handler->TextBox = caption;
        // The order matters, because a gift's number is an index into this list: Gift2 carries 2
        // and must show Candy, the third prize.
        for (auto* p : prizes) handler->ObjectTotal.push_back(p);
        Gift("Gift0", {-2, -2}, 0);
        Gift("Gift1", {0, -2}, 1);
        Gift("Gift2", {2, -2}, 2);
        claw = w.Draggable<ForLEvel48Pickup>("Claw", {0, 3}, "", 1, 1.3f);
        // The caption has to be assigned before this line, since the handler hides it on being
        // enabled.
        level->SetActive(true);
        w.Frames(1);
    }
    rb::GameObject* Gift(const std::string& name, glm::vec2 at, int prize) {
        auto* gift = w.Piece(name, at, "Pickable");
        auto* pick = gift->AddComponent<PickupRight_Left_48>();
        // The identity repeats the tag given to the piece above. Keep the two the same when
        // changing either.
        pick->identity = "Pickable";
        pick->PersonalIdentity = prize;
        return gift;
    }
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (auto* p : prizes) out.push_back(p->ActiveSelf());
        return out;
    }
};

TEST_F(PickupTest, TheHandlerHidesItsCaptionWhenEnabled) { EXPECT_FALSE(caption->ActiveSelf()); }

TEST_F(PickupTest, ADropOnAGiftShowsItsPrizeSnapsOntoItTicksAndWins) {
    // The release is slightly off Gift2's centre at (2, -2), so the later distance check proves a
    // snap and not just an accurate drop.
    w.Drag({0, 3}, {2.2f, -1.9f});
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(claw->ischeckforNew);
    EXPECT_TRUE(claw->ischeckforNew2);
    // The prize shows at once but the win does not: it is absent right after the drop and present
    // 0.12 s later.
    EXPECT_FALSE(w.gameplay->LevelSolved());
    w.Seconds(0.12);
    EXPECT_TRUE(w.gameplay->LevelSolved());
    EXPECT_TRUE(w.tick->ActiveSelf());
    EXPECT_NEAR(glm::distance(glm::vec2(claw->Owner().Position()), glm::vec2(2, -2)), 0, 1e-3);
    w.Seconds(0.2);
    EXPECT_NEAR(claw->Owner().LocalScale().x, 1, 1e-3);
}

TEST_F(PickupTest, ADropOnNothingPickableLeavesTheClawWhereItWasLetGo) {
    w.Piece("Rock", {0, 0}, "Rock");
    // One prize is shown beforehand so that the check after the drop can tell hiding from doing
    // nothing.
    prizes[1]->SetActive(true);
    w.Drag({0, 3}, {0.6f, 0.1f});
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));  // hidden by the overlap
    // Half a second is longer than a snap and win take in the test above, so a late move or win
    // would show here.
    w.Seconds(0.5);
    EXPECT_NEAR(glm::distance(glm::vec2(claw->Owner().Position()), glm::vec2(0.6f, 0.1f)), 0, 1e-3);
    EXPECT_FALSE(claw->ischeckforNew);
    EXPECT_FALSE(w.gameplay->LevelSolved());

    w.Drag({0.9f, 0.1f}, {-1.7f, -2});  // and it can still pick a gift
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
}

TEST_F(PickupTest, AStrangerUnderTheClawAfterTheGiftDoesNotHideThePrize) {
    w.Piece("Ribbon", {0.4f, -2}, "Ribbon");  // created last: after the gift in query order
    // The claw lands midway between Gift1 at x 0 and the ribbon at 0.4 and touches both. The
    // gift's prize must survive the ribbon being handled after it.
    w.Drag({0, 3}, {0.2f, -2});
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    w.Seconds(0.2);
    EXPECT_TRUE(w.gameplay->LevelSolved());
}

TEST_F(PickupTest, PressesOutsideTheClawAreWrongUntilThePickup) {
    size_t before = w.Reports();
    w.Tap({-3, 5});  // empty sky
    EXPECT_EQ(w.Reports() - before, 1u);
    EXPECT_TRUE(w.wrongMark->ActiveSelf());
    // Lets the mark from the first wrong press disappear, so the next check of it speaks for the
    // tap on the claw alone.
    w.Seconds(2.5);

    before = w.Reports();
    w.Tap({0, 3});  // the claw itself: a drop on nothing, no report
    EXPECT_EQ(w.Reports(), before);
    EXPECT_FALSE(w.wrongMark->ActiveSelf());

    w.Drag({0, 3}, {0, -2});
    // Gives the win time to arrive before the count is taken again, so only the last tap can
    // change it.
    w.Seconds(2.5);
    before = w.Reports();
    w.Tap({-3, 5});  // the level is won: the panel's presses are not wrong moves
    EXPECT_EQ(w.Reports(), before);
    EXPECT_FALSE(w.wrongMark->ActiveSelf());
}

} // namespace
