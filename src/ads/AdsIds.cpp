/*
 * Fills an AdsIds record from a JSON object in the scene. Each key is matched to a string member
 * by name, and the first unknown key or unreadable value ends the parse with false.
 */
#include "ads/AdsIds.h"

#include <nlohmann/json.hpp>

namespace {
// The match is exact and case-sensitive: "recBannerId" is found, "RecBannerId" gives null. A new
// identifier needs a line here and a mention in the error text below.
std::string* Slot(AdsIds& ids, const std::string& key) {
    if (key == "AppId") return &ids.AppId;
    if (key == "BannerId") return &ids.BannerId;
    if (key == "recBannerId") return &ids.recBannerId;
    if (key == "adaptiveBannerId") return &ids.adaptiveBannerId;
    if (key == "InterstitialId") return &ids.InterstitialId;
    if (key == "RewardedId") return &ids.RewardedId;
    if (key == "AppOpenId") return &ids.AppOpenId;
    return nullptr;
}
} // namespace

bool rb::FieldCodec<AdsIds>::Parse(const FieldReader& r, Prepared& out) {
    if (!r.Json().is_object()) return r.Expected("an object of unit identifiers");
    for (auto it = r.Json().begin(); it != r.Json().end(); ++it) {
        std::string* slot = Slot(out, it.key());
        if (!slot)
            return r.Fail("unknown unit identifier \"" + it.key() +
                          "\" (AppId, BannerId, recBannerId, adaptiveBannerId, InterstitialId, RewardedId, AppOpenId)");
        // Adding the key to the path makes an error point at the entry, not the whole record.
        if (!FieldReader(it.value(), r.Sink(), r.Path() + "/" + it.key()).Read(*slot)) return false;
    }
    return true;
}
