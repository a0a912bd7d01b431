/*
 * Feeds small hand-built frames to ChangedFrames, which wraps a headless render backend, and
 * checks which of them are presented. DrawFrame leaves its frame open, so a test chooses between
 * ending it and reading its pixels first; Presented then speaks for the frame just ended. The
 * outcome depends on what came before, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include "platform/render/ChangedFrames.h"

using namespace rb;

namespace {

// Draws a red quad at x (and a triangle strip when `mesh`), as a frame.
void DrawFrame(ChangedFrames& frames, float x, bool mesh = false, TextureId texture = 0) {
    frames.BeginFrame();
    frames.Clear({0, 0, 64, 64}, {0, 0, 0, 1});
    frames.SetClip(ScreenRect{0, 0, 64, 64});
    const glm::vec2 corners[4] = {{x, 0}, {x + 8, 0}, {x + 8, 8}, {x, 8}};
    frames.DrawQuad(texture, corners, {0, 0, 1, 1}, {1, 0, 0, 1});
    if (mesh) {
        const Vertex v[3] = {{{0, 0}, {0, 1, 0, 1}, {0, 0}}, {{30, 0}, {0, 1, 0, 1}, {1, 0}}, {{0, 30}, {0, 1, 0, 1}, {0, 1}}};
        const int i[3] = {0, 1, 2};
        frames.DrawTriangles(0, v, 3, i, 3);
    }
    frames.SetClip(std::nullopt);
}

} // namespace

TEST(ChangedFramesTest, AFrameIsShownOnlyWhenItDiffersFromTheOneOnScreen) {
    auto headless = CreateHeadlessBackend(64, 64);
    ASSERT_NE(headless, nullptr);
    ChangedFrames frames(std::move(headless));

    // A row is judged against the row before it: moving the quad from 4 to 5 shows a frame, and so
    // do adding the mesh and taking it away, though the quad stays put.
    const struct {
        const char* what;
        float x;
        bool mesh;
        bool shown;
    } steps[] = {
        {"the first frame", 4, false, true},
        {"the same again", 4, false, false},
        {"still the same", 4, false, false},
        {"the quad moved", 5, false, true},
        {"a mesh joined", 5, true, true},
        {"the same with the mesh", 5, true, false},
        {"the mesh left", 5, false, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        DrawFrame(frames, s.x, s.mesh);
        frames.EndFrame();
        EXPECT_EQ(frames.Presented(), s.shown);
    }

    // A texture made or freed may change what an id shows: the next frame is shown.
    Image image(2, 2);
    TextureId texture = frames.CreateTexture(image);
    DrawFrame(frames, 5);
    frames.EndFrame();
    EXPECT_TRUE(frames.Presented());
    frames.DestroyTexture(texture);
    DrawFrame(frames, 5);
    frames.EndFrame();
    EXPECT_TRUE(frames.Presented());

    frames.Invalidate();
    DrawFrame(frames, 5);
    frames.EndFrame();
    EXPECT_TRUE(frames.Presented()) << "an invalidated window shows the next frame";
    // One shown frame uses up the invalidation, so an identical frame after it is held back again.
    DrawFrame(frames, 5);
    frames.EndFrame();
    EXPECT_FALSE(frames.Presented());
}

TEST(ChangedFramesTest, PixelsReadBackAreTheFrameDrawnEvenWhenItIsNotShown) {
    auto headless = CreateHeadlessBackend(64, 64);
    ASSERT_NE(headless, nullptr);
    ChangedFrames frames(std::move(headless));
    DrawFrame(frames, 4);
    frames.EndFrame();
    DrawFrame(frames, 20);  // drawn, read back, never ended
    Image moved;
    ASSERT_TRUE(frames.ReadPixels(moved));
    // Row order is left open: the quad covers rows 0 to 7, so row 3 is inside it counted from one
    // edge and row 60 (63 - 3) from the other. Column 22 lies in the new quad, 20 to 27, and
    // column 6 in the old one, 4 to 11.
    const bool topRowFirst = moved.At(22, 60)[0] == 255;
    EXPECT_TRUE(topRowFirst || moved.At(22, 3)[0] == 255) << "the quad at its new place";
    EXPECT_EQ(moved.At(6, topRowFirst ? 60 : 3)[0], 0) << "and not at its old one";

    // The window holds that unshown frame now, so the next one is shown.
    DrawFrame(frames, 4);
    // This equals the last ended frame, so a comparison with ended frames alone would hold it back
    // and leave the read-back frame in the window.
    frames.EndFrame();
    EXPECT_TRUE(frames.Presented());
}
