#pragma once
// A colour gradient for a line segment, as a scene writes it: two colours,
// from the line's start to its end (["#FFFFFF", "#FFD54F"]); a single colour
// paints the whole line.
#include <glm/glm.hpp>

#include "platform/scene/FieldCodec.h"
#include "platform/render/LineRenderer.h"

struct LineGradient {
    glm::vec4 startColor{1, 1, 1, 1};
    glm::vec4 endColor{1, 1, 1, 1};

    void ApplyTo(rb::LineRenderer* line) const {
        if (line) line->SetColors(startColor, endColor);
    }
};

template <>
struct rb::FieldCodec<LineGradient> {
    using Prepared = LineGradient;
    static bool Parse(const FieldReader& r, Prepared& out);
    static void Apply(LineGradient& field, const Prepared& p, const BindContext&) { field = p; }
    static void Copy(LineGradient& to, const LineGradient& from, const CloneMap&) { to = from; }
};
