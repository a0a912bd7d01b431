/*
 * Turns a scene's colour value into a gradient. A lone string such as "#FFD54F" fills both ends,
 * while an array needs exactly two entries, the first a string.
 */
#include "puzzles/LineGradient.h"

#include <nlohmann/json.hpp>

bool rb::FieldCodec<LineGradient>::Parse(const FieldReader& r, Prepared& out) {
    out = {};
    if (r.Json().is_string()) {
        if (!r.Read(out.startColor)) return false;
        out.endColor = out.startColor;
        return true;
    }
    if (!r.IsArray() || r.Size() != 2 || !r.Element(0).Json().is_string())
        return r.Expected("a colour or two colours [start, end]");
    return r.Element(0).Read(out.startColor) && r.Element(1).Read(out.endColor);
}
