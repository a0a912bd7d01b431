#pragma once
// The process-wide audio engine: the clip registry, the mixer and a history of
// every sound started (stamped with Time's frame clock), for tests and scripts.
// Without an audio device, or in headless runs, it is a silent mixer that keeps
// the same books: sounds start, loop, pause and end on the clock that Update
// advances. Main thread only.
#include "platform/audio/AudioClips.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rb {

class AudioPlayer;

struct PlayRecord {
    std::string clip;
    std::string player;   // the player's name
    int playerId = 0;
    uint64_t frame = 0;   // Time::FrameCount() when it started
    double time = 0.0;    // Time::UnscaledNow() when it started
    bool loop = false;
    bool oneShot = false;
    float volume = 1.0f;  // the effective volume it started with (0 still counts as played)
    float pitch = 1.0f;
};

class Audio {
public:
    // Opens the device (SDL2_mixer) unless headless; falls back to silence when
    // there is none. Calling it again re-opens. Clips exist with or without it.
    static void Init(bool headless);
    // As Init, but the device opens only at OpenDevice (a page opens it on the
    // player's first tap or key: browsers keep sound locked until then, and
    // opening it is slow). Until then sounds play silently, in the books as
    // ever; the loops still playing then (the music) go on at once on the device.
    static void InitLater();
    static void OpenDevice();
    static bool DeviceWaiting();  // InitLater was called and OpenDevice not yet
    static void Shutdown();  // stops everything; back to silence. Call before SDL_Quit.
    static bool IsSilent();

    // Once a frame, with the real (unscaled) frame time: ends finished sounds.
    static void Update(double seconds);

    // Registry: the named clips plus any added. After Init, PrepareClips (the
    // first sound source of a scene calls it) starts a worker thread that
    // makes the named ones ahead of need (from the build's clip files where
    // they exist); asking for one it is still making waits for it.
    static void PrepareClips();
    // Where no worker thread makes them (a browser page), the music (the
    // longest clip, the first a scene plays) is made here a piece at a time:
    // each call works for about `budget`; true once it is made (at once where
    // the worker makes it).
    static bool PrepareMusicFor(std::chrono::microseconds budget);
    // The pointers stay valid for the life of the process.
    static const AudioClip* Clip(std::string_view name);
    static const AudioClip* RegisterClip(AudioClip clip);  // refuses a taken name
    static std::vector<std::string> ClipNames();

    // What has played since the last ClearHistory.
    static std::vector<PlayRecord> History();
    static bool WasPlayed(std::string_view clipName);
    static void ClearHistory();
    static bool IsLooping(std::string_view clipName);     // a loop of it plays, unpaused
    static bool IsClipPlaying(std::string_view clipName); // any sound of it plays, unpaused
    static int ActiveVoiceCount();                        // playing or paused

private:
    friend class AudioPlayer;
    struct PlayRequest {
        const AudioPlayer* player = nullptr;
        const AudioClip* clip = nullptr;
        bool loop = false;
        bool oneShot = false;
        float volume = 1.0f;
        float pitch = 1.0f;
    };
    static uint64_t StartVoice(const PlayRequest& request);  // 0 when nothing started
    static void StopVoice(uint64_t voice);
    static void StopPlayer(int playerId);
    static void PausePlayer(int playerId, bool paused);
    static void SetPlayerVolume(int playerId, float volume);
    static bool IsPlayerPlaying(int playerId);
};

} // namespace rb
