/*
 * Checks JSON values against the types of component fields and converts them. Each Read overload
 * tests the JSON kind, then either writes its output and returns true, or ends in Expected or
 * Fail, which pass the value's path and a message to the sink and return false. The helpers in the
 * unnamed namespace know neither path nor sink: they only return false, and the reader words the
 * message. References are not resolved here; ReadRef and ReadMethodCall hand their output to the
 * sink, which completes it later, so a true result means well formed, not found.
 */
#include "platform/scene/FieldCodec.h"

#include <mutex>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <unordered_map>

#include <cxxabi.h>

#include <nlohmann/json.hpp>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/JsonText.h"

namespace rb {
namespace {

using json = nlohmann::ordered_json;

// The value as the author wrote it, cut short for a one-line message.
std::string Shown(const json& v) {
    // The replace handler swaps invalid UTF-8 for a substitute character; the default handler
    // would throw while an error message is being built.
    std::string text = v.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > 48) text = text.substr(0, 45) + "...";
    return text;
}

// A number that a float holds (JSON numbers are finite; 1e300 is not a float).
bool ReadFiniteFloat(const json& v, float& out) {
    if (!v.is_number()) return false;
    // Checked as a double before narrowing, since casting a value beyond float's range is
    // undefined. 1e39 is refused, while 0.1 is just rounded to the nearest float.
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max())) return false;
    out = float(d);
    return true;
}

// Entries past the array's length are left as they were, so callers that allow fewer than maxCount
// numbers must preset defaults. On failure the earlier entries may already be written, which is
// why callers pass a local array.
bool ReadNumbers(const json& v, float* out, size_t minCount, size_t maxCount) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
    for (size_t i = 0; i < v.size(); ++i)
        if (!ReadFiniteFloat(v[i], out[i])) return false;
    return true;
}

// Shape sprites take numeric parameters ("shape:rounded_rect?radius=0.2"):
// each must be a plain finite number.
bool ShapeParamsAreNumbers(std::string_view id, std::string& bad) {
    const size_t q = id.find('?');
    // rfind with position 0 is a prefix test. Ids of other kinds, or without a '?', pass
    // unchecked.
    if (q == std::string_view::npos || id.rfind("shape:", 0) != 0) return true;
    std::string_view rest = id.substr(q + 1);
    while (!rest.empty()) {
        const size_t amp = rest.find('&');
        const std::string_view pair = rest.substr(0, amp);
        const size_t eq = pair.find('=');
        // Copied because strtod needs a terminated string; the view may be followed by "&" and the
        // next parameter.
        const std::string value(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
        char* end = nullptr;
        const double v = value.empty() ? 0 : std::strtod(value.c_str(), &end);
        // The end pointer must reach the end of the text, so "0.2px" fails. strtod also accepts
        // "inf" and "nan", hence the isfinite test. A pair with no '=' or nothing after it has an
        // empty value and fails too.
        if (value.empty() || end != value.c_str() + value.size() || !std::isfinite(v) || std::fabs(v) > 1e6) {
            bad = std::string(pair);
            return false;
        }
        if (amp == std::string_view::npos) break;
        rest = rest.substr(amp + 1);
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseHexColour(std::string_view s, glm::vec4& out) {
    // The exact length check keeps the loop's indexing in bounds: 7 characters give three pairs, 9
    // give four. With three, alpha stays 1, so "#FF8000" becomes (1, 128/255, 0, 1).
    if (s.empty() || s.front() != '#' || (s.size() != 7 && s.size() != 9)) return false;
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        c[i] = float(hi * 16 + lo) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

} // namespace

std::string_view ReadableTypeName(const std::type_info& type) {
    // Scenes may compile on a worker thread (SceneLoader::CompileAhead).
    static std::mutex guard;
    // Held across both lookup and insertion. The returned view points into the map's string, which
    // stays put because rehashing does not move elements and nothing is erased.
    std::lock_guard<std::mutex> lock(guard);
    static std::unordered_map<std::type_index, std::string> names;
    auto it = names.find(type);
    if (it != names.end()) return it->second;
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so it must be released with free, not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    if (size_t colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return names.emplace(type, std::move(name)).first->second;
}

bool FieldReader::Fail(const std::string& message) const {
    sink_->Fail(path_, message);
    return false;
}

bool FieldReader::Expected(std::string_view what) const {
    return Fail("expected " + std::string(what) + ", got " + Shown(*value_));
}

bool FieldReader::IsArray() const { return value_->is_array(); }
// The library reports size 1 for a number or string, so scalars are mapped to 0 here.
size_t FieldReader::Size() const { return value_->is_array() || value_->is_object() ? value_->size() : 0; }
// The element points into the parent's JSON without copying it, so that JSON must outlive the
// reader. The index is not checked; keep it below Size() of an array.
FieldReader FieldReader::Element(size_t i) const {
    return FieldReader((*value_)[i], *sink_, path_ + "/" + std::to_string(i));
}

bool FieldReader::Read(bool& out) const {
    if (!value_->is_boolean()) return Expected("true or false");
    out = value_->get<bool>();
    return true;
}

bool FieldReader::Read(int& out) const {
    if (value_->is_number_integer()) {
        auto v = value_->get<int64_t>();
        // Large unsigned values need their own test: 18446744073709551615 read as int64_t becomes
        // -1, which would pass the range check below.
        if (value_->is_number_unsigned() && value_->get<uint64_t>() > uint64_t(std::numeric_limits<int>::max()))
            return Expected("an integer in range");
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return Expected("an integer in range");
        out = int(v);
        return true;
    }
    if (value_->is_number_float()) {
        double d = value_->get<double>();
        // Accepts whole numbers written as floats: 4.0 gives 4, 4.5 is refused. The 2e9 bound lies
        // below int's maximum of 2147483647, so the cast cannot overflow.
        if (std::floor(d) == d && std::fabs(d) < 2e9) {
            out = int(d);
            return true;
        }
    }
    return Expected("an integer");
}

bool FieldReader::Read(float& out) const {
    if (!value_->is_number()) return Expected("a number");
    if (!ReadFiniteFloat(*value_, out)) return Expected("a number within a float's range");
    return true;
}

bool FieldReader::Read(double& out) const {
    if (!value_->is_number()) return Expected("a number");
    out = value_->get<double>();
    return true;
}

bool FieldReader::Read(std::string& out) const {
    if (!value_->is_string()) return Expected("a string");
    out = value_->get_ref<const std::string&>();
    return true;
}

bool FieldReader::Read(glm::vec2& out) const {
    float v[2];
    if (!ReadNumbers(*value_, v, 2, 2)) return Expected("[x, y]");
    out = {v[0], v[1]};
    return true;
}

bool FieldReader::Read(glm::vec3& out) const {
    // Zeros are preset so that [x, y] yields z = 0.
    float v[3] = {0, 0, 0};
    if (!ReadNumbers(*value_, v, 2, 3)) return Expected("[x, y] or [x, y, z]");
    out = {v[0], v[1], v[2]};
    return true;
}

bool FieldReader::Read(glm::vec4& out) const {
    if (value_->is_string()) {
        if (ParseHexColour(value_->get_ref<const std::string&>(), out)) return true;
        return Expected("a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    // Alpha is preset to 1 for [r, g, b]. Array components are not clamped to 0..1.
    float v[4] = {0, 0, 0, 1};
    if (!ReadNumbers(*value_, v, 3, 4)) return Expected("[r, g, b, a] or \"#RRGGBB\"");
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool FieldReader::Read(Sprite& out) const {
    if (value_->is_null()) {
        out = Sprite();
        return true;
    }
    if (!value_->is_string()) return Expected("a sprite name (\"emoji:...\" or \"shape:...\")");
    std::string bad;
    // Runs before out is assigned, so a bad parameter leaves the old sprite in place.
    if (!ShapeParamsAreNumbers(value_->get_ref<const std::string&>(), bad))
        return Fail("sprite parameter \"" + ClipForMessage(bad) + "\" is not a finite number");
    out = Sprite(value_->get<std::string>());
    if (!out.empty()) sink_->AddSprite(out.id);
    return true;
}

bool FieldReader::ReadEnum(std::type_index type, int64_t& out) const {
    const EnumTable* table = sink_->Registry().FindEnum(type);
    if (!table) return Fail("this field's enum type is not registered");
    // A value that is not a string and a name missing from the table both fall through to the
    // message listing the accepted names.
    if (value_->is_string())
        if (const int64_t* v = table->Find(value_->get_ref<const std::string&>())) {
            out = *v;
            return true;
        }
    std::string names;
    for (auto& [name, v] : table->values) names += (names.empty() ? "" : ", ") + name;
    return Expected("one of " + names);
}

bool FieldReader::ReadRef(RefSlot& out, const RefTarget& target) const {
    // Reset first, so null and "" succeed with node -1, the empty reference. A lone "@" is an
    // error.
    out = RefSlot{};
    if (value_->is_null()) return true;
    if (!value_->is_string()) return Expected("a reference \"@Path\"");
    const std::string& text = value_->get_ref<const std::string&>();
    if (text.empty()) return true;
    if (text.front() != '@' || text.size() < 2) return Expected("a reference \"@Path\"");
    sink_->AddReference(out, std::string_view(text).substr(1), target, path_);
    return true;
}

bool FieldReader::ReadMethodCall(PreparedMethodCall& out) const {
    if (!value_->is_object()) return Expected("{\"method\": \"Type.Name\", \"target\": \"@Path\", \"arg\": ...}");
    // Reported at the offending key's own path, so a misspelt "agr" is an error rather than a
    // silently missing argument.
    for (auto& [key, v] : value_->items())
        if (key != "method" && key != "target" && key != "arg")
            return FieldReader(v, *sink_, path_ + "/" + key).Fail("unknown key (a call has method, target, arg)");
    auto m = value_->find("method");
    if (m == value_->end() || !m->is_string())
        return Fail("a call needs \"method\": \"Type.Name\"");
    FieldReader methodReader(*m, *sink_, path_ + "/method");
    // Looked up before "arg" is read, because the operation's ArgKind decides which Read applies.
    out.method = sink_->Registry().FindMethod(m->get_ref<const std::string&>());
    if (!out.method) return methodReader.Fail("unknown operation " + Shown(*m));

    out.arg = std::monostate{};
    if (auto a = value_->find("arg"); a != value_->end()) {
        FieldReader argReader(*a, *sink_, path_ + "/arg");
        switch (out.method->ArgKind()) {
        case MethodArgKind::None: return argReader.Fail(out.method->Name() + " takes no argument");
        case MethodArgKind::Bool: { bool b; if (!argReader.Read(b)) return false; out.arg = b; break; }
        case MethodArgKind::Int: { int i; if (!argReader.Read(i)) return false; out.arg = i; break; }
        case MethodArgKind::Float: { float f; if (!argReader.Read(f)) return false; out.arg = f; break; }
        case MethodArgKind::String: { std::string s; if (!argReader.Read(s)) return false; out.arg = s; break; }
        case MethodArgKind::Component:
            if (!argReader.ReadRef(out.argRef, out.method->ArgTarget())) return false;
            // The empty Ref only marks which alternative the variant holds.
            // FieldCodec<MethodCall>::Apply tests for it and then builds the live Ref from argRef.
            out.arg = Ref<Component>();
            break;
        }
    } else {
        MethodBinding::Convert(std::monostate{}, out.method->ArgKind(), out.arg);
    }

    // With no "target", the sink gets "." and errors carry the path of the call itself.
    std::string targetText = ".";
    std::string targetPath = path_;
    if (auto t = value_->find("target"); t != value_->end()) {
        FieldReader targetReader(*t, *sink_, path_ + "/target");
        // Stricter than ReadRef: null or "" is refused, so the default target is chosen by leaving
        // the key out.
        if (!t->is_string() || t->get_ref<const std::string&>().size() < 2 || t->get_ref<const std::string&>()[0] != '@')
            return targetReader.Expected("a reference \"@Path\"");
        targetText = t->get_ref<const std::string&>().substr(1);
        targetPath = targetReader.Path();
    }
    // targetText and targetPath are locals, so the sink must copy whatever it keeps of them after
    // this call.
    sink_->AddMethodCall(out, targetText, targetPath);
    return true;
}

} // namespace rb
