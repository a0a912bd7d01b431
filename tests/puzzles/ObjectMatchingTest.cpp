// The match lines drawn through the scripted finger: the snap onto the
// matching form and the fall-back everywhere else, the locked final target,
// the stage switch of the variant; then the seeded card shuffle.
#include <gtest/gtest.h>

#include "platform/physics/EdgeCollider2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "puzzles/ObjectMatchForm.h"
#include "puzzles/ObjectMatchingGame.h"
#include "puzzles/ObjectMatchingGame1.h"
#include "puzzles/RandomizeCards.h"
#include "support/LevelWorld.h"

namespace {

// The mouse (-2, 0) on "LineStart", the key (0, 1.5, "SecLast"), the cheese
// (2, 0, "End", locked), the hole (0, -2, form 1) and a burrow (2, -2, form 2).
struct MatchWorld : LevelWorld {
    rb::GameObject *mouse, *key, *cheese, *hole, *burrow;
    rb::GameObject* lineObject = nullptr;

    MatchWorld() {
        mouse = Piece("Mouse", {-2, 0}, 0.8f);
        mouse->SetLayer(world.LayerFromName("LineStart"));
        key = Piece("Key", {0, 1.5f}, 0.6f);
        key->SetTag("SecLast");
        cheese = Piece("Cheese", {2, 0}, 0.8f);
        cheese->SetTag("End");
        hole = Piece("Hole", {0, -2}, 0.8f);
        hole->AddComponent<ObjectMatchForm>()->matchId = 1;
        burrow = Piece("Burrow", {2, -2}, 0.8f);
        burrow->AddComponent<ObjectMatchForm>()->matchId = 2;
        // Only the key and the cheese are turned into triggers here; the mouse, the hole and the
        // burrow keep their colliders as Piece made them.
        for (auto* t : {key, cheese}) t->GetComponent<rb::BoxCollider2D>()->SetTrigger(true);
        // This is the lock on the cheese: a stroke that skips the key ends on a disabled collider
        // and must fall back. Crossing the key is expected to enable it again.
        cheese->GetComponent<rb::BoxCollider2D>()->SetEnabled(false);
    }
    // Adds all that a line needs except its game component, which the caller attaches last so that
    // the renderer, collider and body are already there. The edge collider starts without points
    // because nothing is drawn yet.
    rb::GameObject* LineObject(const std::string& name) {
        auto* o = world.CreateObject(name);
        o->AddComponent<rb::LineRenderer>();
        o->AddComponent<rb::EdgeCollider2D>()->SetPoints({});
        o->AddComponent<rb::Rigidbody2D>()->bodyType = rb::BodyType2D::Kinematic;
        return o;
    }
    // The path needs at least one point, since the first is read unchecked for the press. Each
    // further point is a leg of 0.25 s, or 15 frames at 60 fps, so the finger passes over what
    // lies between instead of jumping. The moves are scripted first and run by Play.
    void Draw(const std::vector<glm::vec2>& path) {
        hands.Press(Screen(path[0]));
        for (size_t i = 1; i < path.size(); ++i) hands.MoveTo(Screen(path[i]), 0.25);
        hands.Release();
        Play();
        Frames(1);
    }
};

// Two lines compete for a press on the same mouse, each knowing the other through Other. Both
// carry number 1, so either one fits the hole and neither fits the burrow.
struct LineWorld : MatchWorld {
    ObjectMatchingGame *line = nullptr, *other = nullptr;
    LineWorld() {
        line = LineObject("Line")->AddComponent<ObjectMatchingGame>();
        other = LineObject("Other")->AddComponent<ObjectMatchingGame>();
        for (auto [a, b] : {std::pair{line, other}, std::pair{other, line}}) {
            a->Layer.names = {"LineStart"};
            a->matchId = 1;
            a->FinalObject = cheese->GetComponent<rb::BoxCollider2D>();
            a->Other = b;
        }
        // Runs only after the fields of both lines are set, so their first frame already sees the
        // layer, the target and the partner.
        Frames(1);
    }
};

TEST(ObjectMatchingTest, ALineSnapsOntoItsMatchingFormAndFallsBackEverywhereElse) {
    struct Case {
        const char* name;
        std::vector<glm::vec2> path;
        // A kept line has frozen and disabled its own component; one that fell back stays enabled
        // for another try. A line can be kept without solving the level, as in the hole.
        bool kept, solved;
        size_t points;
    };
    // The bend at (-1, -1) on the way to the hole leaves no point behind: the snapped line is
    // expected to hold 2 points, although its path has 3.
    const Case cases[] = {
        {"released on the matching hole", {{-2, 0}, {-1, -1}, {0, -2}}, true, false, 2},
        {"released on a form of another number", {{-2, 0}, {0, -1}, {2, -2}}, false, false, 0},
        {"released on empty space", {{-2, 0}, {-1, 2.5f}}, false, false, 0},
        {"straight to the locked cheese", {{-2, 0}, {2, 0}}, false, false, 0},
        {"through the key to the cheese", {{-2, 0}, {0, 1.5f}, {2, 0}}, true, true, 4},
        {"started off the mouse", {{0, 3}, {0, 1.5f}, {2, 0}}, false, false, 0},
    };
    // Each case gets a fresh world, because a frozen line or an unlocked cheese would carry over
    // into the next stroke.
    for (const Case& c : cases) {
        LineWorld w;
        const int clicks = LevelWorld::Plays(w.sound->buttonClick);
        w.Draw(c.path);
        EXPECT_GE(LevelWorld::Plays(w.sound->buttonClick), clicks + 1) << c.name;  // every press clicks
        EXPECT_EQ(w.line->linePoints.size(), c.points) << c.name;
        EXPECT_EQ(w.line->Owner().GetComponent<rb::LineRenderer>()->PositionCount(), int(c.points)) << c.name;
        EXPECT_EQ(!w.line->Enabled(), c.kept) << c.name;
        EXPECT_EQ(w.gameplay->LevelSolved(), c.solved) << c.name;
        // The second line is free again whatever became of the first.
        EXPECT_TRUE(w.other->Enabled()) << c.name;
    }
}

TEST(ObjectMatchingTest, AfterAFrozenLineTheOtherLineDrawsOnAndTheKeyUnlocksOnce) {
    LineWorld w;
    w.Draw({{-2, 0}, {0, -2}});  // frozen in the hole
    EXPECT_FALSE(w.line->Enabled());
    // The first line is disabled by now, so the same press on the mouse goes to the other one.
    // Dropping the stroke in the open empties its points but must not undo the unlocking.
    w.Draw({{-2, 0}, {0, 1.5f}, {-1, 2.5f}});  // the key, then let go in the open
    EXPECT_TRUE(w.other->ischeck);
    EXPECT_TRUE(w.cheese->GetComponent<rb::BoxCollider2D>()->Enabled());
    EXPECT_TRUE(w.other->linePoints.empty());
    // The same straight path fails in the table above; here it solves the level because the key
    // was crossed in the stroke before.
    w.Draw({{-2, 0}, {2, 0}});
    EXPECT_TRUE(w.gameplay->LevelSolved());
    EXPECT_EQ(w.line->linePoints.size(), 2u);  // the frozen line stays as drawn
}

TEST(ObjectMatchingTest, TheStageLineSwitchesStagesAndOnlyThePlainOneReports) {
    struct Case {
        const char* name;
        bool level9;
        bool solved, switched;
    };
    // The two modes exclude each other: stage mode swaps Previous for Next and leaves the level
    // unsolved, while plain mode solves it and leaves both stages as they were.
    for (const Case& c : {Case{"stage mode", true, false, true}, Case{"plain", false, true, false}}) {
        MatchWorld w;
        auto* previous = w.world.CreateObject("Previous");
        auto* next = w.world.CreateObject("Next");
        next->SetActive(false);
        auto* eating = w.world.CreateObject("HenEating");
        eating->SetActive(false);
        auto* line = w.LineObject("Line");
        line->SetParent(previous);
        auto* g = line->AddComponent<ObjectMatchingGame1>();
        g->Layer.names = {"LineStart"};
        g->level9 = c.level9;
        g->Next = next;
        g->Previous = previous;
        g->Obj = eating;
        w.Frames(1);
        // The stroke crosses the key and is released at (1, 1), clear of every piece, so the
        // cheese has no part in the result.
        w.Draw({{-2, 0}, {0, 1.5f}, {1, 1}});
        EXPECT_TRUE(eating->ActiveSelf()) << c.name;
        EXPECT_FALSE(line->GetComponent<rb::LineRenderer>()->Enabled()) << c.name;
        EXPECT_EQ(w.gameplay->LevelSolved(), c.solved) << c.name;
        EXPECT_EQ(next->ActiveSelf(), c.switched) << c.name;
        EXPECT_EQ(previous->ActiveSelf(), !c.switched) << c.name;
    }
}

// Copies the names out, so the result stays valid after the temporary world it was read from is
// gone.
std::vector<std::string> Order(const std::vector<rb::Ref<rb::GameObject>>& cards) {
    std::vector<std::string> names;
    for (auto& c : cards) names.push_back(c->Name());
    return names;
}

struct CardsWorld : LevelWorld {
    RandomizeCards* cards = nullptr;
    explicit CardsWorld(uint64_t seed, int top = 4) {
        // Seeding has to come before the frame at the end of this constructor, in which the cards
        // are shuffled and laid out; a later seed would not affect the order.
        rb::Random::Seed(seed);
        auto* o = world.CreateObject("Cards");
        o->SetPosition({1, -1, 0});
        cards = o->AddComponent<RandomizeCards>();
        // Despite the names, offsetV is the gap between neighbours in a row and offsetH the
        // vertical distance of each row from the object. With the object at y = -1, the top row
        // lies at -1 + 1.5 = 0.5 and the bottom row at -1 - 1.5 = -2.5.
        cards->offsetV = 0.2f;
        cards->offsetH = 1.5f;
        for (int i = 0; i < top; ++i) {
            auto* card = Piece("T" + std::to_string(i), {0, 0});
            card->GetComponent<rb::SpriteRenderer>()->size = {1, 1.4f};
            cards->cardsTop.push_back(card);
        }
        for (int i = 0; i < 3; ++i) cards->cardsBottom.push_back(Piece("B" + std::to_string(i), {0, 0}));
        Frames(1);
    }
};

TEST(ObjectMatchingTest, TheShuffleFollowsTheSeedAndTheRowsAreLaidOutCentred) {
    const auto first = Order(CardsWorld(7).cards->cardsTop);
    EXPECT_EQ(Order(CardsWorld(7).cards->cardsTop), first);
    bool differs = false;
    // Four cards have only 24 orders, so a single other seed could match by chance. The loop tries
    // up to eleven seeds and stops at the first that differs; seed 7 among them just repeats the
    // first order.
    for (uint64_t seed = 1; seed < 12 && !differs; ++seed) differs = Order(CardsWorld(seed).cards->cardsTop) != first;
    EXPECT_TRUE(differs);

    CardsWorld w(3);
    // Cards 1 wide with 0.2 between: x = 1 - 1.8, 1 - 0.6, 1 + 0.6, 1 + 1.8.
    const float xs[] = {-0.8f, 0.4f, 1.6f, 2.8f};
    for (size_t i = 0; i < 4; ++i) {
        // Positions are checked by slot and not by card name, so the test holds for whatever order
        // the seed gives.
        EXPECT_NEAR(w.cards->cardsTop[i]->Position().x, xs[i], 1e-4) << i;
        EXPECT_NEAR(w.cards->cardsTop[i]->Position().y, 0.5f, 1e-4) << i;
    }
    // The middle one of three cards sits exactly on the object's x.
    EXPECT_NEAR(w.cards->cardsBottom[1]->Position().x, 1, 1e-4);
    EXPECT_NEAR(w.cards->cardsBottom[1]->Position().y, -2.5f, 1e-4);
    // A row of one has no gaps, so its card must land on the centre itself.
    CardsWorld one(3, 1);
    EXPECT_NEAR(one.cards->cardsTop[0]->Position().x, 1, 1e-4);
}

} // namespace
