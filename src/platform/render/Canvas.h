#pragma once
// A screen-space UI canvas. Its RectTransform children are laid out in
// canvas units: the canvas spans the screen divided by its scale, and the
// scale follows the screen against a reference resolution (720 x 1280
// portrait), matching the width (0), the height (1) or a blend between (in
// log space, so 0.5 is the geometric mean), or with `expand` the largest scale
// at which the whole reference resolution fits on the screen (a taller or a
// wider screen adds canvas units, it never cuts them).
//
// A canvas with `worldScale` (world units per canvas unit; 0: a screen
// canvas) stands in the world instead: `referenceResolution` canvas units
// wide and high, centred on its parent's position, and is laid out where the
// main camera shows that part of the world (so its UI keeps its place among
// the world's objects whatever the screen, the camera's viewport or zoom).
//
// Layout of a child inside its parent's rect (canvas units, y up):
//   anchor box = parent rect at anchorMin .. anchorMax
//   size       = anchor box size + sizeDelta
//   pivot      = anchor box point at `pivot` + anchoredPosition
// then the object's rotation and scale apply around its pivot, and to its
// children. A UI object's position mirrors its rect: each layout writes its
// local position (pivot relative to the parent's pivot; the canvas object
// sits at the screen centre, scaled by the canvas scale, so world positions of
// UI objects are screen pixels). Moving a UI object's position moves its
// anchoredPosition by as much, so world and anchored moves both work.
// Objects without a rect under a canvas pass their parent's rect on.
// A RectTransform with `safeArea` lays out inside the device safe area.
//
// A canvas with `mirrorRightToLeft` lays its tree out mirrored while the
// current language reads right to left: every rect is placed as if its
// anchors, pivot and anchored x were reflected in its parent's rect (what
// starts at the left starts at the right), while texts and pictures keep
// their own look (a UiImage with `mirrorWithLayout`, such as an arrow, flips
// too). A rect with `keepDirection` keeps its subtree left to right. Moves
// made in code (anchored or local) stay what they say on the screen: a local
// move to the right goes right, an anchored x counts from the mirrored side.
//
// The renderer lays out every canvas once a frame (LayoutAll) and draws the
// UI drawables in that order; canvases draw by sortingOrder. A Canvas inside
// another canvas is laid out as part of the outer one. A layout places again
// only what changed: an object whose transform revision, rect or parent's
// placement is what the last layout saw keeps its place (the screen, the
// canvas scale and the safe area place a whole canvas again). A frame in
// which nothing a layout reads changed (GameObject::UiRevision, the screen,
// the safe area, each canvas's placement) walks nothing: the last layout's
// lists stand. Texts, sprites and colours are read when drawing, not here.
//
// UI drawables and masks join the canvas while they are enabled on an active
// object (Join / Leave from their OnEnable / OnDisable), so a layout never
// asks a component what it is.
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Drawable.h"
#include "platform/render/Graphic.h"
#include "platform/render/RenderBackend.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/services/Device.h"

namespace rb {

class World;

class Canvas final : public Component {
    RB_COMPONENT(Canvas)
public:
    glm::vec2 referenceResolution{720, 1280};
    float matchWidthOrHeight = 0;
    bool expand = false;
    int sortingOrder = 0;
    bool mirrorRightToLeft = false;
    float worldScale = 0;

    // Whether this canvas lays out mirrored now.
    bool Mirrored() const;

    // Screen pixels per canvas unit, for the current screen.
    float Scale() const;
    glm::vec2 Size() const;  // canvas units
    static float ScaleFor(glm::vec2 screen, glm::vec2 reference, float match, bool expand = false);

    // The bounding box on the screen of a UI object's rect (computed from its
    // canvas down, so it is right even between layouts); empty when the
    // object is under no active canvas.
    static ScreenRect ScreenRectOf(const GameObject& object);
    // The same placement as a drawing node (without clips), hidden objects
    // included; none when the object is under no active canvas.
    static std::optional<UiNode> NodeOf(const GameObject& object);
    // Scale of the canvas an object is drawn by (1 when none).
    static float ScaleOf(const GameObject& object);
    static Canvas* CanvasOf(const GameObject& object);

    // A UI graphic of the last layout; in draw order, so hit testing walks it
    // from the back. Refs, because objects may die before the next layout.
    struct Element {
        Ref<GameObject> object;
        Ref<Graphic> graphic;
        ScreenRect rect;
        std::optional<ScreenRect> clip;  // hits outside it miss
        int canvasOrder = 0;
        UiDrawable* drawable = nullptr;  // the graphic's drawing side
        // Whether hits count: asked when hit testing, not at each layout.
        bool RaycastTarget() const { return graphic && drawable && drawable->RaycastTarget(); }
    };
    static const std::vector<Element>& Elements();

    // Lays out every active canvas of the world. The renderer calls it each
    // frame; input may call it again to see objects made since.
    static void LayoutAll(World& world);
    // How many layouts walked their canvases (a still frame does not).
    static uint64_t LayoutsWalked();

    // The drawing list of the last layout (valid until the next layout or
    // until objects are destroyed).
    struct DrawItem {
        UiDrawable* drawable;
        const UiNode* node;
    };
    static const std::vector<DrawItem>& DrawItems();

    // One child's layout in its parent's rect (parent-local units).
    struct ChildLayout {
        glm::vec2 pivotPosition;  // in the parent's local space
        glm::vec2 rectMin, rectMax;  // own rect, local (origin at own pivot)
    };
    static ChildLayout LayoutChild(const RectTransform& rect, glm::vec2 parentMin, glm::vec2 parentMax,
                                   bool mirrored = false);

    // A UI part of an object: a drawable (and the graphic that is hit tested,
    // or null), or a mask. Parts keep their object's component order.
    static void Join(Component& part, UiDrawable* drawable, Graphic* graphic);
    static void JoinAsMask(Component& part);
    static void Leave(Component& part);

    void OnEnable() override;
    void OnDisable() override;

private:
    // Where the canvas lies on the screen now: its centre (screen pixels),
    // screen pixels per canvas unit, and its size in canvas units.
    struct Placement {
        glm::vec2 centre{0};
        float scale = 1;
        glm::vec2 size{0};
    };
    Placement PlacementNow() const;
    // Places this canvas's tree (LayoutAll, root canvases only).
    void Layout(glm::vec2 screen, const SafeAreaRect& safe);
    // Whether the last layout placed it as it would be placed now.
    bool LaidOutFor(glm::vec2 screen, const SafeAreaRect& safe) const;
    // What this canvas was last laid out for; a change places it all again.
    glm::vec2 laidScreen_{-1, -1};
    glm::vec2 laidCentre_{-1, -1};
    float laidScale_ = 0;
    bool laidMirrored_ = false;
    SafeAreaRect laidSafe_{};
    uint32_t laidRevision_ = 0;
    glm::vec2 laidSize_{0};
    int laidOrder_ = 0;
    uint64_t layoutStamp_ = 0;
};

// Clips the drawing (and hit testing) of its object's children to its rect.
class UiRectMask final : public Component {
    RB_COMPONENT(UiRectMask)
public:
    void OnEnable() override { Canvas::JoinAsMask(*this); }
    void OnDisable() override { Canvas::Leave(*this); }
};

} // namespace rb
