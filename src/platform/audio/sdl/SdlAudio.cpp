/*
 * Implements the audio device on SDL2_mixer, whose functions are looked up at run time into one
 * shared table. Open fills that table, starts SDL audio and the mixer, and sizes the channel list;
 * CreateSound converts clips to 16-bit chunks and Play puts a chunk on a free channel. Each play
 * stamps its channel with a new token, and voice calls act only while the handle's token still
 * matches, so a late Stop cannot silence a newer sound.
 */
#include "sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/SdlLibrary.h"

namespace rb::sdl {

namespace {
constexpr int kFirstChannels = 16;
constexpr int kMaxChannels = 128;

// Maps [0, 1] to the mixer's integer scale of 0 to 128, so 0.5 becomes 64; values outside the
// range are clamped first.
int MixVolume(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// The SDL2_mixer functions we call, taken from the library opened at run time
// (SdlLibrary.h): only a window run that opens the device loads it.
struct Mixer {
    decltype(&Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;

    bool Resolve(SdlLibrary& lib, std::string* error) {
        return lib.Resolve("Mix_OpenAudioDevice", OpenAudioDevice, error) &&
               lib.Resolve("Mix_QuerySpec", QuerySpec, error) &&
               lib.Resolve("Mix_CloseAudio", CloseAudio, error) &&
               lib.Resolve("Mix_AllocateChannels", AllocateChannels, error) &&
               lib.Resolve("Mix_QuickLoad_RAW", QuickLoad_RAW, error) &&
               lib.Resolve("Mix_FreeChunk", FreeChunk, error) &&
               lib.Resolve("Mix_PlayChannel", PlayChannel, error) &&
               lib.Resolve("Mix_HaltChannel", HaltChannel, error) &&
               lib.Resolve("Mix_Pause", Pause, error) &&
               lib.Resolve("Mix_Resume", Resume, error) &&
               lib.Resolve("Mix_Volume", Volume, error) &&
               lib.Resolve("Mix_Playing", Playing, error);
    }
};

// Set once every function resolved; an SdlAudio exists only after that.
const Mixer* mix = nullptr;

bool LoadMixer(std::string* error) {
    // The pointer is set only after a full resolve, so a failed load leaves it null and a later
    // Open tries again.
    if (mix) return true;
    static Mixer mixer;
    if (!mixer.Resolve(SdlLibrary::Shared(kMixerLibrary), error)) return false;
    mix = &mixer;
    return true;
}
} // namespace

// The chunk points into pcm instead of owning a copy, so pcm must neither be resized nor freed
// while the chunk exists.
struct SdlAudio::Sound {
    int id = 0;
    std::vector<int16_t> pcm;  // interleaved, device channel count
    Mix_Chunk* chunk = nullptr;
};

std::unique_ptr<SdlAudio> SdlAudio::Open(int sampleRate, std::string* error) {
    if (!LoadMixer(error)) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    // Ask for 16-bit stereo at our rate; SDL converts if the device differs.
    if (mix->OpenAudioDevice(sampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        // The error text is read before the subsystem is shut down, which could replace it.
        // Mix_GetError is a macro for SDL_GetError and needs no entry in the table.
        if (error) *error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    mix->QuerySpec(&frequency, &format, &channels);
    audio->rate_ = frequency;
    audio->channels_ = channels;
    mix->AllocateChannels(kFirstChannels);
    // Token 0 marks a channel that has not played yet, as issued tokens start at 1.
    audio->tokens_.assign(kFirstChannels, 0);
    return audio;
}

SdlAudio::~SdlAudio() {
    // Order matters: all channels stop, the chunks are freed while their pcm still exists, and the
    // mixer closes before its subsystem.
    mix->HaltChannel(-1);
    for (auto& sound : sounds_) mix->FreeChunk(sound->chunk);
    sounds_.clear();
    mix->CloseAudio();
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
        // Scales to 16 bits, so 1 gives 32767 and 0.5 gives 16384, then repeats the value for each
        // channel: in stereo, sample 3 fills slots 6 and 7.
        auto value = int16_t(std::lround(std::clamp(mono[i], -1.0f, 1.0f) * 32767.0f));
        for (int c = 0; c < channels_; ++c) sound->pcm[i * size_t(channels_) + size_t(c)] = value;
    }
    sound->chunk = mix->QuickLoad_RAW(reinterpret_cast<Uint8*>(sound->pcm.data()),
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
    mix->FreeChunk((*it)->chunk);  // halts every channel still playing it
    sounds_.erase(it);
}

VoiceHandle SdlAudio::Play(int id, bool loop, float volume) {
    auto it = std::find_if(sounds_.begin(), sounds_.end(), [id](auto& s) { return s->id == id; });
    if (it == sounds_.end()) return {};
    // Channel -1 asks for the first free one; a loop count of -1 repeats forever and 0 plays once.
    int channel = mix->PlayChannel(-1, (*it)->chunk, loop ? -1 : 0);
    if (channel < 0 && int(tokens_.size()) < kMaxChannels) {
        // With every channel busy the pool doubles, 16 to 32 to 64 to 128, and tokens_ grows with
        // it. At 128 busy channels the sound is dropped and the caller gets an invalid handle.
        int more = std::min(kMaxChannels, int(tokens_.size()) * 2);
        mix->AllocateChannels(more);
        tokens_.resize(size_t(more), 0);
        channel = mix->PlayChannel(-1, (*it)->chunk, loop ? -1 : 0);
    }
    if (channel < 0 || channel >= int(tokens_.size())) return {};
    // A channel keeps the volume of its previous sound, so it is set on every play.
    mix->Volume(channel, MixVolume(volume));
    tokens_[size_t(channel)] = nextToken_++;
    return VoiceHandle{channel, tokens_[size_t(channel)]};
}

bool SdlAudio::Owns(VoiceHandle voice) const {
    // A finished sound still matches until its channel is reused, which is why IsActive also asks
    // the mixer.
    return voice.channel >= 0 && voice.channel < int(tokens_.size()) && tokens_[size_t(voice.channel)] == voice.token;
}

void SdlAudio::Stop(VoiceHandle voice) {
    if (Owns(voice)) mix->HaltChannel(voice.channel);
}

void SdlAudio::Pause(VoiceHandle voice) {
    if (Owns(voice)) mix->Pause(voice.channel);
}

void SdlAudio::Resume(VoiceHandle voice) {
    if (Owns(voice)) mix->Resume(voice.channel);
}

void SdlAudio::SetVolume(VoiceHandle voice, float volume) {
    if (Owns(voice)) mix->Volume(voice.channel, MixVolume(volume));
}

bool SdlAudio::IsActive(VoiceHandle voice) const { return Owns(voice) && mix->Playing(voice.channel) != 0; }

} // namespace rb::sdl

namespace rb {

std::unique_ptr<AudioDevice> CreateMixerDevice(int sampleRate, std::string* error) {
    return sdl::SdlAudio::Open(sampleRate, error);
}

} // namespace rb
