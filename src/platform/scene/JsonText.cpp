#include "platform/scene/JsonText.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <type_traits>
#include <vector>

namespace rb {
namespace {

// Builds the document like nlohmann's own DOM reader, and keeps the JSON
// path of the value being read and the depth, so that a fault can say where
// it is and deep nesting stops before it costs anything.
template <typename Json>
class LocatingReader {
public:
    using number_integer_t = typename Json::number_integer_t;
    using number_unsigned_t = typename Json::number_unsigned_t;
    using number_float_t = typename Json::number_float_t;
    using string_t = typename Json::string_t;
    using binary_t = typename Json::binary_t;

    explicit LocatingReader(Json& out) : dom_(out, false) {}

    bool null() { return Value() && dom_.null(); }
    bool boolean(bool v) { return Value() && dom_.boolean(v); }
    bool number_integer(number_integer_t v) { return Value() && dom_.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) { return Value() && dom_.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) { return Value() && dom_.number_float(v, s); }
    bool string(string_t& v) { return Value() && dom_.string(v); }
    bool binary(binary_t& v) { return Value() && dom_.binary(v); }
    bool start_object(std::size_t n) { return Open(false) && dom_.start_object(n); }
    bool key(string_t& k) {
        if (!stack_.empty()) stack_.back().key = k;
        return dom_.key(k);
    }
    bool end_object() { return Close() && dom_.end_object(); }
    bool start_array(std::size_t n) { return Open(true) && dom_.start_array(n); }
    bool end_array() { return Close() && dom_.end_array(); }

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& ex) {
        std::string what = ex.what();
        if (size_t at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
        // "parse error at line 1, column 14: syntax error while parsing ..."
        if (what.rfind("parse error", 0) == 0)
            if (size_t at = what.find(": "); at != std::string::npos) what = what.substr(at + 2);
        if (size_t at = what.find("; last read: "); at != std::string::npos)
            what = what.substr(0, at) + "; last read: " + ClipForMessage(what.substr(at + 13));
        // Where the fault is: the last character read for a syntax error,
        // the start of the number for one beyond a double's range.
        size_t at = position >= token.size() ? position - token.size() : 0;
        if constexpr (std::is_same_v<Exception, nlohmann::detail::parse_error>) at = ex.byte > 0 ? ex.byte - 1 : 0;
        Fail(at, what);
        return false;
    }

    void Fail(size_t position, std::string message) {
        if (!message_.empty()) return;
        position_ = position;
        message_ = std::move(message);
    }
    size_t Position() const { return position_; }

    // The path of the value being read when the reader stopped: in an array,
    // the element after the last one read (a value that failed to parse is
    // never reported).
    std::string Path() const {
        std::string out;
        for (size_t i = 0; i < stack_.size(); ++i) {
            const Level& l = stack_[i];
            const bool last = i + 1 == stack_.size();
            if (l.array) {
                long index = last && !depthFault_ ? l.index + 1 : l.index;
                if (index >= 0) out += "/" + std::to_string(index);
            } else if (!l.key.empty() || l.started) {
                out += "/" + ClipForMessage(l.key, 40);
            }
        }
        if (out.empty()) return "/";
        if (out.size() <= 200) return out;
        size_t from = out.size() - 199;
        while (from < out.size() && (static_cast<unsigned char>(out[from]) & 0xC0) == 0x80) ++from;
        return "…" + out.substr(from);
    }
    const std::string& Message() const { return message_; }

private:
    struct Level {
        bool array = false;
        long index = -1;  // arrays: the element being read
        std::string key;  // objects: the member being read
        bool started = false;
    };

    bool Value() {
        if (!stack_.empty()) {
            Level& top = stack_.back();
            if (top.array) ++top.index;
            top.started = true;
        }
        return true;
    }
    bool Open(bool array) {
        Value();
        if (int(stack_.size()) + 1 > kMaxJsonDepth) {
            depthFault_ = true;
            Fail(std::string::npos, "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
            return false;
        }
        stack_.push_back({array});
        return true;
    }
    bool Close() {
        if (!stack_.empty()) stack_.pop_back();
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    std::vector<Level> stack_;
    std::string message_;
    size_t position_ = std::string::npos;
    bool depthFault_ = false;
};

// Line and column (1-based, columns in bytes) of a byte offset.
std::string Where(std::string_view text, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

template <typename Json>
bool Read(std::string_view text, Json& out, std::string& error) {
    Json doc;
    LocatingReader<Json> reader(doc);
    bool ok = false;
    try {
        ok = Json::sax_parse(text, &reader, nlohmann::json::input_format_t::json, true, /*ignore_comments=*/true);
    } catch (const std::exception& e) {  // the reader stops every fault it sees; this is a last guard
        reader.Fail(std::string::npos, e.what());
    }
    if (ok) {
        out = std::move(doc);
        return true;
    }
    const size_t at = reader.Position();
    error = (at == std::string::npos ? std::string() : Where(text, at) + ", ") + "at " + reader.Path() + ": " +
            (reader.Message().empty() ? std::string("not valid JSON") : reader.Message());
    return false;
}

} // namespace

bool ReadJson(std::string_view text, nlohmann::json& out, std::string& error) { return Read(text, out, error); }
bool ReadJson(std::string_view text, nlohmann::ordered_json& out, std::string& error) { return Read(text, out, error); }

std::string DumpJson(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string DumpJson(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool ReadTextFile(const std::string& path, std::string& text, std::string& error) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = "no such file";
        return false;
    }
    if (std::filesystem::is_directory(status)) {
        error = "a folder, not a file";
        return false;
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::string("unreadable (") + (errno ? std::strerror(errno) : "cannot be opened") + ")";
        return false;
    }
    std::stringstream all;
    all << in.rdbuf();
    if (in.bad()) {
        error = "unreadable (read error)";
        return false;
    }
    text = all.str();
    return true;
}

std::string ClipForMessage(std::string_view text, size_t max) {
    if (text.size() <= max) return std::string(text);
    size_t cut = max;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8 sequences
    return std::string(text.substr(0, cut)) + "… (" + std::to_string(text.size()) + " characters)";
}

} // namespace rb
