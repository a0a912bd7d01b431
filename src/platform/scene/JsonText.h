#pragma once
// The one reader of JSON asset files (scenes, prefabs, the build list,
// translation tables, settings). Whatever is wrong with the text — a syntax
// error, a number beyond the range of a double, nesting deeper than
// kMaxJsonDepth — comes back as one message that says where, never as an
// exception and never as a deep recursion:
//
//   line 3, column 18, at /objects/0/position/0: number overflow parsing '1e400'
//
// A key given twice in one object is refused, with the lines of both:
//
//   line 9, column 5, at /objects/0/name: duplicate key "name" (first at line 4, again at line 9)
//
// Comments are allowed. The depth limit counts every object and array from
// the top (the document itself is depth 1).
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rb {

inline constexpr int kMaxJsonDepth = 64;

bool ReadJson(std::string_view text, nlohmann::json& out, std::string& error);
bool ReadJson(std::string_view text, nlohmann::ordered_json& out, std::string& error);

// One line of JSON for a log, an events file or a message. Text from outside
// (a command line, a settings file) may be invalid UTF-8: such bytes become
// U+FFFD instead of aborting the dump.
std::string DumpJson(const nlohmann::json& value);
std::string DumpJson(const nlohmann::ordered_json& value);

// The most an asset or settings file may hold.
inline constexpr size_t kMaxTextFileBytes = size_t(64) << 20;

// Reads a whole regular file (a link to one is followed). False with `error`
// saying why: "no such file", "a folder, not a file", "a FIFO, not a file",
// "a device, not a file", "a link that leads round in a loop", "too large
// (...)" or "unreadable (Permission denied)". Never waits on a FIFO or device.
bool ReadTextFile(const std::string& path, std::string& text, std::string& error,
                  size_t maxBytes = kMaxTextFileBytes);

// A text from a file as a message may echo it: at most `max` characters
// (whole UTF-8 sequences), then "…" and how long it was.
std::string ClipForMessage(std::string_view text, size_t max = 60);

} // namespace rb
