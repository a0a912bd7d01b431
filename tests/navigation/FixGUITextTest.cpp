// The Arabic text component: waits its delay, then shows the Arabic form of
// the text (diacritics and digits as its two flags say) when Arabic is the
// chosen language, and leaves other languages alone; a content written later
// (a count) gets the form too, the back key restores it, and a typed answer
// in Hindu digits is read on its value.
#include <gtest/gtest.h>

#include "app/GameRegistry.h"
#include "core/PrefKeys.h"
#include "navigation/FixGUITextCS.h"
#include "platform/input/Input.h"
#include "platform/render/TextShaping.h"
#include "platform/render/UiText.h"
#include "platform/scene/Log.h"
#include "platform/scene/World.h"
#include "platform/store/Prefs.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class FixGUITextTest : public ::testing::Test {
protected:
    void SetUp() override {
        rb::Input::Reset();
        rb::Prefs::Current().DeleteAll();
        sink = rb::Log::AddSink([this](rb::LogLevel, std::string_view, std::string_view message) {
            logs.push_back(std::string(message));
        });
    }
    void TearDown() override {
        rb::Log::RemoveSink(sink);
        rb::Prefs::Current().DeleteAll();
        rb::Input::Reset();
    }
    // A text with the component, enabled now.
    FixGUITextCS* Make(const std::string& content, float delay = 0) {
        rb::GameObject* o = world.CreateObject("Label");
        o->AddRect();
        ui = o->AddComponent<rb::UiText>();
        ui->SetText(content);
        o->SetActive(false);
        FixGUITextCS* fix = o->AddComponent<FixGUITextCS>();
        fix->delay = delay;
        o->SetActive(true);
        return fix;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            rb::Input::BeginFrame();
            world.Step(kFrame);
        }
    }
    int Count(const std::string& line) {
        int n = 0;
        for (const auto& l : logs) n += l == line;
        return n;
    }

    rb::World world;
    rb::UiText* ui = nullptr;
    int sink = 0;
    std::vector<std::string> logs;
};

TEST_F(FixGUITextTest, FlagsDecideTheArabicForm) {
    struct Case {
        bool tashkeel, hindu;
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {true, true, "المرحلة 12", "المرحلة ١٢"},
        {true, false, "المرحلة 12", "المرحلة 12"},
        {false, true, "بَيْتٌ 305", "بيت ٣٠٥"},
        {true, true, "بَيْتٌ", "بَيْتٌ"},
        {false, false, "🪙 1,250", "🪙 1,250"},
    };
    for (const Case& c : cases) {
        FixGUITextCS fix;
        fix.tashkeel = c.tashkeel;
        fix.hinduNumbers = c.hindu;
        EXPECT_EQ(fix.FormOf(c.in), c.out) << c.in;
    }
    // The defaults keep diacritics and use Hindu digits.
    const FixGUITextCS defaults;
    EXPECT_TRUE(defaults.tashkeel);
    EXPECT_TRUE(defaults.hinduNumbers);
    EXPECT_EQ(rb::WesternDigits("١٢ و ۳۴"), "12 و 34");
}

TEST_F(FixGUITextTest, ArabicIsShapedAfterTheDelayAndOtherLanguagesAreLeftAlone) {
    rb::Prefs::Current().SetString(keys::localization_language, "Arabic");
    FixGUITextCS* fix = Make("المرحلة 7", 0.5f);
    Frames(10);  // 1/6 s: still waiting
    EXPECT_EQ(ui->Text(), "المرحلة 7");
    EXPECT_TRUE(fix->text.empty());
    Frames(25);
    EXPECT_EQ(ui->Text(), "المرحلة ٧");
    EXPECT_EQ(fix->text, "المرحلة 7");

    // Code writes a new count: it shows in Hindu digits from the next frame.
    ui->SetText("120");
    Frames(1);
    EXPECT_EQ(ui->Text(), "١٢٠");
    EXPECT_EQ(fix->text, "120");

    // The back key puts the form of the saved text back, and says so.
    ui->text = "broken";
    rb::Input::Feed(rb::InputEvent::KeyEvent(rb::InputEvent::Type::KeyDown, rb::Key::Escape));
    Frames(1);
    EXPECT_EQ(ui->Text(), "١٢٠");
    EXPECT_EQ(Count("fixed..."), 1);

    // Another language: the saved text is cleared and the content left alone.
    rb::Prefs::Current().SetString(keys::localization_language, "English");
    FixGUITextCS* english = Make("Level 7");
    Frames(2);
    EXPECT_EQ(ui->Text(), "Level 7");
    EXPECT_TRUE(english->text.empty());
    // The first text, on a switch away from Arabic, gets its own digits back.
    EXPECT_EQ(fix->Owner().GetComponent<rb::UiText>()->Text(), "120");
    EXPECT_TRUE(fix->text.empty());
}

} // namespace
