// The typed-answer levels on their own: the pad's digit logic as key
// sequences, the text field's check, the three answer slots, the marker and
// wipe timers, the attempt display and the fog. The shipped levels play
// through real input in tests/replays.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "levels/Level11.h"
#include "levels/Level13.h"
#include "levels/Level14.h"
#include "levels/Level22.h"
#include "levels/Level5.h"
#include "platform/render/UiImage.h"
#include "platform/ui/UiInputField.h"
#include "platform/render/UiText.h"
#include "support/LevelWorld.h"

namespace {

constexpr const char* kClips[] = {"t_down", "t_select", "t_fail"};

class TypedWorld : public LevelWorld {
public:
    rb::GameObject* level = nullptr;
    rb::GameObject* wrong = nullptr;
    rb::GameObject* right = nullptr;
    rb::UiText* ans = nullptr;

    TypedWorld() {
        for (const char* clip : kClips)
            if (!rb::Audio::Clip(clip)) rb::Audio::RegisterClip(rb::AudioClip{clip, rb::kClipSampleRate, {0.0f, 0.1f, 0.0f}});
        sound->DownPress = "t_down";
        sound->SelectionClick = "t_select";
        sound->OnFail = "t_fail";
        level = world.CreateObject("Level");
        wrong = Hidden("Wrong");
        right = Hidden("Right");
        ans = Text("Ans");
    }
    rb::UiText* Text(const std::string& name) { return world.CreateObject(name)->AddComponent<rb::UiText>(); }
    using LevelWorld::Hidden;

    template <class T>
    T* Add() {
        T* c = level->AddComponent<T>();
        c->Answer_Btn_1 = wrong;
        c->Answer_Btn_2 = right;
        c->Ans = ans;
        Frames(1);
        rb::Audio::ClearHistory();
        return c;
    }
    bool Solved() const { return gameplay->LevelSolved(); }
};

// Keys: a digit presses it on the pad, 'k' checks, 'x' erases (BackSpace or
// Clear), '.' waits 0.3 s (long enough for a wipe, short of the markers' 1 s).
struct PadLevel {
    std::function<TypedAnswer*(TypedWorld&)> make;
    std::function<void(TypedAnswer&, char)> key;
};

template <class T>
PadLevel Pad(void (T::*erase)()) {
    return {[](TypedWorld& w) -> TypedAnswer* { return w.Add<T>(); },
            [erase](TypedAnswer& c, char k) {
                auto& pad = static_cast<T&>(c);
                if (k == 'k') pad.CheckAns();
                else if (k == 'x' && erase) (pad.*erase)();
                else pad.ButtonPressed(k - '0');
            }};
}

const PadLevel kLevel5{[](TypedWorld& w) -> TypedAnswer* { return w.Add<Level5>(); },
                       [](TypedAnswer& c, char k) { static_cast<Level5&>(c).ButtonPressed(k - '0'); }};

struct PadCase {
    const char* level;
    const char* keys;
    const char* shown;  // Ans at the end
    bool won;
};

PadLevel LevelNamed(const std::string& name) {
    if (name == "Level5") return kLevel5;
    if (name == "Level11") return Pad<Level11>(&Level11::BackSpace);
    if (name == "Level13") return Pad<Level13>(&Level13::Clear);
    if (name == "Level14") return Pad<Level14>(&Level14::Clear);
    return Pad<Level22>(nullptr);
}

} // namespace

TEST(TypedAnswerPad, KeySequencesShowTheirDigitsAndOnlyTheAnswerWins) {
    const std::vector<PadCase> cases = {
        {"Level11", "42k", "42", true},
        {"Level11", "42", "42", false},       // the right pair still waits for the check
        {"Level11", "43k", "43", false},      // shown until the wipe ...
        {"Level11", "43k.", "", false},       // ... 0.25 s after the check
        {"Level11", "1k.", "1", false},       // a lone 1 is never wiped
        {"Level11", "k", "", false},          // an empty check is wrong
        {"Level11", "435", "43", false},      // a third digit is ignored
        {"Level11", "43x", "4", false},       // backspace: back to one digit ...
        {"Level11", "43x2k", "42", true},     // ... and a second digit again
        {"Level11", "4xx2", "2", false},      // the first digit goes too; a second backspace does nothing
        {"Level11", "43k42k", "42", true},    // a new first digit after a wrong check
        {"Level11", "42k5", "42", true},      // nothing changes after the win
        {"Level13", "23k", "23", true},
        {"Level13", "32k", "32", false},
        {"Level13", "24x23k", "23", true},    // clear empties the pad
        {"Level14", "31k", "31", true},
        {"Level14", "13k.", "", false},
        {"Level22", "11k", "11", true},
        {"Level22", "12k", "12", false},
        {"Level22", "12k.5", "5", false},     // the wipe, then a new first digit
        {"Level22", "12k5", "125", false},    // before the wipe a first digit other than 1 goes after it
        {"Level5", "17", "17", true},         // the press of the 7 wins, no check
        {"Level5", "13", "13", false},
        {"Level5", "13.", "", false},         // wiped 0.25 s after it was made
        {"Level5", "4.", "", false},
        {"Level5", "1.", "1", false},
        {"Level5", "4.17", "17", true},
    };
    for (const PadCase& c : cases) {
        TypedWorld w;
        PadLevel level = LevelNamed(c.level);
        TypedAnswer* pad = level.make(w);
        for (const char* k = c.keys; *k; ++k) {
            if (*k == '.') w.Seconds(0.3);
            else level.key(*pad, *k);
            w.Frames(1);
        }
        EXPECT_EQ(w.ans->text, c.shown) << c.level << " " << c.keys;
        EXPECT_EQ(w.Solved(), c.won) << c.level << " " << c.keys;
        EXPECT_EQ(pad->isWin, c.won) << c.level << " " << c.keys;
    }
}

TEST(TypedAnswerPad, MarkersShowForOneSecondAndTheWinKeepsTheRightOne) {
    TypedWorld w;
    auto* pad = w.Add<Level13>();
    pad->CheckAns();
    EXPECT_TRUE(w.wrong->ActiveSelf());
    EXPECT_EQ(TypedWorld::Plays("t_fail"), 1);
    w.Seconds(0.9);
    EXPECT_TRUE(w.wrong->ActiveSelf());
    w.Seconds(0.2);
    EXPECT_FALSE(w.wrong->ActiveSelf());

    pad->ButtonPressed(2);
    pad->ButtonPressed(3);
    pad->CheckAns();
    EXPECT_EQ(TypedWorld::Plays("t_select"), 3);  // two presses and the win
    w.Seconds(2);
    EXPECT_TRUE(w.right->ActiveSelf());
    rb::Audio::ClearHistory();
    pad->ButtonPressed(5);  // still sounds, changes nothing
    pad->CheckAns();
    EXPECT_EQ(TypedWorld::Plays("t_select"), 1);
    EXPECT_EQ(TypedWorld::Plays("t_fail"), 0);
    EXPECT_FALSE(w.wrong->ActiveSelf());
    EXPECT_EQ(w.ans->text, "23");
}

TEST(TypedAnswerPad, TheAttemptShowsForTwoSecondsButNeverBlanksALaterWin) {
    TypedWorld w;
    auto* pad = w.Add<Level11>();
    auto* eq1 = w.Text("AnsEq1");
    auto* eq2 = w.Text("AnsEq2");
    pad->AnsEq1 = eq1;
    pad->AnsEq2 = eq2;
    pad->EqiattionPanel = w.Hidden("Equation");
    pad->AnswerPanel = w.world.CreateObject("AnswerPanel");
    pad->ButtonPressed(4);
    pad->ButtonPressed(3);
    pad->CheckAns();
    EXPECT_EQ(eq2->text, "43");
    EXPECT_EQ(TypedWorld::Plays("t_fail"), 0);  // this level has no fail sound
    w.Seconds(0.5);
    pad->ButtonPressed(4);
    pad->ButtonPressed(2);
    pad->CheckAns();
    w.Seconds(3);
    EXPECT_EQ(eq1->text, "42");
    EXPECT_EQ(eq2->text, "42");
    EXPECT_TRUE(pad->EqiattionPanel->ActiveSelf());
    EXPECT_FALSE(pad->AnswerPanel->ActiveSelf());
}

TEST(TypedAnswerField, OnlyTheExactTextWinsAndAWrongOneIsReplacedByThePrompt) {
    struct Case {
        const char* level;
        const char* typed;
        const char* after;  // the field's text after the check
        bool won;
    };
    const std::vector<Case> cases = {
        {"Level11", "42", "42", true},
        {"Level11", " 42", "Enter answer...", false},
        {"Level11", "042", "Enter answer...", false},
        {"Level11", "", "Enter answer...", false},
        {"Level13", "23", "23", true},
        {"Level14", "31 ", "Enter answer...", false},
        {"Level22", "11", "11", true},
        {"Level5", "17", "17", true},
        {"Level5", "17.0", "Enter Correct answer...", false},
    };
    for (const Case& c : cases) {
        TypedWorld w;
        auto* field = w.world.CreateObject("Field")->AddComponent<rb::UiInputField>();
        field->SetText(c.typed);
        const std::string level = c.level;
        if (level == "Level5") w.Add<Level5>()->CheckAnswer(field);
        else if (level == "Level11") w.Add<Level11>()->CheckAnswer(field);
        else if (level == "Level13") w.Add<Level13>()->CheckAnswer(field);
        else if (level == "Level14") w.Add<Level14>()->CheckAnswer(field);
        else w.Add<Level22>()->CheckAnswer(field);
        EXPECT_EQ(field->Text(), c.after) << c.level << " '" << c.typed << "'";
        EXPECT_EQ(w.Solved(), c.won) << c.level << " '" << c.typed << "'";
        EXPECT_EQ(w.wrong->ActiveSelf(), !c.won) << c.level << " '" << c.typed << "'";
        EXPECT_EQ(w.right->ActiveSelf(), c.won) << c.level << " '" << c.typed << "'";
    }
}

TEST(TypedAnswerSlots, DigitsFillThreeSlotsAndEnterWinsWithExactlyOneSeven) {
    struct Case {
        const char* keys;  // digits, 'x' backspace, 'e' enter
        const char* slots; // the three slots after, '_' for an empty one
        bool won;
    };
    const std::vector<Case> cases = {
        {"17e", "17_", true},
        {"179e", "___", false},  // 179 is not 17
        {"10e", "___", false},
        {"e", "___", false},
        {"1794", "___", false},  // a fourth digit empties them, unshown
        {"17943", "3__", false},
        {"179x", "17_", false},
        {"179xxxx2", "2__", false},  // more backspaces than digits do nothing
        {"18x7e", "17_", true},
        {"10e17e", "17_", true},
    };
    for (const Case& c : cases) {
        TypedWorld w;
        auto* level = w.Add<Level5>();
        rb::UiText* slots[] = {w.Text("Text1"), w.Text("Text2"), w.Text("Text3")};
        level->Text1 = slots[0];
        level->Text2 = slots[1];
        level->Text3 = slots[2];
        for (const char* k = c.keys; *k; ++k) {
            if (*k == 'x') level->BackSpace();
            else if (*k == 'e') level->EnterBtnFun();
            else level->ButtonClickByIndex(*k - '0');
        }
        std::string shown;
        for (rb::UiText* s : slots) shown += s->text.empty() ? "_" : s->text;
        EXPECT_EQ(shown, c.slots) << c.keys;
        EXPECT_EQ(w.Solved(), c.won) << c.keys;
    }
}

TEST(TypedAnswerFog, EachTapTakesATenthOfTheAlphaDownToNothing) {
    TypedWorld w;
    auto* level = w.Add<Level22>();
    auto* fog = w.world.CreateObject("Fog")->AddComponent<rb::UiImage>();
    level->Disappear(fog);
    EXPECT_NEAR(fog->Alpha(), 0.9f, 1e-5);
    for (int k = 0; k < 12; ++k) level->Disappear(fog);
    EXPECT_EQ(fog->Alpha(), 0.0f);
    level->Disappear(nullptr);  // a call without its image does nothing
}
