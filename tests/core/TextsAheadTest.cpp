// While a level plays, the next level's texts (its riddle, its win and hint
// texts) are made, hidden, and shaped after the frames' drawing, so that the
// next level's first frame finds them laid out.
#include <gtest/gtest.h>

#include "support/GameHarness.h"
#include "core/GameplayHandler.h"
#include "platform/render/Renderer.h"

namespace {

class TextsAheadTest : public GameHarness {
protected:
    TextsAheadTest() : GameHarness(std::string(RB_SOURCE_DIR) + "/assets") {}
    void Configure(rb::EngineConfig& config) override { config.drawFrames = true; }
};

} // namespace

TEST_F(TextsAheadTest, TheNextLevelsTextsAreMadeHiddenAndShapedWhileALevelPlays) {
    Load("1");
    GameplayHandler* handler = GameplayHandler::instance.Get();
    ASSERT_NE(handler, nullptr);
    const int shown = handler->CurrentLevel();
    rb::Renderer* renderer = W().FindSystem<rb::Renderer>();
    ASSERT_NE(renderer, nullptr);
    const std::vector<rb::Ref<rb::GameObject>>* lists[] = {&handler->GamePlayTextBoxes, &handler->HintTextBoxes,
                                                           &handler->LevelCompleteTextBoxes};
    for (const auto* list : lists) {
        ASSERT_GT(list->size(), size_t(shown + 2));
        EXPECT_TRUE((*list)[size_t(shown + 1)]->Folded());  // not in the level's own first frame
    }
    const size_t shaped = renderer->TextFonts().LayoutsMade();
    Frames(30);
    EXPECT_GT(renderer->TextFonts().LayoutsMade(), shaped);
    for (const auto* list : lists) {
        const rb::GameObject* next = (*list)[size_t(shown + 1)].Get();
        EXPECT_FALSE(next->Folded()) << next->Path();
        EXPECT_FALSE(next->ActiveInHierarchy()) << next->Path();
        EXPECT_TRUE((*list)[size_t(shown + 2)]->Folded());  // only the next one
    }
    EXPECT_TRUE(handler->ShownRiddle()->ActiveInHierarchy());
}
