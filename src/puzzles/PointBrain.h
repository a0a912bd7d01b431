#pragma once
// One edge of a connect-the-points figure, as the point at one end holds it:
// the neighbour at the other end and whether the edge has been drawn. An
// edge between A and B is written twice, once in each point's list; drawing
// it blocks both entries. In a scene: {"Point": "@../B", "Block": false}.
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"

struct PointBrain {
    bool Block = false;
    rb::Ref<rb::GameObject> Point;
};

template <>
struct rb::FieldCodec<PointBrain> {
    struct Prepared {
        bool Block = false;
        RefSlot Point;
    };
    static bool Parse(const FieldReader& r, Prepared& out);
    static void Apply(PointBrain& field, const Prepared& p, const BindContext& ctx) {
        field.Block = p.Block;
        field.Point = ctx.ObjectAt(p.Point);
    }
    static void Copy(PointBrain& to, const PointBrain& from, const CloneMap& map) {
        to.Block = from.Block;
        to.Point = map.MapAs(from.Point.Get());
    }
};
