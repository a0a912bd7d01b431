// Level 21 wins on the word the riddle names, and only there: in every
// shipped language (Arabic reading right to left, Hindi whose word also
// starts a longer one, Japanese without spaces) a tap on any character of the
// word wins, a tap on any other character of the riddle's line does not.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "levels/ClickerWorld.h"
#include "levels/Level21.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextShaping.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiText.h"
#include "platform/services/Localization.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/UiButton.h"

namespace {

const std::string kAssets = std::string(RB_SOURCE_DIR) + "/assets";

// The level as the game lays it out: the riddle on the HUD's canvas (its
// rect and style as the gameplay scene's), the level's own canvas below it
// with the runaway button's label and the word's invisible button.
class WordWorld : public ClickerWorld {
public:
    std::unique_ptr<rb::RenderBackend> backend = rb::CreateHeadlessBackend(720, 1280);
    std::unique_ptr<rb::Renderer> renderer = std::make_unique<rb::Renderer>(*backend);
    Level21* level = nullptr;
    rb::UiText* riddle = nullptr;

    WordWorld() {
        world.AddSystem(renderer.get());
        auto* root = world.CreateObject("Level21");
        level = root->AddComponent<Level21>();
        level->Answer_Btn_1 = Hidden("Wrong");
        level->Answer_Btn_2 = Hidden("Right");
        auto* ui = Ui("UI", root, {0, 0}, {1, 1}, {0, 0});
        ui->AddComponent<rb::Canvas>()->sortingOrder = -1;
        auto* label = Ui("Label", ui, {0.5f, 0.5f}, {0.5f, 0.5f}, {220, 120});
        label->AddComponent<rb::UiText>()->raycastTarget = false;
        label->AddComponent<rb::LocalizedText>()->SetKey("level21.win");
        auto* hotspot = Ui("RiddleWin", ui, {0.5f, 1}, {0.5f, 1}, {0, 0});
        hotspot->AddComponent<rb::UiImage>()->color = {0, 0, 0, 0};
        hotspot->AddComponent<rb::UiButton>()->AddListener("Level21.Win", [this] { level->Win(); });
        level->Word = label->GetComponent<rb::UiText>();
        level->RiddleWin = hotspot;

        auto* hud = Ui("Canvas", nullptr, {0, 0}, {1, 1}, {0, 0});
        hud->AddComponent<rb::Canvas>();
        auto* text = Ui("Riddle21", hud, {0, 1}, {1, 1}, {-128, 170}, {0.5f, 1}, {-44, -130});
        riddle = text->AddComponent<rb::UiText>();
        riddle->fontSize = 34;
        riddle->alignment = rb::TextAlignment::MiddleCenter;
        riddle->bold = true;
        riddle->bestFit = true;
        riddle->raycastTarget = false;
        text->AddComponent<rb::LocalizedText>()->SetKey("level21.riddle");
        Frames(3);
    }

    rb::GameObject* Ui(const std::string& name, rb::GameObject* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                       glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f}, glm::vec2 at = {0, 0}) {
        auto* o = world.CreateObject(name, parent);
        rb::RectTransform& r = o->AddRect();
        r.anchorMin = anchorMin;
        r.anchorMax = anchorMax;
        r.sizeDelta = size;
        r.pivot = pivot;
        r.anchoredPosition = at;
        return o;
    }
    void TapScreen(glm::vec2 at) {
        hands.Tap(at);
        Play();
        Frames(1);
    }
};

// Byte ranges of the riddle's characters, leaving out spaces.
std::vector<std::pair<size_t, size_t>> Characters(const std::string& text) {
    std::vector<std::pair<size_t, size_t>> out;
    for (size_t i = 0; i < text.size();) {
        size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
        if (text[i] != ' ') out.push_back({i, i + n});
        i += n;
    }
    return out;
}

class Level21Word : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        rb::Localization::Load(kAssets);
        ASSERT_TRUE(rb::Localization::SetLanguage(GetParam()));
    }
    void TearDown() override { rb::Localization::Unload(); }
};

TEST_P(Level21Word, OnlyATapOnTheWordWins) {
    WordWorld w;
    const std::string text = w.riddle->Text();
    const std::string word = w.level->Word->Text();
    ASSERT_EQ(text, rb::Localization::TextIn(GetParam(), "level21.riddle"));
    const auto [begin, end] = rb::FindWord(text, word);
    ASSERT_NE(begin, std::string::npos) << "the riddle '" << text << "' names no '" << word << "'";
    const rb::ScreenRect wordRect = w.level->WordRect();
    ASSERT_FALSE(wordRect.Empty());
    const rb::ScreenRect button = rb::Canvas::ScreenRectOf(*w.level->RiddleWin);
    EXPECT_NEAR(button.x, wordRect.x, 0.5f) << "the button lies over the word";
    EXPECT_NEAR(button.y, wordRect.y, 0.5f);
    EXPECT_NEAR(button.w, wordRect.w, 0.5f);
    EXPECT_NEAR(button.h, wordRect.h, 0.5f);

    int others = 0;
    for (auto [a, b] : Characters(text)) {
        const std::vector<rb::ScreenRect> boxes = w.riddle->ScreenRectsOf(a, b);
        if (boxes.empty()) continue;  // a mark drawn on the letter before it
        const bool inWord = a >= begin && b <= end;
        if (inWord) {
            EXPECT_TRUE(wordRect.Contains(boxes.front().Center())) << "byte " << a << " of '" << text << "'";
            continue;
        }
        EXPECT_FALSE(wordRect.Contains(boxes.front().Center())) << "byte " << a << " of '" << text << "'";
        w.TapScreen(boxes.front().Center());
        ASSERT_FALSE(w.Solved()) << "a tap on byte " << a << " of '" << text << "' won";
        ++others;
    }
    EXPECT_GE(others, 5) << "the riddle's other words were tapped";
    w.Seconds(1);
    EXPECT_FALSE(w.Solved());
    w.TapScreen(w.riddle->ScreenRectsOf(begin, end).front().Center());
    EXPECT_TRUE(w.Solved()) << "the word '" << word << "' in '" << text << "'";
}

INSTANTIATE_TEST_SUITE_P(Languages, Level21Word,
                         ::testing::Values("English", "Arabic", "Spanish", "Russian", "Hindi", "Japanese"));

// The word is found as a word of its own, whatever the script.
TEST(Level21FindWord, StandsAsAWordOfItsOwn) {
    struct Case {
        const char* text;
        const char* word;
        size_t at;
    };
    const Case cases[] = {
        {"Press the WIN button to win!", "WIN", 10},
        {"WINNER: press WIN", "WIN", 14},
        {"जीतने के लिए जीत बटन", "जीत", std::string("जीतने के लिए ").size()},
        {"اضغط زر «فوز» لتفوز!", "فوز", std::string("اضغط زر «").size()},
        {"لتفوز", "فوز", std::string::npos},
        {"勝つには「かち」ボタン", "かち", std::string("勝つには「").size()},
        {"nothing here", "WIN", std::string::npos},
    };
    for (const Case& c : cases) EXPECT_EQ(rb::FindWord(c.text, c.word).first, c.at) << c.text;
}

} // namespace
