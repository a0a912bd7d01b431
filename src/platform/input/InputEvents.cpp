/*
 * Maps Key values to lower-case names and back. Letters and digits are computed from their
 * consecutive places in the enum; the other keys share one small table, which both directions scan
 * from the top, so its order decides which alias is reported for a key.
 */
#include "platform/input/InputEvents.h"

#include <array>
#include <cctype>

namespace rb {
namespace {

struct Named {
    std::string_view name;
    Key key;
};

// Names for the keys that are not a single letter or digit; aliases after the
// key's own name.
constexpr std::array<Named, 22> kNames{{
    {"space", Key::Space},         {"return", Key::Return},        {"enter", Key::Return},
    {"backspace", Key::Backspace}, {"escape", Key::Escape},        {"esc", Key::Escape},
    {"back", Key::Escape},         {"tab", Key::Tab},              {"delete", Key::Delete},
    {"left", Key::LeftArrow},      {"right", Key::RightArrow},     {"up", Key::UpArrow},
    {"down", Key::DownArrow},      {"leftctrl", Key::LeftCtrl},    {"ctrl", Key::LeftCtrl},
    {"rightctrl", Key::RightCtrl}, {"leftshift", Key::LeftShift},  {"shift", Key::LeftShift},
    {"rightshift", Key::RightShift}, {"leftalt", Key::LeftAlt},    {"alt", Key::LeftAlt},
    {"rightalt", Key::RightAlt},
}};

} // namespace

Key KeyFromName(std::string_view name) {
    std::string lower;
    for (char c : name) lower += char(std::tolower(static_cast<unsigned char>(c)));
    // "LeftArrow" becomes "left" and then matches the table. A bare "arrow" is exactly five
    // characters, so it stays whole and ends as Key::None.
    if (lower.size() > 5 && lower.compare(lower.size() - 5, 5, "arrow") == 0) lower.resize(lower.size() - 5);
    if (lower.size() == 1) {
        char c = lower[0];
        if (c >= 'a' && c <= 'z') return Key(int(Key::A) + (c - 'a'));
        if (c >= '0' && c <= '9') return Key(int(Key::Digit0) + (c - '0'));
    }
    for (const Named& n : kNames)
        if (n.name == lower) return n.key;
    return Key::None;
}

std::string_view KeyName(Key key) {
    // Built once, on the first call, and kept until the program ends, so the returned views stay
    // valid.
    static const std::array<std::string, 26> letters = [] {
        std::array<std::string, 26> out;
        for (int i = 0; i < 26; ++i) out[size_t(i)] = std::string(1, char('a' + i));
        return out;
    }();
    static const std::array<std::string, 10> digits = [] {
        std::array<std::string, 10> out;
        for (int i = 0; i < 10; ++i) out[size_t(i)] = std::string(1, char('0' + i));
        return out;
    }();
    int k = int(key);
    if (k >= int(Key::A) && k <= int(Key::Z)) return letters[size_t(k - int(Key::A))];
    if (k >= int(Key::Digit0) && k <= int(Key::Digit9)) return digits[size_t(k - int(Key::Digit0))];
    // The first match wins: Key::Escape gives "escape", although "esc" and "back" also parse to
    // it. Key::None falls through to "none".
    for (const Named& n : kNames)
        if (n.key == key) return n.name;
    return "none";
}

} // namespace rb
