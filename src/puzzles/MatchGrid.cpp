/*
 * Accepts an object whose sole key is "Grid" and leaves the list to the vector codec, with "/Grid"
 * added to the path.
 */
#include "puzzles/MatchGrid.h"

#include <nlohmann/json.hpp>

bool rb::FieldCodec<MatchGrid>::Parse(const FieldReader& r, Prepared& out) {
    const auto& json = r.Json();
    if (!json.is_object() || !json.contains("Grid") || json.size() != 1)
        return r.Expected(R"(a shape {"Grid": ["@cell", ...]})");
    return Cells::Parse(FieldReader(json["Grid"], r.Sink(), r.Path() + "/Grid"), out.Grid);
}
