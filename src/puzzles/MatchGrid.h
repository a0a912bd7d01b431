#pragma once
// One accepted shape of the grid puzzle: the cells it is made of (compared by
// identity). In a scene: {"Grid": ["@../Cells/C00", "@../Cells/C01", ...]}.
#include <vector>

#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"

struct MatchGrid {
    std::vector<rb::Ref<rb::GameObject>> Grid;

    bool Contains(const rb::GameObject* cell) const {
        for (const auto& c : Grid)
            if (c.Get() == cell) return true;
        return false;
    }
};

template <>
struct rb::FieldCodec<MatchGrid> {
    using Cells = FieldCodec<std::vector<Ref<GameObject>>>;
    struct Prepared {
        Cells::Prepared Grid;
    };
    static bool Parse(const FieldReader& r, Prepared& out);
    static void Apply(MatchGrid& field, const Prepared& p, const BindContext& ctx) { Cells::Apply(field.Grid, p.Grid, ctx); }
    static void Copy(MatchGrid& to, const MatchGrid& from, const CloneMap& map) { Cells::Copy(to.Grid, from.Grid, map); }
};
