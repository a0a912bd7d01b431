/*
 * Tells a ComponentRegistry which render components exist and which of their members can be
 * reached by name. It maps the enum names to values first, then registers the components one by
 * one, chaining fields, and for some of them methods, onto the call. An entry pairs a string with
 * a pointer to member, so a member renamed in its class stops the build here, while the string can
 * stay as it is and keep existing scene data readable. Nothing is created or drawn at this point.
 */
#include "platform/render/RenderRegistration.h"

#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiText.h"
#include "platform/render/ViewportBelow.h"
#include "platform/scene/ComponentRegistry.h"

namespace rb {

// A member gets a name through this function only if it is listed, so a new field that scenes
// should set needs a line here as well as in its class.
void RegisterRenderComponents(ComponentRegistry& reg) {
    // The spellings are part of the scene data: changing one breaks scenes that use it, while
    // reordering the enumerators in C++ does not, because each value is paired with its name
    // explicitly.
    reg.Enum<TextAlignment>({{"UpperLeft", TextAlignment::UpperLeft},
                             {"UpperCenter", TextAlignment::UpperCenter},
                             {"UpperRight", TextAlignment::UpperRight},
                             {"MiddleLeft", TextAlignment::MiddleLeft},
                             {"MiddleCenter", TextAlignment::MiddleCenter},
                             {"MiddleRight", TextAlignment::MiddleRight},
                             {"LowerLeft", TextAlignment::LowerLeft},
                             {"LowerCenter", TextAlignment::LowerCenter},
                             {"LowerRight", TextAlignment::LowerRight}});
    // An enumerator added to the C++ type stays without a name until a pair is added here, and the
    // compiler does not notice the gap.
    reg.Enum<ImageType>({{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
    reg.Enum<FillMethod>({{"Horizontal", FillMethod::Horizontal},
                          {"Vertical", FillMethod::Vertical},
                          {"Radial360", FillMethod::Radial360}});
    reg.Enum<StopAction>({{"None", StopAction::None}, {"Disable", StopAction::Disable}, {"Destroy", StopAction::Destroy}});

    // The renderer reads some of these directly while drawing: clearScreen and backgroundColor
    // decide the clear, and cullingMask holds one bit per object layer. A mask of 5 (bits 0 and 2)
    // draws layers 0 and 2 and leaves out the others from 0 to 31.
    reg.Register<Camera>()
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clearScreen", &Camera::clearScreen)
        .Field("rect", &Camera::rect)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask);

    // Sprites, lines, texts and particle systems share the names sortingLayer and sortingOrder, so
    // scenes order them against each other in one way. The frame's sort compares the layer, then
    // the order, and only then the depth.
    reg.Register<SpriteRenderer>()
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("size", &SpriteRenderer::size)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("sortingLayer", &SpriteRenderer::sortingLayer)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder);

    reg.Register<LineRenderer>()
        .Field("positions", &LineRenderer::positions)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("roundCaps", &LineRenderer::roundCaps)
        .Field("roundJoins", &LineRenderer::roundJoins)
        .Field("sortingLayer", &LineRenderer::sortingLayer)
        .Field("sortingOrder", &LineRenderer::sortingOrder);

    // Wrapping is set differently from UiText: a world text has wrapWidth, a UI text has wrap, so
    // the two field sets are not interchangeable in a scene.
    reg.Register<TextRenderer>()
        .Field("text", &TextRenderer::text)
        .Field("color", &TextRenderer::color)
        .Field("fontSize", &TextRenderer::fontSize)
        .Field("alignment", &TextRenderer::alignment)
        .Field("font", &TextRenderer::font)
        .Field("bold", &TextRenderer::bold)
        .Field("lineSpacing", &TextRenderer::lineSpacing)
        .Field("wrapWidth", &TextRenderer::wrapWidth)
        .Field("sortingLayer", &TextRenderer::sortingLayer)
        .Field("sortingOrder", &TextRenderer::sortingOrder);

    // Four entries at the end of this chain are methods, not data: they are called by name, so
    // their parameters matter to callers by name just as the strings do.
    reg.Register<ParticleSystem>()
        .Field("sprite", &ParticleSystem::sprite)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("lifetime", &ParticleSystem::lifetime)
        .Field("lifetimeVariation", &ParticleSystem::lifetimeVariation)
        .Field("speed", &ParticleSystem::speed)
        .Field("speedVariation", &ParticleSystem::speedVariation)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("sizeVariation", &ParticleSystem::sizeVariation)
        .Field("endSizeFactor", &ParticleSystem::endSizeFactor)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("direction", &ParticleSystem::direction)
        .Field("spread", &ParticleSystem::spread)
        .Field("emitRadius", &ParticleSystem::emitRadius)
        .Field("spin", &ParticleSystem::spin)
        .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("seed", &ParticleSystem::seed)
        .Field("stopAction", &ParticleSystem::stopAction)
        .Field("uiUnitScale", &ParticleSystem::uiUnitScale)
        .Field("sortingLayer", &ParticleSystem::sortingLayer)
        .Field("sortingOrder", &ParticleSystem::sortingOrder)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Clear", &ParticleSystem::Clear)
        .Method("Emit", &ParticleSystem::Emit);

    // There is a sortingOrder but no sortingLayer here: canvases are drawn after all the cameras,
    // so they are ordered only among themselves.
    reg.Register<Canvas>()
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("expand", &Canvas::expand)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("mirrorRightToLeft", &Canvas::mirrorRightToLeft)
        .Field("worldScale", &Canvas::worldScale);
    // Registered without fields: the entry makes the type known, and there is nothing to set on
    // it.
    reg.Register<UiRectMask>();
    reg.Register<ViewportBelow>().Field("camera", &ViewportBelow::camera).Field("ceiling", &ViewportBelow::ceiling);

    // In this list imageType is the one string that differs from its member, so a search for the
    // scene name does not lead straight to UiImage::type.
    reg.Register<UiImage>()
        .Field("sprite", &UiImage::sprite)
        .Field("color", &UiImage::color)
        .Field("fillAmount", &UiImage::fillAmount)
        .Field("imageType", &UiImage::type)  // "type" names the component
        .Field("fillMethod", &UiImage::fillMethod)
        .Field("fillOrigin", &UiImage::fillOrigin)
        .Field("fillClockwise", &UiImage::fillClockwise)
        .Field("preserveAspect", &UiImage::preserveAspect)
        .Field("mirrorWithLayout", &UiImage::mirrorWithLayout)
        .Field("raycastTarget", &UiImage::raycastTarget);

    reg.Register<UiText>()
        .Field("text", &UiText::text)
        .Field("color", &UiText::color)
        .Field("fontSize", &UiText::fontSize)
        .Field("alignment", &UiText::alignment)
        .Field("font", &UiText::font)
        .Field("bold", &UiText::bold)
        .Field("lineSpacing", &UiText::lineSpacing)
        .Field("wrap", &UiText::wrap)
        .Field("bestFit", &UiText::bestFit)
        .Field("minFontSize", &UiText::minFontSize)
        .Field("raycastTarget", &UiText::raycastTarget)
        .Method("SetText", &UiText::SetText);

}

} // namespace rb
