#pragma once
// A short notice over everything, at the top of the screen (below the safe
// area's top inset): a line the engine must tell the player, such as that
// progress cannot be saved. It registers as a screen overlay while it lives
// and never takes a press.
//
//   NoticeOverlay notice;
//   notice.Show("Progress cannot be saved", 6);
//   notice.Tick(Time::UnscaledDelta());   // once a frame
#include <string>

#include "platform/render/ScreenOverlay.h"

namespace rb {

class NoticeOverlay final : public ScreenOverlay {
public:
    NoticeOverlay();
    ~NoticeOverlay() override;
    NoticeOverlay(const NoticeOverlay&) = delete;
    NoticeOverlay& operator=(const NoticeOverlay&) = delete;

    void Show(std::string text, double seconds);
    void Tick(double realSeconds);
    bool Visible() const { return left_ > 0; }
    const std::string& Text() const { return text_; }

    void Draw(DrawContext& context, glm::ivec2 screen) override;

private:
    std::string text_;
    double left_ = 0;
};

} // namespace rb
