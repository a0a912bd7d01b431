#pragma once
// What the local ad SDK does, since no ad network answers here: fill rate,
// latency and forced errors per format, the consent answer, ad lengths.
//
// Keys (the same in the JSON file and in `--ads key=value,...`; a key without
// ".<format>" sets every format it applies to; formats are banner,
// medium-rectangle, adaptive-banner, interstitial, rewarded, app-open):
//
//   fill[.fmt]         0..1    share of loads that get an ad (seeded draw)   1
//   latency[.fmt]      s       from Load to its result                       0.1
//   error[.fmt]        name    every load fails: no-fill, network, internal,
//                              invalid-request; "none" clears                none
//   show-error[.fmt]   name    full screen: every show fails: internal,
//                              not-ready, ad-reused; "none" clears            none
//   length[.fmt]       s > 0   full screen: how long an ad plays             2 (rewarded 3)
//   value[.fmt]        micros  paid value of one impression                  per format
//   currency           ABC     currency code of paid events                  USD
//   reward.type / reward.amount   what a rewarded ad earns                   coins / 10
//   consent.required   bool    the player must answer the consent form       false
//   consent.answer     obtained | denied: the form's answer without a window obtained
//   consent.error      name    the consent update fails: network, internal   none
//   consent.form-error name    the consent form fails to load                 none
//   consent.file       path    where the answer is kept ("" = DefaultConsentFile)
//   init.latency       s       initialisation time                           0.1
//   seed               uint    seed of the fill draws                        1
//   test               bool    test mode: ads are labelled "Test Ad"          false
//   interactive        bool    a window run: the consent form waits for a
//                              tap and a finished ad waits for its close
//                              button (otherwise the form answers at once
//                              and an ad closes itself when it ends)         false
//
// The file is a JSON object; nested objects join their keys with dots, so
// {"fill": {"interstitial": 0.5}} is "fill.interstitial=0.5". A bad key or
// value logs one line naming where it came from and keeps the old value.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdTypes.h"

namespace rb {

struct AdFormatSettings {
    double fill = 1.0;
    double latency = 0.1;
    std::optional<AdErrorCode> loadError;
    std::optional<AdErrorCode> showError;  // full-screen formats
    double length = 2.0;                   // full-screen formats
    int64_t valueMicros = 0;
};

struct AdSettings {
    AdSettings();  // the defaults above

    std::array<AdFormatSettings, kAdFormatCount> formats;
    std::string currency = "USD";
    AdReward reward{"coins", 10};
    bool consentRequired = false;
    bool consentAnswerObtained = true;
    std::optional<AdErrorCode> consentError;
    std::optional<AdErrorCode> consentFormError;
    std::string consentFile;
    double initLatency = 0.1;
    uint32_t seed = 1;
    bool testMode = false;
    bool interactive = false;

    AdFormatSettings& Format(AdFormat f) { return formats[size_t(f)]; }
    const AdFormatSettings& Format(AdFormat f) const { return formats[size_t(f)]; }

    // One key=value; false with `error` ("fill.rewarded: expected a number
    // from 0 to 1, got \"2\"") and nothing changed when refused.
    bool Set(std::string_view key, std::string_view value, std::string& error);
    // The value of a key as text (a multi-format key: its first format's).
    std::optional<std::string> Get(std::string_view key) const;
    // Set for each pair; refusals are logged as "[context] ...; keeping <old>".
    void Apply(const std::map<std::string, std::string>& values, std::string_view context);
    // Reads a JSON settings file. False (after logging) when it is missing or
    // malformed; bad keys inside are logged and skipped.
    bool ApplyFile(const std::string& path);

    // The settings of a run: `file` when it exists (a missing one is fine
    // unless `overrides` named it as "file=PATH"), then `overrides`.
    // `interactive` is the default of the interactive key (true in a window).
    static AdSettings Load(const std::string& file, const std::map<std::string, std::string>& overrides,
                           bool interactive);
    static std::string DefaultFile(const std::string& assetsDir);  // <assets>/ads.json

    // "interstitial: fill 1, latency 0.1 s, ..." lines for the ad inspector.
    std::vector<std::string> Describe() const;
};

} // namespace rb
