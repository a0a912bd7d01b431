#include "platform/scene/JsonText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace rb {
namespace {

// Walks the text for the parser and remembers how far it has read, so that
// the reader knows where each key ends.
struct TrackedChars {
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    const char* at = nullptr;
    const char** furthest = nullptr;

    reference operator*() const { return *at; }
    TrackedChars& operator++() {
        ++at;
        *furthest = at;
        return *this;
    }
    TrackedChars operator++(int) {
        TrackedChars old = *this;
        ++*this;
        return old;
    }
    bool operator==(const TrackedChars& other) const { return at == other.at; }
    bool operator!=(const TrackedChars& other) const { return at != other.at; }
};

// Line and column (1-based, columns in bytes) of a byte offset.
std::string Where(std::string_view text, size_t offset);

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

    LocatingReader(Json& out, std::string_view text, const char** read) : dom_(out, false), text_(text), read_(read) {}

    bool null() { return Value() && dom_.null(); }
    bool boolean(bool v) { return Value() && dom_.boolean(v); }
    bool number_integer(number_integer_t v) { return Value() && dom_.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) { return Value() && dom_.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) { return Value() && dom_.number_float(v, s); }
    bool string(string_t& v) { return Value() && dom_.string(v); }
    bool binary(binary_t& v) { return Value() && dom_.binary(v); }
    bool start_object(std::size_t n) { return Open(false) && dom_.start_object(n); }
    // A key twice in one object is refused with the lines of both: the
    // last would silently win otherwise.
    bool key(string_t& k) {
        if (stack_.empty()) return dom_.key(k);
        Level& top = stack_.back();
        top.key = k;
        const size_t end = size_t(*read_ - text_.data());
        const size_t start = KeyStart(end);
        auto [seen, fresh] = top.keys.emplace(k, start);
        if (!fresh) {
            Fail(start, "duplicate key \"" + ClipForMessage(k, 40) + "\" (first at " + LineOf(seen->second) +
                            ", again at " + LineOf(start) + ")");
            return false;
        }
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
        std::unordered_map<std::string, size_t> keys;  // objects: each key and where it starts
    };

    // The opening quote of the key whose closing quote ends just before `end`.
    size_t KeyStart(size_t end) const {
        if (end == 0 || end > text_.size()) return end;
        size_t at = end - 1;  // the closing quote
        while (at > 0) {
            --at;
            if (text_[at] != '"') continue;
            size_t slashes = 0;
            for (size_t b = at; b > 0 && text_[b - 1] == '\\'; --b) ++slashes;
            if (slashes % 2 == 0) return at;
        }
        return at;
    }
    std::string LineOf(size_t offset) const {
        const std::string where = Where(text_, offset);
        return where.substr(0, where.find(','));
    }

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
    std::string_view text_;
    const char** read_;
    std::string message_;
    size_t position_ = std::string::npos;
    bool depthFault_ = false;
};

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
    const char* read = text.data();
    LocatingReader<Json> reader(doc, text, &read);
    bool ok = false;
    try {
        TrackedChars first{text.data(), &read}, last{text.data() + text.size(), &read};
        ok = Json::sax_parse(first, last, &reader, nlohmann::json::input_format_t::json, true, /*ignore_comments=*/true);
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

bool ReadTextFile(const std::string& path, std::string& text, std::string& error, size_t maxBytes) {
    std::error_code ec;
    namespace fs = std::filesystem;
    const fs::file_status own = fs::symlink_status(path, ec);
    if (ec || !fs::exists(own)) {
        error = ec && ec != std::errc::no_such_file_or_directory ? "unreadable (" + ec.message() + ")" : "no such file";
        return false;
    }
    const fs::file_status status = fs::status(path, ec);
    if (ec && ec == std::errc::too_many_symbolic_link_levels) {
        error = "a link that leads round in a loop";
        return false;
    }
    if (ec || !fs::exists(status)) {
        error = fs::is_symlink(own) ? "a link to nothing" : "no such file";
        return false;
    }
    if (fs::is_directory(status)) {
        error = "a folder, not a file";
        return false;
    }
    // Opened without waiting (a FIFO would block until a writer came), then
    // read only when what was opened is a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::string("unreadable (") + std::strerror(errno) + ")";
        return false;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = std::string("unreadable (") + std::strerror(errno) + ")";
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = S_ISFIFO(info.st_mode)                              ? "a FIFO, not a file"
                : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)    ? "a device, not a file"
                : S_ISSOCK(info.st_mode)                            ? "a socket, not a file"
                                                                    : "not a regular file";
        return false;
    }
    if (uint64_t(info.st_size) > maxBytes) {
        error = "too large (" + std::to_string(uint64_t(info.st_size)) + " bytes; at most " + std::to_string(maxBytes) +
                " are read)";
        return false;
    }
    std::string all;
    all.reserve(size_t(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            error = std::string("unreadable (") + std::strerror(errno) + ")";
            return false;
        }
        if (got == 0) break;
        if (all.size() + size_t(got) > maxBytes) {  // grew while being read
            error = "too large (more than " + std::to_string(maxBytes) + " bytes)";
            return false;
        }
        all.append(buffer, size_t(got));
    }
    text = std::move(all);
    return true;
}

std::string ClipForMessage(std::string_view text, size_t max) {
    if (text.size() <= max) return std::string(text);
    size_t cut = max;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8 sequences
    return std::string(text.substr(0, cut)) + "… (" + std::to_string(text.size()) + " characters)";
}

} // namespace rb
