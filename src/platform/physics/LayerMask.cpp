/*
 * Reads a layer mask from a scene field: an integer fills the bits, a string or each array element
 * becomes a name, and other kinds of value are reported as an error.
 */
#include "platform/physics/LayerMask.h"

#include <nlohmann/json.hpp>

namespace rb {

bool FieldCodec<LayerMask>::Parse(const FieldReader& r, Prepared& out) {
    out = {};
    if (r.Json().is_number_integer()) return r.Read(out.bits);
    if (r.Json().is_string()) {
        out.names.emplace_back();
        return r.Read(out.names.back());
    }
    if (!r.IsArray()) return r.Expected("a layer name, a list of layer names or a bit mask");
    out.names.resize(r.Size());
    for (size_t i = 0; i < out.names.size(); ++i)
        if (!r.Element(i).Read(out.names[i])) return false;
    return true;
}

}  // namespace rb
