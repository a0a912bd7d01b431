/*
 * Parses one edge by walking the keys of its object, so an unknown key is reported instead of
 * ignored. Block may be left out and stays false, but Point is required. The result holds only a
 * reference slot, which Apply later resolves to an object.
 */
#include "puzzles/PointBrain.h"

#include <nlohmann/json.hpp>

bool rb::FieldCodec<PointBrain>::Parse(const FieldReader& r, Prepared& out) {
    const auto& json = r.Json();
    if (!json.is_object()) return r.Expected(R"(an edge {"Point": "@path", "Block": false})");
    for (auto it = json.begin(); it != json.end(); ++it) {
        const FieldReader field(it.value(), r.Sink(), r.Path() + "/" + it.key());
        if (it.key() == "Block") {
            if (!field.Read(out.Block)) return false;
        } else if (it.key() == "Point") {
            if (!field.ReadRef(out.Point, RefTarget{true, nullptr, "GameObject"})) return false;
        } else {
            return r.Fail("unknown key \"" + it.key() + "\" (an edge has Point and Block)");
        }
    }
    // A negative node alone is no error: if the key is there, ReadRef has already accepted its
    // value.
    if (out.Point.node < 0 && !json.contains("Point")) return r.Fail("an edge needs its \"Point\"");
    return true;
}
