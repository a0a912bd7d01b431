/*
 * Plays mono float sounds through SDL_mixer and hands out a handle for each started voice. Open
 * brings up SDL audio and reads back the channel count that CreateSound uses to lay out its
 * samples. Play puts a sound on a mixer channel and stamps that channel with a new token. Later
 * voice calls compare the token first, so a handle goes stale once its channel is played again.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace rb::sdl {

namespace {
constexpr int kFirstChannels = 16;
constexpr int kMaxChannels = 128;

// Clamped first because Mix_Volume takes a negative value as a query and leaves the volume
// unchanged. With SDL_mixer's maximum of 128, 0.5 gives 64.
int MixVolume(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
} // namespace

struct SdlAudio::Sound {
    int id = 0;
    // The chunk points into this buffer without copying it, so the buffer must not be resized or
    // released until the chunk is freed.
    std::vector<int16_t> pcm;  // interleaved, device channel count
    Mix_Chunk* chunk = nullptr;
};

std::unique_ptr<SdlAudio> SdlAudio::Open(int sampleRate, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    // Ask for 16-bit stereo at our rate; SDL converts if the device differs.
    if (Mix_OpenAudioDevice(sampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        if (error) *error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    audio->rate_ = frequency;
    audio->channels_ = channels;
    Mix_AllocateChannels(kFirstChannels);
    audio->tokens_.assign(kFirstChannels, 0);
    return audio;
}

SdlAudio::~SdlAudio() {
    // Order matters: playback halts, chunks are freed while their samples still exist, and only
    // then do the mixer and the SDL subsystem close.
    Mix_HaltChannel(-1);
    for (auto& sound : sounds_) Mix_FreeChunk(sound->chunk);
    sounds_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::DriverName() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

int SdlAudio::CreateSound(const std::vector<float>& mono) {
    if (mono.empty()) return 0;
    auto sound = std::make_unique<Sound>();
    sound->pcm.resize(mono.size() * size_t(channels_));
    for (size_t i = 0; i < mono.size(); ++i) {
        auto value = int16_t(std::lround(std::clamp(mono[i], -1.0f, 1.0f) * 32767.0f));
        // With two channels, mono[3] fills pcm[6] and pcm[7].
        for (int c = 0; c < channels_; ++c) sound->pcm[i * size_t(channels_) + size_t(c)] = value;
    }
    sound->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound->pcm.data()),
                                     Uint32(sound->pcm.size() * sizeof(int16_t)));
    if (!sound->chunk) return 0;
    sound->id = nextSound_++;
    int id = sound->id;
    sounds_.push_back(std::move(sound));
    return id;
}

void SdlAudio::DestroySound(int id) {
    auto it = std::find_if(sounds_.begin(), sounds_.end(), [id](auto& s) { return s->id == id; });
    if (it == sounds_.end()) return;
    Mix_FreeChunk((*it)->chunk);  // halts every channel still playing it
    sounds_.erase(it);
}

VoiceHandle SdlAudio::Play(int id, bool loop, float volume) {
    auto it = std::find_if(sounds_.begin(), sounds_.end(), [id](auto& s) { return s->id == id; });
    if (it == sounds_.end()) return {};
    int channel = Mix_PlayChannel(-1, (*it)->chunk, loop ? -1 : 0);
    // With no free channel the pool doubles, 16 to 32, 64 and then 128, and the play is tried once
    // more. tokens_ grows with it, since it holds one entry per mixer channel.
    if (channel < 0 && int(tokens_.size()) < kMaxChannels) {
        int more = std::min(kMaxChannels, int(tokens_.size()) * 2);
        Mix_AllocateChannels(more);
        tokens_.resize(size_t(more), 0);
        channel = Mix_PlayChannel(-1, (*it)->chunk, loop ? -1 : 0);
    }
    if (channel < 0 || channel >= int(tokens_.size())) return {};
    Mix_Volume(channel, MixVolume(volume));
    tokens_[size_t(channel)] = nextToken_++;
    return VoiceHandle{channel, tokens_[size_t(channel)]};
}

bool SdlAudio::Owns(VoiceHandle voice) const {
    return voice.channel >= 0 && voice.channel < int(tokens_.size()) && tokens_[size_t(voice.channel)] == voice.token;
}

void SdlAudio::Stop(VoiceHandle voice) {
    if (Owns(voice)) Mix_HaltChannel(voice.channel);
}

void SdlAudio::Pause(VoiceHandle voice) {
    if (Owns(voice)) Mix_Pause(voice.channel);
}

void SdlAudio::Resume(VoiceHandle voice) {
    if (Owns(voice)) Mix_Resume(voice.channel);
}

void SdlAudio::SetVolume(VoiceHandle voice, float volume) {
    if (Owns(voice)) Mix_Volume(voice.channel, MixVolume(volume));
}

// A paused voice still counts as active, since Mix_Playing ignores pausing.
bool SdlAudio::IsActive(VoiceHandle voice) const { return Owns(voice) && Mix_Playing(voice.channel) != 0; }

} // namespace rb::sdl
