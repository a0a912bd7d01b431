#pragma once
// A sprite as scene files and components name it: "emoji:🍎", "shape:circle",
// "shape:rounded_rect", ... or empty for none. The renderer turns the name
// into a cached texture the first time it draws it.
#include <string>

namespace rb {

struct Sprite {
    std::string id;

    Sprite() = default;
    Sprite(std::string name) : id(std::move(name)) {}
    Sprite(const char* name) : id(name) {}
    bool empty() const { return id.empty(); }
    explicit operator bool() const { return !id.empty(); }
    bool operator==(const Sprite&) const = default;
};

} // namespace rb
