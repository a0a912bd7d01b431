/*
 * Turns textual key=value settings into typed fields that decide how the local ad SDK behaves, and
 * back into text. Load builds the settings of a run in layers: constructor defaults, then a JSON
 * file, then the overrides. Both outer layers become a map of dotted keys and strings that Apply
 * passes to Set pair by pair, so a file and a command line obey the same parsing and range checks.
 * Set and Get share Resolve, which maps a key to a Field and the formats it touches. A refused
 * pair is logged and leaves the earlier value in place, so one bad entry does not stop the rest.
 */
#include "platform/ads/AdSettings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/scene/JsonText.h"
#include "platform/scene/Log.h"

namespace rb {
namespace {

// The settings a key can name, with the per-format ones on the first row. A new entry needs a key
// in one of Resolve's tables and a case in both Set and Get.
enum class Field {
    Fill, Latency, LoadError, ShowError, Length, Value,
    Currency, RewardType, RewardAmount,
    ConsentRequired, ConsentAnswer, ConsentError, ConsentFormError, ConsentFile,
    InitLatency, Seed, Test, Interactive,
};

// A resolved key. For a plain setting formats stays empty, and for a per-format one it holds at
// least one format, which Get relies on when it reads the front element.
struct Target {
    Field field;
    std::vector<AdFormat> formats;  // per-format fields only
};

// Upper bound for latency, length and init latency, itself still accepted. The refusal texts in
// Set spell out 3600, so change them together.
constexpr double kMaxSeconds = 3600;

bool FullScreenOnly(Field f) { return f == Field::ShowError || f == Field::Length; }

// Names the formats for error messages. The cast from the index needs the AdFormat values to run
// from 0 to kAdFormatCount - 1 without gaps.
std::string FormatList(bool fullScreenOnly) {
    std::string out;
    for (int i = 0; i < kAdFormatCount; ++i) {
        if (fullScreenOnly && !IsFullScreenFormat(AdFormat(i))) continue;
        if (!out.empty()) out += ", ";
        out += AdFormatName(AdFormat(i));
    }
    return out;
}

// Finds what a key refers to, or fills error and returns nothing. "fill.rewarded" becomes Fill
// with one format, while a bare "fill" becomes Fill with all six, so Set can loop over the formats
// in both cases.
std::optional<Target> Resolve(std::string_view key, std::string& error) {
    // The transparent std::less<> lets find take a string_view directly, without building a
    // std::string for the lookup.
    static const std::map<std::string, Field, std::less<>> kPerFormat = {
        {"fill", Field::Fill},     {"latency", Field::Latency}, {"error", Field::LoadError},
        {"show-error", Field::ShowError}, {"length", Field::Length},   {"value", Field::Value}};
    static const std::map<std::string, Field, std::less<>> kPlain = {
        {"currency", Field::Currency},
        {"reward.type", Field::RewardType},
        {"reward.amount", Field::RewardAmount},
        {"consent.required", Field::ConsentRequired},
        {"consent.answer", Field::ConsentAnswer},
        {"consent.error", Field::ConsentError},
        {"consent.form-error", Field::ConsentFormError},
        {"consent.file", Field::ConsentFile},
        {"init.latency", Field::InitLatency},
        {"seed", Field::Seed},
        {"test", Field::Test},
        {"interactive", Field::Interactive}};

    // Whole keys are tried before splitting because some plain keys contain a dot themselves:
    // "reward.type" would otherwise be cut to "reward" and refused as unknown.
    if (auto it = kPlain.find(key); it != kPlain.end()) return Target{it->second, {}};
    size_t dot = key.find('.');
    // Without a dot, find gives npos and substr returns the whole key, so a bare "latency" is
    // looked up as it stands.
    std::string_view head = key.substr(0, dot);
    auto it = kPerFormat.find(head);
    if (it == kPerFormat.end()) {
        // This list is written by hand and does not follow the two tables above, so a new key has
        // to be added here as well.
        error = "unknown setting \"" + std::string(key) +
                "\" (known: fill, latency, error, show-error, length, value [.format], currency, reward.type, "
                "reward.amount, consent.required, consent.answer, consent.error, consent.form-error, "
                "consent.file, init.latency, seed, test, interactive)";
        return std::nullopt;
    }
    Target t{it->second, {}};
    bool fullOnly = FullScreenOnly(t.field);
    // A bare key for a full-screen setting quietly leaves out the other formats, whereas naming
    // one of those formats explicitly is an error further down.
    if (dot == std::string_view::npos) {
        for (int i = 0; i < kAdFormatCount; ++i)
            if (!fullOnly || IsFullScreenFormat(AdFormat(i))) t.formats.push_back(AdFormat(i));
        return t;
    }
    std::string_view name = key.substr(dot + 1);
    auto format = ParseAdFormat(name);
    if (!format) {
        error = std::string(key) + ": unknown ad format \"" + std::string(name) + "\" (known: " + FormatList(fullOnly) + ")";
        return std::nullopt;
    }
    if (fullOnly && !IsFullScreenFormat(*format)) {
        error = std::string(key) + ": " + std::string(head) + " applies only to " + FormatList(true);
        return std::nullopt;
    }
    t.formats.push_back(*format);
    return t;
}

std::string Quoted(std::string_view v) { return "\"" + std::string(v) + "\""; }

// Accepts text only if all of it is one finite number, and writes out only then. "0.5x" fails
// because strtod stops before the x, and "nan" and "inf" fail the finite test, so callers can
// compare ranges without thinking of NaN.
bool ParseDouble(std::string_view text, double& out) {
    std::string s(text);
    // strtod skips leading white space on its own, so " 1" has to be turned away before the call.
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // make a good number look bad.
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// The integer counterpart of ParseDouble. The first-character test turns away a leading space or
// plus sign, which strtoll would take; "1.5" fails since parsing ends at the dot, and a lone "-"
// fails because nothing is converted.
bool ParseInt64(std::string_view text, int64_t& out) {
    std::string s(text);
    if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '-')) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || end != s.c_str() + s.size()) return false;
    out = v;
    return true;
}

// Ignores case, so "Yes" and "ON" work. The cast to unsigned char matters because tolower is
// undefined for negative char values.
bool ParseBool(std::string_view text, bool& out) {
    std::string s;
    for (char c : text) s += char(std::tolower(static_cast<unsigned char>(c)));
    if (s == "true" || s == "1" || s == "yes" || s == "on") { out = true; return true; }
    if (s == "false" || s == "0" || s == "no" || s == "off") { out = false; return true; }
    return false;
}

// "none" or one of `allowed`.
bool ParseError(std::string_view text, const std::vector<AdErrorCode>& allowed, std::optional<AdErrorCode>& out) {
    // Success with an empty out means "no forced error". Set assigns that result as it is, which
    // is how "none" clears an earlier error.
    if (text == "none" || text.empty()) { out.reset(); return true; }
    auto code = ParseAdErrorCode(text);
    if (!code) return false;
    // A real error name can still be wrong for this setting: "no-fill" is fine for a load but is
    // not in kShowErrors, so it is refused there.
    for (AdErrorCode a : allowed)
        if (a == *code) { out = code; return true; }
    return false;
}

std::string ErrorNames(const std::vector<AdErrorCode>& allowed) {
    std::string out = "none";
    for (AdErrorCode a : allowed) out += std::string(", ") + AdErrorName(a);
    return out;
}

// Uses %g, which drops trailing zeros and keeps six significant digits: 3.0 gives "3", and
// 0.1234567 gives "0.123457". Text from Get may therefore be slightly rounded.
std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string ErrorText(const std::optional<AdErrorCode>& e) { return e ? AdErrorName(*e) : "none"; }

const std::vector<AdErrorCode> kLoadErrors = {AdErrorCode::NoFill, AdErrorCode::Network,
                                                            AdErrorCode::Internal, AdErrorCode::InvalidRequest};
const std::vector<AdErrorCode> kShowErrors = {AdErrorCode::Internal, AdErrorCode::NotReady,
                                                            AdErrorCode::AdReused};
const std::vector<AdErrorCode> kConsentErrors = {AdErrorCode::Network, AdErrorCode::Internal};

// Flattens nested objects into dotted keys with text values.
bool Flatten(const nlohmann::json& j, const std::string& prefix, std::map<std::string, std::string>& out,
             std::vector<std::string>& problems) {
    // The default nlohmann object iterates in sorted key order. If a file has both {"fill":
    // {"rewarded": 1}} and "fill.rewarded": 0.5, the nested one is stored first and the dotted one
    // overwrites it.
    for (auto it = j.begin(); it != j.end(); ++it) {
        std::string key = prefix.empty() ? it.key() : prefix + "." + it.key();
        const auto& v = it.value();
        if (v.is_object()) {
            Flatten(v, key, out, problems);
        } else if (v.is_string()) {
            out[key] = v.get<std::string>();
        } else if (v.is_boolean() || v.is_number()) {
            // Numbers and bools go back to text so that Set does all the parsing, just as it does
            // for command-line values.
            out[key] = DumpJson(v);
        } else {
            problems.push_back(key + ": expected a number, a bool or a string, got " + std::string(v.type_name()));
        }
    }
    return true;
}

} // namespace

// Paid values follow the order of AdFormat, so 8000 belongs to Interstitial: 0.008 of a currency
// unit per impression. Reordering the enum means reordering this row.
AdSettings::AdSettings() {
    const int64_t values[kAdFormatCount] = {500, 900, 600, 8000, 15000, 5000};
    for (int i = 0; i < kAdFormatCount; ++i) formats[size_t(i)].valueMicros = values[i];
    Format(AdFormat::Rewarded).length = 3.0;
}

// Each case parses into a local and checks it before touching a member, so a refusal changes
// nothing, even for a key that covers several formats.
bool AdSettings::Set(std::string_view key, std::string_view value, std::string& error) {
    auto target = Resolve(key, error);
    if (!target) return false;
    // Returns false so that a case can build its message and leave in one statement.
    auto refuse = [&](const std::string& expected) {
        error = std::string(key) + ": expected " + expected + ", got " + Quoted(value);
        return false;
    };
    double d = 0;
    int64_t i = 0;
    bool b = false;
    std::optional<AdErrorCode> e;
    switch (target->field) {
    case Field::Fill:
        if (!ParseDouble(value, d) || d < 0 || d > 1) return refuse("a number from 0 to 1");
        for (AdFormat f : target->formats) Format(f).fill = d;
        return true;
    case Field::Latency:
        if (!ParseDouble(value, d) || d < 0 || d > kMaxSeconds) return refuse("seconds from 0 to 3600");
        for (AdFormat f : target->formats) Format(f).latency = d;
        return true;
    case Field::Length:
        // Zero is refused here although a latency may be zero: an ad has to play for some time.
        if (!ParseDouble(value, d) || d <= 0 || d > kMaxSeconds) return refuse("seconds above 0, up to 3600");
        for (AdFormat f : target->formats) Format(f).length = d;
        return true;
    case Field::LoadError:
        if (!ParseError(value, kLoadErrors, e)) return refuse("one of " + ErrorNames(kLoadErrors));
        for (AdFormat f : target->formats) Format(f).loadError = e;
        return true;
    case Field::ShowError:
        if (!ParseError(value, kShowErrors, e)) return refuse("one of " + ErrorNames(kShowErrors));
        for (AdFormat f : target->formats) Format(f).showError = e;
        return true;
    case Field::Value:
        if (!ParseInt64(value, i) || i < 0) return refuse("a whole number of micros, 0 or more");
        for (AdFormat f : target->formats) Format(f).valueMicros = i;
        return true;
    case Field::Currency:
        // Only capital ASCII letters pass, so "usd" is refused instead of being converted.
        if (value.size() != 3 || !std::all_of(value.begin(), value.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
            return refuse("a three-letter currency code such as USD");
        currency = std::string(value);
        return true;
    case Field::RewardType:
        if (value.empty() || std::any_of(value.begin(), value.end(), [](char c) { return std::iscntrl(static_cast<unsigned char>(c)); }))
            return refuse("a reward name");
        reward.type = std::string(value);
        return true;
    case Field::RewardAmount:
        // The cap of one billion, which the message does not mention, keeps the cast to a 32-bit
        // int lossless.
        if (!ParseInt64(value, i) || i < 0 || i > 1000000000) return refuse("a whole number, 0 or more");
        reward.amount = int(i);
        return true;
    case Field::ConsentRequired:
        if (!ParseBool(value, b)) return refuse("true or false");
        consentRequired = b;
        return true;
    case Field::ConsentAnswer:
        if (value == "obtained") consentAnswerObtained = true;
        else if (value == "denied") consentAnswerObtained = false;
        else return refuse("obtained or denied");
        return true;
    case Field::ConsentError:
        if (!ParseError(value, kConsentErrors, e)) return refuse("one of " + ErrorNames(kConsentErrors));
        consentError = e;
        return true;
    case Field::ConsentFormError:
        if (!ParseError(value, kConsentErrors, e)) return refuse("one of " + ErrorNames(kConsentErrors));
        consentFormError = e;
        return true;
    case Field::ConsentFile:
        // Any text is taken, including the empty string, and the path is not checked here.
        consentFile = std::string(value);
        return true;
    case Field::InitLatency:
        if (!ParseDouble(value, d) || d < 0 || d > kMaxSeconds) return refuse("seconds from 0 to 3600");
        initLatency = d;
        return true;
    case Field::Seed:
        // Parsing in 64 bits lets seeds above 2147483647 through, and the upper check makes the
        // cast to uint32_t exact.
        if (!ParseInt64(value, i) || i < 0 || i > int64_t(UINT32_MAX)) return refuse("a whole number from 0 to 4294967295");
        seed = uint32_t(i);
        return true;
    case Field::Test:
        if (!ParseBool(value, b)) return refuse("true or false");
        testMode = b;
        return true;
    case Field::Interactive:
        if (!ParseBool(value, b)) return refuse("true or false");
        interactive = b;
        return true;
    }
    return false;
}

std::optional<std::string> AdSettings::Get(std::string_view key) const {
    std::string error;
    auto target = Resolve(key, error);
    if (!target) return std::nullopt;
    // Null for a plain setting, whose cases below do not use it. For several formats the first one
    // answers: after "fill.rewarded=0.5", Get("fill") still returns the banner's "1".
    const AdFormatSettings* f = target->formats.empty() ? nullptr : &Format(target->formats.front());
    switch (target->field) {
    case Field::Fill: return Number(f->fill);
    case Field::Latency: return Number(f->latency);
    case Field::Length: return Number(f->length);
    case Field::LoadError: return ErrorText(f->loadError);
    case Field::ShowError: return ErrorText(f->showError);
    case Field::Value: return std::to_string(f->valueMicros);
    case Field::Currency: return currency;
    case Field::RewardType: return reward.type;
    case Field::RewardAmount: return std::to_string(reward.amount);
    case Field::ConsentRequired: return consentRequired ? "true" : "false";
    case Field::ConsentAnswer: return consentAnswerObtained ? "obtained" : "denied";
    case Field::ConsentError: return ErrorText(consentError);
    case Field::ConsentFormError: return ErrorText(consentFormError);
    case Field::ConsentFile: return consentFile;
    case Field::InitLatency: return Number(initLatency);
    case Field::Seed: return std::to_string(seed);
    case Field::Test: return testMode ? "true" : "false";
    case Field::Interactive: return interactive ? "true" : "false";
    }
    return std::nullopt;
}

void AdSettings::Apply(const std::map<std::string, std::string>& values, std::string_view context) {
    // The map yields keys in sorted order, and "fill" sorts before "fill.rewarded". A general key
    // is thus applied first and the specific one refines it, whatever order they were written in.
    for (const auto& [key, value] : values) {
        std::string error;
        if (Set(key, value, error)) continue;
        // Since a failed Set changes nothing, this still reads the value in force. It is empty
        // only when the key itself did not resolve, and the log then says "ignored".
        auto old = Get(key);
        Log::Error("ads", "[" + std::string(context) + "] " + error +
                              (old ? "; keeping " + Quoted(*old) : std::string("; ignored")));
    }
}

bool AdSettings::ApplyFile(const std::string& path) {
    // A settings file holds a few dozen values: what is far larger, or no
    // regular file at all (/dev/zero, a FIFO), is refused unread.
    constexpr size_t kMaxBytes = 1 << 20;
    std::string text, why;
    if (!ReadTextFile(path, text, why, kMaxBytes)) {
        Log::Error("ads", "[" + path + "] cannot read the ad settings file (" + why + "); keeping the defaults");
        return false;
    }
    nlohmann::json j;
    if (!ReadJson(text, j, why)) {
        Log::Error("ads", "[" + path + "] expected a JSON object of ad settings (not valid JSON: " + why +
                              "); keeping the defaults");
        return false;
    }
    // An array or a bare number is valid JSON too, but Flatten asks its iterators for keys, which
    // nlohmann allows only on objects and otherwise throws.
    if (!j.is_object()) {
        Log::Error("ads", "[" + path + "] expected a JSON object of ad settings; keeping the defaults");
        return false;
    }
    std::map<std::string, std::string> values;
    std::vector<std::string> problems;
    Flatten(j, "", values, problems);
    for (const auto& p : problems) Log::Error("ads", "[" + path + "] " + p + "; ignored");
    // Entries that Flatten could not use are already logged, and the others still apply. The
    // result is true even if some were refused, since it reports on the file as a whole.
    Apply(values, path);
    return true;
}

AdSettings AdSettings::Load(const std::string& file, const std::map<std::string, std::string>& overrides,
                            bool interactive) {
    AdSettings s;
    // Set before the file and the overrides are read, so that either can change it with the
    // "interactive" key.
    s.interactive = interactive;
    auto named = overrides.find("file");
    if (named != overrides.end()) {
        // A file named explicitly is opened without an existence test, so a missing one is logged.
        // It also replaces the default file; the two are not merged.
        s.ApplyFile(named->second);
    } else if (!file.empty()) {
        std::error_code ec;
        // The error_code overload does not throw; a failed check counts as "not there" and the
        // defaults stay.
        if (std::filesystem::exists(file, ec)) s.ApplyFile(file);
    }
    std::map<std::string, std::string> rest = overrides;
    // "file" is not a key Resolve knows, so leaving it in would log an unknown setting.
    rest.erase("file");
    s.Apply(rest, "--ads");
    return s;
}

std::string AdSettings::DefaultFile(const std::string& assetsDir) {
    return assetsDir.empty() ? std::string("ads.json") : assetsDir + "/ads.json";
}

// One line per format, then reward, consent and general settings. With the defaults the reward
// line reads "reward: 10 coins".
std::vector<std::string> AdSettings::Describe() const {
    std::vector<std::string> lines;
    for (int i = 0; i < kAdFormatCount; ++i) {
        AdFormat format = AdFormat(i);
        const AdFormatSettings& f = Format(format);
        std::string line = std::string(AdFormatName(format)) + ": fill " + Number(f.fill) + ", latency " +
                           Number(f.latency) + " s, error " + ErrorText(f.loadError);
        if (IsFullScreenFormat(format))
            line += ", length " + Number(f.length) + " s, show error " + ErrorText(f.showError);
        line += ", value " + std::to_string(f.valueMicros) + " micros " + currency;
        lines.push_back(line);
    }
    lines.push_back("reward: " + std::to_string(reward.amount) + " " + reward.type);
    lines.push_back(std::string("consent: ") + (consentRequired ? "required" : "not required") + ", answer " +
                    (consentAnswerObtained ? "obtained" : "denied") + ", error " + ErrorText(consentError) +
                    ", form error " + ErrorText(consentFormError));
    lines.push_back("init latency " + Number(initLatency) + " s, seed " + std::to_string(seed) + ", test mode " +
                    (testMode ? "on" : "off") + ", " + (interactive ? "interactive" : "non-interactive"));
    return lines;
}

} // namespace rb
