#pragma once
// A set of object layers as a scene names it: a layer name ("Zones"), a list
// of names (["Zones", "UI"]) or a bit mask number. Layer numbers are given
// out per world as scenes name them, so names are turned into bits when the
// mask is used.
#include <string>
#include <vector>

#include "platform/scene/FieldCodec.h"
#include "platform/scene/World.h"

namespace rb {

struct LayerMask {
    std::vector<std::string> names;
    int bits = 0;  // layers given by number

    // The bit mask (1 << layer) in `world`.
    int Value(World& world) const {
        int mask = bits;
        for (const std::string& name : names) mask |= 1 << world.LayerFromName(name);
        return mask;
    }
};

template <>
struct FieldCodec<LayerMask> {
    using Prepared = LayerMask;
    static bool Parse(const FieldReader& r, Prepared& out);
    static void Apply(LayerMask& field, const Prepared& p, const BindContext&) { field = p; }
    static void Copy(LayerMask& to, const LayerMask& from, const CloneMap&) { to = from; }
};

}  // namespace rb
