// The drag-and-drop UI kit: a drop on a panel snaps, raises the panel's
// event with the dropped object and the object's own; a miss slides back;
// a removed draggable no longer follows the finger.
#include <gtest/gtest.h>

#include "levels/Level16.h"
#include "levels/LevelsRegistration.h"
#include "levels/PuzzleWorld.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/UiDraggable.h"
#include "platform/ui/UiDropPanel.h"

namespace {

// Checks a drag and drop between UI elements, together with a panel event bound to a level's
// operation by name. The fixture looks the operation up in the registry and attaches it to the
// panel, so a drop travels from the draggable to the panel and on to `Level16`, which hides the
// dropped object and enlarges the glass. One test follows that path; the other follows a miss and
// then the removal of the draggable. The binding must be in place before the drop, as must the
// glass that the operation changes.
class UiDragKitTest : public ::testing::Test {
protected:
    PuzzleWorld w;
    rb::ComponentRegistry registry;
    rb::GameObject* glass = nullptr;
    rb::UiDropPanel* panel = nullptr;
    rb::UiDraggable* cube = nullptr;
    rb::UiDraggable* other = nullptr;

    void SetUp() override {
        RegisterLevelsComponents(registry);
        auto* level = w.world.CreateObject("Level16")->AddComponent<Level16>();
        glass = w.Element("Glass", {0, 300}, {620, 620});
        level->mainGlass = glass;
        panel = w.Element("Zone", {200, 300})->AddComponent<rb::UiDropPanel>();
        rb::MethodCall drop;
        drop.target = level;
        drop.method = registry.FindMethod("Level16.OnDrop");  // bound without an argument
        // A name the registry does not know gives null. The fatal assertion ends the setup here
        // and the test body is then skipped, so no null operation reaches the panel.
        ASSERT_NE(drop.method, nullptr);
        panel->onDrop.push_back(drop);
        cube = w.Element("Cube", {-200, -300})->AddComponent<rb::UiDraggable>();
        other = w.Element("Other", {200, -300})->AddComponent<rb::UiDraggable>();
        w.Frames(1);
    }
};

TEST_F(UiDragKitTest, ADropOnAPanelSnapsOntoItAndRaisesTheEventWithTheDroppedObject) {
    // The release is 30 units off the centre in both directions, so landing on exactly (200, 300)
    // must come from the snap.
    w.DragUi({-200, -300}, {230, 270});  // let go off the panel's centre
    EXPECT_EQ(cube->Owner().Rect()->anchoredPosition, glm::vec2(200, 300));
    EXPECT_EQ(cube->DroppedOn(), panel);
    EXPECT_EQ(panel->Drops(), 1);
    EXPECT_EQ(panel->LastDropped(), &cube->Owner());
    EXPECT_FALSE(cube->Owner().ActiveSelf()) << "the bound operation got the cube's path and hid it";
    // The glass started at 620 x 620, so one drop adds 50 to each side. A second run of the
    // operation would show here as a larger size.
    EXPECT_EQ(glass->Rect()->sizeDelta, glm::vec2(670, 670));
}

TEST_F(UiDragKitTest, AMissSlidesBackAndARemovedDraggableStaysPut) {
    w.DragUi({200, -300}, {0, 0});
    EXPECT_EQ(other->DroppedOn(), nullptr);
    // The slide back needs time. The position is compared exactly afterwards, so the wait must
    // cover the whole slide.
    w.Seconds(0.6);
    EXPECT_EQ(other->Owner().Rect()->anchoredPosition, glm::vec2(200, -300));
    EXPECT_EQ(panel->Drops(), 0);

    rb::GameObject& object = other->Owner();
    // The result is the number of draggables taken off. The lookup for null comes a frame later,
    // so the test does not require the component to vanish at once.
    EXPECT_EQ(rb::UiDraggable::RemoveFrom(object), 1);
    w.Frames(1);
    EXPECT_EQ(object.GetComponent<rb::UiDraggable>(), nullptr);
    // This drag ends on the panel's centre, where a working draggable would certainly drop. An
    // unchanged position and drop count therefore mean that the object ignores the finger.
    w.DragUi({200, -300}, {200, 300});
    EXPECT_EQ(object.Rect()->anchoredPosition, glm::vec2(200, -300));
    EXPECT_EQ(panel->Drops(), 0);
}

} // namespace
