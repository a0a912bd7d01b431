// The grid shape puzzle swiped through the scripted finger, as a table of
// swipes over a 3 x 3 grid with two accepted shapes that share a cell, then
// the lifted finger, the report to the gameplay flow and the hint blink.
#include <gtest/gtest.h>

#include "puzzles/Controller2.h"
#include "puzzles/FoundShapeReport.h"
#include "support/LevelWorld.h"

namespace {

// Cell "Crc" at row r, column c; 1.2 units apart, 1 unit wide (gaps between).
glm::vec2 At(const std::string& cell) {
    // The digits are read from the name: "C01" is row 0, column 1, so x = 1.2 - 1.2 = 0 and y =
    // 1.2. One digit each, so the scheme ends at ten rows or columns.
    return {(cell[2] - '0') * 1.2f - 1.2f, 1.2f - (cell[1] - '0') * 1.2f};
}

// A playable 3 x 3 grid. Each cell, its lit overlay and its hint overlay share one name, which is
// how the tests pair them up.
struct GridWorld : LevelWorld {
    Controller2* grid = nullptr;
    rb::GameObject* shape = nullptr;
    rb::GameObject* hints = nullptr;
    std::map<std::string, rb::GameObject*> cells, overlays, hintOverlays;

    GridWorld(int totalitem, std::vector<std::vector<std::string>> matches) {
        auto* root = world.CreateObject("Grid");
        auto* lit = world.CreateObject("Lit", root);
        hints = world.CreateObject("Hints", root);
        const int layer = world.LayerFromName("Cells");
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                const std::string name = "C" + std::to_string(r) + std::to_string(c);
                cells[name] = Piece(name, At(name), 1, root);
                cells[name]->SetLayer(layer);
                overlays[name] = world.CreateObject(name, lit);
                overlays[name]->SetActive(false);
                hintOverlays[name] = world.CreateObject(name, hints);
                hintOverlays[name]->AddComponent<rb::SpriteRenderer>();
                hintOverlays[name]->SetActive(false);
            }
        shape = world.CreateObject("Shape", root);
        grid = root->AddComponent<Controller2>();
        grid->PointsMask.names = {"Cells"};
        grid->totalitem = totalitem;
        grid->Shape = shape;
        grid->Hints = hints;
        // The map iterates in name order, C00 to C22, so one index means the same cell in all
        // three lists. Filling them from separate loops in another order would light the wrong
        // overlays.
        for (auto& [name, cell] : cells) {
            grid->ORginalGrid.push_back(cell);
            grid->GridActive.push_back(overlays[name]);
            grid->HintGrids.push_back(hintOverlays[name]);
        }
        for (auto& m : matches) {
            MatchGrid g;
            // A mistyped name would not fail here: operator[] would add a null cell to the map.
            for (auto& name : m) g.Grid.push_back(cells[name]);
            grid->Matches.push_back(g);
        }
        root->AddComponent<FoundShapeReport>()->Grid = grid;
        Frames(1);
        Seconds(1.3);  // the start-up
    }
    // The moves are queued first and run by Play. Pass release = false to look at an unfinished
    // swipe, because lifting the finger clears it.
    void Swipe(const std::vector<std::string>& path, bool release = true) {
        hands.Press(Screen(At(path[0])));
        for (size_t i = 1; i < path.size(); ++i) hands.MoveTo(Screen(At(path[i])), 0.15);
        if (release) hands.Release();
        Play();
        Frames(1);
    }
    std::vector<std::string> Swiped() const {
        std::vector<std::string> out;
        for (auto& c : grid->GetSHape) out.push_back(c->Name());
        return out;
    }
};

// Both shapes begin at C00, so the first cell alone cannot tell which one is being drawn.
const std::vector<std::string> kL = {"C00", "C10", "C20", "C21"};
const std::vector<std::string> kT = {"C00", "C01", "C02", "C11"};

TEST(GridShapeTest, ASwipeIsFoundWhenItsFirstCellsAllLieInOneShape) {
    struct Case {
        const char* name;
        int totalitem;
        std::vector<std::vector<std::string>> matches;
        std::vector<std::string> swipe;
        bool found;
        std::vector<std::string> swiped;  // what the puzzle holds at the end
    };
    // The swipe is judged once it holds totalitem different cells. In the fourth row C00, C01, C02
    // and C12 make four, but C12 lies in neither shape, so C11 comes too late. With a total of 0
    // the first cell already ends it, even though C12 is in no shape.
    const Case cases[] = {
        {"the T in order", 4, {kL, kT}, {"C00", "C01", "C02", "C11"}, true, kT},
        {"the L, crossing a cell again on the way", 4, {kL, kT}, {"C00", "C10", "C00", "C20", "C21"}, true, kL},
        {"cells after the find are ignored", 4, {kL, kT}, {"C00", "C01", "C02", "C11", "C12"}, true, kT},
        {"three right, then a wrong one", 4, {kL, kT}, {"C00", "C01", "C02", "C12", "C11"}, false, {}},
        {"a first cell outside every shape", 4, {kL, kT}, {"C22", "C21", "C20", "C10", "C00"}, false, {}},
        {"no accepted shapes", 4, {}, {"C00", "C01", "C02", "C11"}, false, {}},
        {"a shape of no cells: the first cell ends it", 0, {kL}, {"C12", "C11"}, true, {"C12"}},
    };
    for (const Case& c : cases) {
        // Each row gets a new world, since a find changes the grid's lists and the solved state.
        GridWorld w(c.totalitem, c.matches);
        // The finger is lifted here, which is why failed rows end with no cells while a find keeps
        // its own.
        w.Swipe(c.swipe);
        EXPECT_EQ(w.grid->ShapeFound(), c.found) << c.name;
        EXPECT_EQ(w.Swiped(), c.swiped) << c.name;
        EXPECT_EQ(w.grid->onec, c.found) << c.name;
        EXPECT_EQ(w.shape->ActiveSelf(), !c.found) << c.name;
        // The report reaches the gameplay flow separately from the find, so a frame passes before
        // the level is checked.
        w.Frames(1);
        EXPECT_EQ(w.gameplay->LevelSolved(), c.found) << c.name;
        if (c.found) {
            // Found cells leave the list of free ones: the T leaves 9 - 4 = 5, the row with a
            // total of 0 leaves 9 - 1 = 8.
            EXPECT_EQ(w.grid->ORginalGrid.size(), 9 - c.swiped.size()) << c.name;
        }
    }
}

TEST(GridShapeTest, HoldingOnACellCountsItOnceAndLiftingClearsEverything) {
    GridWorld w(4, {kT});
    w.hands.Press(LevelWorld::Screen(At("C00")));
    // A cell reaches 0.5 from its centre, so this move of 0.2 and 0.1 stays on C00.
    w.hands.MoveTo(LevelWorld::Screen(At("C00") + glm::vec2(0.2f, 0.1f)), 0.3);
    w.hands.MoveTo(LevelWorld::Screen(At("C01")), 0.15);
    w.Play();
    EXPECT_EQ(w.Swiped(), (std::vector<std::string>{"C00", "C01"}));
    EXPECT_TRUE(w.overlays["C01"]->ActiveSelf());
    // A held cell has its collider switched off, and the loop after the release checks that every
    // collider is back on.
    EXPECT_FALSE(w.cells["C00"]->GetComponent<rb::BoxCollider2D>()->Enabled());
    w.hands.Release();
    w.Play();
    w.Frames(1);
    EXPECT_TRUE(w.Swiped().empty());
    for (auto& [name, overlay] : w.overlays) EXPECT_FALSE(overlay->ActiveSelf()) << name;
    for (auto& [name, cell] : w.cells) EXPECT_TRUE(cell->GetComponent<rb::BoxCollider2D>()->Enabled()) << name;
    w.Swipe(kT);
    EXPECT_TRUE(w.grid->ShapeFound());
}

TEST(GridShapeTest, TheKeyAndAFailureNeverReportAFoundShape) {
    {
        GridWorld w(4, {kT});
        w.Swipe({"C00", "C01"}, false);
        // Two of four cells are held when the key comes. The shape is hidden just as after a real
        // find, so its state alone does not prove a win.
        w.hands.KeyPress(rb::Key::H);
        w.Play();
        w.Seconds(2);
        EXPECT_FALSE(w.shape->ActiveSelf());  // the sequence ran, as a layout aid
        EXPECT_FALSE(w.gameplay->LevelSolved());
    }
    {
        GridWorld w(4, {kT});
        w.Swipe({"C00", "C01"}, false);
        w.grid->OnFailedt();
        // Long enough for a late report to show up if the failure had started one.
        w.Seconds(2);
        EXPECT_TRUE(w.shape->ActiveSelf());
        EXPECT_FALSE(w.grid->onec);
        EXPECT_FALSE(w.gameplay->LevelSolved());
    }
}

TEST(GridShapeTest, TheHintBlinksTheCellsOfOneShape) {
    // With one accepted shape the hint has no choice, so the expected cells are known.
    GridWorld w(4, {kT});
    w.grid->OnHintPaid();
    w.Frames(1);
    EXPECT_TRUE(w.hints->ActiveSelf());
    for (auto& [name, overlay] : w.hintOverlays)
        EXPECT_EQ(overlay->ActiveSelf(), std::find(kT.begin(), kT.end(), name) != kT.end()) << name;
    w.Seconds(0.5);
    // The blink is at its faintest after about half a second and full again half a second later;
    // the tolerance allows for frame steps.
    EXPECT_NEAR(w.hintOverlays["C01"]->GetComponent<rb::SpriteRenderer>()->Alpha(), 0.2f, 0.05f);
    w.Seconds(0.5);
    EXPECT_NEAR(w.hintOverlays["C01"]->GetComponent<rb::SpriteRenderer>()->Alpha(), 1.0f, 0.05f);
}

} // namespace
