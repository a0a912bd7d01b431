#pragma once
// A content error over the running game: while a file the game reads is
// broken (a scene that does not compile, a table that does not load), its
// message (file, line and column, JSON path, what to do) stays on screen
// over whatever still runs below, until it is cleared. It registers as a
// screen overlay while it lives and never takes a press: the game under it
// plays on.
//
//   ErrorOverlay overlay;
//   overlay.Show("[levels/level03.json] line 4, column 9, at /objects/0: ...");
//   overlay.Clear();
#include <string>

#include "platform/render/ScreenOverlay.h"

namespace rb {

class ErrorOverlay final : public ScreenOverlay {
public:
    ErrorOverlay();
    ~ErrorOverlay() override;
    ErrorOverlay(const ErrorOverlay&) = delete;
    ErrorOverlay& operator=(const ErrorOverlay&) = delete;

    // `title` is the bar above the message.
    void Show(std::string message, std::string title = "Asset error: the last good version keeps running");
    void Clear();
    bool Visible() const { return !message_.empty(); }
    const std::string& Message() const { return message_; }

    void Draw(DrawContext& context, glm::ivec2 screen) override;

private:
    std::string message_;
    std::string title_;
};

} // namespace rb
