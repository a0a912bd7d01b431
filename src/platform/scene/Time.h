#pragma once
// Frame time of the running world. Game time follows the time scale;
// unscaled time and the real-time clock do not. Headless runs feed a fixed
// 1/60 s step, so runs are reproducible to the frame.
#include <cstdint>

namespace rb {

class Time {
public:
    static float Delta() { return float(delta_); }
    static float UnscaledDelta() { return float(unscaledDelta_); }
    static double Now() { return now_; }             // game seconds since start
    static double UnscaledNow() { return unscaledNow_; }
    static double Realtime() { return unscaledNow_; } // real-time clock of the run
    static float Scale() { return float(scale_); }
    static void SetScale(float scale) { scale_ = scale < 0 ? 0 : scale; }
    static uint64_t FrameCount() { return frame_; }

    // Called by the frame loop only.
    static void Advance(double realDelta);
    static void Reset();

private:
    static inline double delta_ = 0, unscaledDelta_ = 0, now_ = 0, unscaledNow_ = 0, scale_ = 1;
    static inline uint64_t frame_ = 0;
};

} // namespace rb
