#pragma once
// The ad unit identifiers of one platform, a plain record edited in the
// scene: {"AppId": "...", "BannerId": "...", ...}. Every key is optional
// (empty by default); an unknown key is refused at load.
#include <string>

#include "platform/scene/FieldCodec.h"

struct AdsIds {
    std::string AppId;  // not read by the controller
    std::string BannerId;
    std::string recBannerId;
    std::string adaptiveBannerId;
    std::string InterstitialId;
    std::string RewardedId;
    std::string AppOpenId;

    bool operator==(const AdsIds&) const = default;
};

template <>
struct rb::FieldCodec<AdsIds> {
    using Prepared = AdsIds;
    static bool Parse(const FieldReader& r, Prepared& out);
    static void Apply(AdsIds& field, const Prepared& p, const BindContext&) { field = p; }
    static void Copy(AdsIds& to, const AdsIds& from, const CloneMap&) { to = from; }
};
