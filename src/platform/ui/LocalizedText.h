#pragma once
// Puts the current language's text for `key` into the UiText (or else the
// TextRenderer) of its object: when enabled, and in the first update after
// the language or the tables change. Arabic is shaped by the text itself on
// its way to the screen. An empty key leaves the text alone; an object with
// neither text component is logged once.
#include <cstdint>
#include <string>

#include "platform/scene/Component.h"

namespace rb {

class LocalizedText final : public Component {
    RB_COMPONENT(LocalizedText)
public:
    std::string key;

    void OnEnable() override;
    void OnUpdate() override;

    // Changes the key and shows its text at once.
    void SetKey(std::string value);
    // Sets the text from the current language now.
    void Refresh();

private:
    uint64_t generation_ = 0;
    bool loggedNoText_ = false;
};

} // namespace rb
