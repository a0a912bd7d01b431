// The race's win and reset, and the colour-mixing rules: only the first drop
// counts, and only a purple pick wins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/Level15.h"
#include "levels/Level18.h"
#include "levels/PuzzleWorld.h"
#include "platform/render/UiImage.h"
#include "platform/ui/UiDraggable.h"
#include "platform/ui/UiDropPanel.h"

namespace {

// --- Level15: the race ----------------------------------------------------------------

struct Race : PuzzleWorld {
    // Added and wired in the constructor; the tests call its methods and read its fields directly.
    Level15* level = nullptr;
    rb::GameObject *girl, *boy, *line, *boyLine, *start;

    // Builds both tracks side by side. Each runner starts at x = -280 and each Goal sits 70 px
    // left of its line, so at 250 - 70 = 180, which makes the run 460 px long.
    Race() {
        level = world.CreateObject("Level15")->AddComponent<Level15>();
        level->Answer_Btn_1 = Hidden("Wrong");
        level->Answer_Btn_2 = Hidden("Right");
        girl = Element("Girl", {-280, 60});
        boy = Element("Boy", {-280, -160});
        line = Element("Finishline", {250, 60});
        boyLine = Element("Finishline_Boy", {250, -160});
        Element("Goal", {-70, 0}, {10, 10}, line);
        Element("Goal", {-70, 0}, {10, 10}, boyLine);
        // The place her line may be moved to: 190 px short of where it starts, at the same height.
        auto* panel = Element("Panel", {-60, 60});
        level->panel = panel->GetComponent<rb::UiImage>();
        start = Element("Start", {0, -430});
        level->girl = girl, level->boy = boy, level->Finishline = line, level->Finishline_Boy = boyLine;
        level->startButton = start;
        // The first frame comes only after every field above is set, so the level never runs half
        // wired.
        Frames(1);
    }
};

TEST(RaceTest, RunnersRunAtFiveWorldUnitsASecondOfTheMainCamera) {
    Race w;
    // 1280 / 12.8 is 100 px to a unit, and 5 units of that a second make 500.
    EXPECT_FLOAT_EQ(Level15::RunSpeedPixels(), 500);  // 1280 px show 12.8 units
}

TEST(RaceTest, InLineTheRaceIsLostAndASecondLaterEverythingIsBackAtTheStart) {
    Race w;
    w.level->StartRace();
    EXPECT_FALSE(w.start->ActiveSelf());
    // 0.9 s covers 450 of the 460 px, so the result must not show yet; the next 0.1 s takes the
    // runners past the 0.92 s they need.
    w.Seconds(0.9);  // 460 px at 500 px/s
    EXPECT_FALSE(w.level->Answer_Btn_1->ActiveSelf());
    w.Seconds(0.1);
    EXPECT_TRUE(w.level->Answer_Btn_1->ActiveSelf());
    EXPECT_EQ(w.Plays(w.sound->OnFail), 1);
    // The reset is due a second after the loss at about 0.92 s; this brings the clock to 2.05 s,
    // safely past it.
    w.Seconds(1.05);
    EXPECT_FALSE(w.level->Answer_Btn_1->ActiveSelf());
    EXPECT_TRUE(w.start->ActiveSelf());
    EXPECT_EQ(w.girl->Rect()->anchoredPosition, glm::vec2(-280, 60));
    EXPECT_EQ(w.boy->Rect()->anchoredPosition, glm::vec2(-280, -160));
    // Back at alpha 0: the panel is invisible again after the reset.
    EXPECT_EQ(w.level->panel->color, glm::vec4(1, 1, 1, 0));
    EXPECT_FALSE(w.gameplay->LevelSolved());
}

TEST(RaceTest, WithHerLineMovedTheGirlWinsWhenSheArrivesWhateverTheBoy) {
    Race w;
    w.line->Rect()->anchoredPosition = {-60, 60};  // on the panel
    // The rect was set between frames, so the places are worked out now instead of at the end of
    // the next frame, before backtoMove() is called.
    w.Layout();
    w.level->backtoMove();  // on the panel it stays
    w.level->StartRace();
    w.Seconds(0.35);        // 150 px: she is there, he is a third of the way
    EXPECT_TRUE(w.level->isWin);
    EXPECT_TRUE(w.level->Answer_Btn_2->ActiveSelf());
    // In 0.35 s he covers 175 px, to about x = -105, well short of his own goal at 180. Her win
    // therefore can't have waited for him.
    EXPECT_LT(w.boy->Rect()->anchoredPosition.x, 0);
    EXPECT_TRUE(w.gameplay->LevelSolved());
}

TEST(RaceTest, ALineLetGoOffThePanelGoesBackInASecond) {
    Race w;
    w.line->Rect()->anchoredPosition = {100, -300};
    w.Layout();
    w.level->backtoMove();
    // A little more than the second the way back takes, so the line has arrived; the tolerance
    // below allows for rounding in the movement.
    w.Seconds(1.05);
    EXPECT_NEAR(w.line->Rect()->anchoredPosition.x, 250, 0.01f);
    EXPECT_NEAR(w.line->Rect()->anchoredPosition.y, 60, 0.01f);
}

// --- Level18: colour mixing -----------------------------------------------------------

struct Mixing : PuzzleWorld {
    Level18* level = nullptr;
    std::vector<rb::GameObject*> balls, panels;
    static constexpr glm::vec4 kRed{1, 0, 0, 1}, kYellow{1, 1, 0, 1};

    // Three panels in a row above three balls, in the same columns at x = -220, 0 and 220. The
    // order in which they enter the level's lists matters, as the cases name balls and panels by
    // index.
    Mixing() {
        level = world.CreateObject("Level18")->AddComponent<Level18>();
        level->Answer_Btn_1 = Hidden("Wrong");
        level->Answer_Btn_2 = Hidden("Right");
        // The two results yellow can give: c1 on white, c2 and Green on blue. No purple is set
        // here, so the purple the cases expect is Level18's own.
        level->c1 = {1, 1, 0.6f, 1};
        level->c2 = level->Green = {0, 0.6f, 0, 1};
        for (int k = 0; k < 3; ++k) {
            auto* panel = Element("Panel" + std::to_string(k), {-220.0f + 220 * k, 40}, {170, 170});
            auto* drop = panel->AddComponent<rb::UiDropPanel>();
            drop->onDrop.push_back({});  // the scene binds ChangeColor; here the test calls it
            level->panels.emplace_back(drop);
            panels.push_back(panel);
        }
        for (int k = 0; k < 3; ++k) {
            auto* ball = Element("Ball" + std::to_string(k), {-220.0f + 220 * k, -380}, {130, 130});
            // Ball 0 is the only red one; the cases take it as the colour that can become purple.
            ball->GetComponent<rb::UiImage>()->color = k == 0 ? kRed : kYellow;
            level->objs.emplace_back(ball->AddComponent<rb::UiDraggable>());
            balls.push_back(ball);
        }
        Frames(1);
    }
    // A drag of ball k onto panel p, with the drop event's call.
    void Drop(int k, int p) {
        // The count is read before the drag, so ChangeColor() follows only a drop the panel really
        // took in this call, as the bound event would.
        const int drops = panels[size_t(p)]->GetComponent<rb::UiDropPanel>()->Drops();
        // The points repeat the layout of the constructor and must change with it: Drop(0, 1)
        // drags from (-220, -380) to (0, 40).
        DragUi({-220.0f + 220 * k, -380}, {-220.0f + 220 * p, 40});
        if (panels[size_t(p)]->GetComponent<rb::UiDropPanel>()->Drops() > drops) level->ChangeColor();
        Frames(4);
    }
    glm::vec4 Colour(int k) const { return balls[size_t(k)]->GetComponent<rb::UiImage>()->color; }
    // Hands the ball's image straight to the level, with no touch involved.
    void Pick(int k) { level->ButtonPressed(balls[size_t(k)]->GetComponent<rb::UiImage>()); }
};

// Each case needs a world of its own, because the first drop settles the colours for good.
TEST(ColourMixingTest, TheFirstDropDecidesAndOnlyAPurplePickWins) {
    struct Case {
        const char* name;
        int ball, panel;     // the first drop
        int changed;         // the ball whose colour changed (-1: none)
        glm::vec4 colour;    // its colour then
        int pick;
        bool won;
    };
    const glm::vec4 purple{0.4f, 0, 1, 1}, green{0, 0.6f, 0, 1}, pale{1, 1, 0.6f, 1};
    // Panel 0 is the white one, 1 and 2 are blue. The last case makes purple with ball 0 but picks
    // ball 1, which shows that making the colour isn't enough.
    const Case cases[] = {
        {"red on the first blue panel", 0, 1, 0, purple, 0, true},
        {"red on the second blue panel", 0, 2, 0, purple, 0, true},
        {"red on the white panel", 0, 0, -1, {}, 0, false},
        {"yellow on blue", 1, 2, 1, green, 1, false},
        {"yellow on white", 1, 0, 1, pale, 1, false},
        {"the other yellow on white", 2, 0, 2, pale, 2, false},
        {"the other yellow on blue", 2, 1, 2, green, 2, false},
        {"purple made, another picked", 0, 1, 0, purple, 1, false},
    };
    for (const auto& c : cases) {
        Mixing w;
        w.Drop(c.ball, c.panel);
        for (int k = 0; k < 3; ++k) {
            const glm::vec4 before = k == 0 ? Mixing::kRed : Mixing::kYellow;
            // Every ball is checked, so a drop that also recoloured a neighbour would fail; with
            // changed at -1 all three must keep their first colour.
            EXPECT_EQ(w.Colour(k), k == c.changed ? c.colour : before) << c.name << " ball " << k;
            // The first drop takes the draggable off all three balls, not just the one that moved.
            EXPECT_EQ(w.balls[size_t(k)]->GetComponent<rb::UiDraggable>(), nullptr) << c.name << ": dragging ends";
        }
        w.Pick(c.pick);
        EXPECT_EQ(w.gameplay->LevelSolved(), c.won) << c.name;
        EXPECT_EQ(w.level->Answer_Btn_1->ActiveSelf(), !c.won) << c.name;
        // Leaves time for the delayed restart, which the world's scene loader only records; a win
        // must record none.
        w.Seconds(1.1);
        EXPECT_EQ(w.sceneLoads.size(), c.won ? 0u : 1u) << c.name << ": a wrong pick restarts the level";
    }
}

// Covers both sides of the first drop: before it a pick is not judged, after it no further drag
// counts, even when that drop changed no colour.
TEST(ColourMixingTest, APickBeforeAnyDropOnlyClicksAndASecondDragMovesNothing) {
    Mixing w;
    w.Pick(0);
    EXPECT_EQ(w.Plays(w.sound->DownPress), 1);
    EXPECT_FALSE(w.level->Answer_Btn_1->ActiveSelf());
    w.Drop(0, 0);  // matches no rule
    // Red on white gives no new colour, yet picking is opened all the same.
    EXPECT_TRUE(w.level->isPressedAvailabl);
    w.Drop(0, 1);  // nothing follows the finger any more
    EXPECT_EQ(w.Colour(0), Mixing::kRed);
    // The ball still lies exactly on the first panel, where the first drop put it.
    EXPECT_EQ(w.balls[0]->Position(), w.panels[0]->Position());
}

} // namespace
