/*
 * Plays clips as voices, on a mixer device when one is open and otherwise silently on a clock.
 * StartVoice records the request and adds a Voice; the device decides when an audible voice ends,
 * while Update counts silent ones down, and Reap removes the finished ones before a query answers.
 * All of this lives in one Engine without a lock, so the Audio functions have to be called from
 * one thread. ClipWorker is the exception: its thread makes the named clips in advance and hands
 * them over under its own mutex, through Take.
 */
#include "platform/audio/Audio.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/scene/Log.h"
#include "platform/scene/Time.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

namespace rb {
namespace {

constexpr size_t kHistoryLimit = 4096;  // oldest records go first; WasPlayed remembers all
// A soft limit: reaching it triggers a clean-up, but sounds in use and clips at normal pitch stay,
// so the map can grow beyond it.
constexpr size_t kPitchCacheLimit = 64;
constexpr int kPitchUnity = 100;       // pitch in hundredths

// One sound in progress. A valid handle means the device plays it; without one the voice is silent
// and lasts as long as remaining says. Both kinds answer the same queries, so game code behaves
// alike with and without a device.
struct Voice {
    uint64_t id = 0;
    int playerId = 0;
    const AudioClip* clip = nullptr;
    bool loop = false;
    bool paused = false;
    float scale = 1.0f;        // one-shot volume scale, times the player's volume
    float volume = 1.0f;       // what it plays at
    int pitchKey = 100;        // its pitch, in hundredths
    double remaining = 0.0;    // silent voices: seconds left (loops never run out)
    int sound = 0;             // device sound it plays
    VoiceHandle handle;   // device voices
};

// State shared by all Audio functions. Clips, history and played names outlive Shutdown, while
// voices and device sounds do not. Clips sit behind unique_ptr so that the pointers given out stay
// valid as the map grows.
struct Engine {
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
    std::unique_ptr<AudioDevice> device;
    std::map<std::pair<const AudioClip*, int>, int> sounds;  // (clip, pitch) -> device sound
    std::vector<Voice> voices;
    std::deque<PlayRecord> history;
    std::set<std::string, std::less<>> played;
    uint64_t nextVoice = 1;
    bool prepareClips = false;  // Init was called: the first sound source starts the clip worker
    bool deviceWaiting = false;  // InitLater: the device opens at OpenDevice
};

// Never destroyed: players in static storage may still stop their sounds at exit.
Engine& E() {
    static Engine* engine = new Engine();
    return *engine;
}

// A named clip from the build's clip files when they are there and sound, else
// made from its synthesis.
std::unique_ptr<AudioClip> MakeNamedClip(std::string_view name) {
    auto clip = std::make_unique<AudioClip>();
#ifdef RB_CLIP_DIR
    // A file that reads well but has another sample rate is passed over too, and the synthesis
    // below then overwrites whatever was read.
    if (ReadClipFile(std::string(RB_CLIP_DIR) + "/" + std::string(name) + ".clip", name, *clip) &&
        clip->sampleRate == kClipSampleRate)
        return clip;
#endif
    *clip = SynthesizeClip(name);
    return clip;
}

// Makes every named clip once, off the main thread, from the first Init on:
// the music first (the longest, and the first a scene plays), then the rest.
// A clip asked for while the worker makes it is waited for; one it has not
// begun is made by the asker. Without threads every clip is made on request.
// Never destroyed: the worker may still run at exit.
class ClipWorker {
public:
    ClipWorker() {
        for (std::string_view name : SynthesizedClipNames()) slots_.push_back({name});
        // Work takes the first waiting slot, so moving the music to the front makes it first; the
        // stable partition keeps the others in their order.
        std::stable_partition(slots_.begin(), slots_.end(), [](const Slot& s) { return s.name == "music"; });
    }

    // Tells whether Start has run, which is also true if creating the thread failed.
    bool Started() {
        std::lock_guard lock(mutex_);
        return started_;
    }

    void Start() {
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
        std::lock_guard lock(mutex_);
        if (started_) return;
        // Set before the thread is created, so a failure is not tried again. The slots then stay
        // Waiting, and Take makes each clip on the caller's thread.
        started_ = true;
        try {
            // Start still holds the mutex here, so Work blocks on its first lock until Start
            // returns.
            std::thread([this] { Work(); }).detach();
        } catch (const std::system_error&) {
            Log::Error("audio", "[clips] no worker thread; clips are made when first played");
        }
#endif
    }

    // Hands over a clip and gives up the slot's copy. A ready clip is moved out at once, one in
    // the making is waited for, and one not begun is made right here. A second Take of the same
    // name makes the clip anew, so the caller should keep what it gets, as FindClip does.
    std::unique_ptr<AudioClip> Take(std::string_view name) {
        std::unique_lock lock(mutex_);
        auto it = std::find_if(slots_.begin(), slots_.end(), [&](const Slot& s) { return s.name == name; });
        if (it == slots_.end() || it->state == State::Taken || it->state == State::Waiting) {
            // Marking a waiting slot as Taken while the lock is held stops the worker from making
            // the same clip as well.
            if (it != slots_.end()) it->state = State::Taken;
            // Making a clip happens without the lock, so the worker can go on publishing its own
            // clips meanwhile.
            lock.unlock();
            return MakeNamedClip(name);
        }
        ready_.wait(lock, [&] { return it->state == State::Ready; });
        it->state = State::Taken;
        return std::move(it->clip);
    }

private:
    enum class State { Waiting, Making, Ready, Taken };
    struct Slot {
        std::string_view name;
        State state = State::Waiting;
        std::unique_ptr<AudioClip> clip;
    };

    // Runs on the worker thread until no slot is Waiting, then ends. A slot in state Making
    // belongs to this thread, which is why its name can be read after unlocking.
    void Work() {
        std::unique_lock lock(mutex_);
        while (true) {
            auto it = std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.state == State::Waiting; });
            if (it == slots_.end()) return;
            it->state = State::Making;
            lock.unlock();
            std::unique_ptr<AudioClip> clip = MakeNamedClip(it->name);
            // The clip and its state change under one lock, so a Take that wakes up and sees Ready
            // also finds the clip.
            lock.lock();
            it->clip = std::move(clip);
            it->state = State::Ready;
            ready_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<Slot> slots_;  // fixed once made: the worker holds iterators into it
    bool started_ = false;
};

ClipWorker& Worker() {
    static ClipWorker* worker = new ClipWorker();
    return *worker;
}

bool IsSynthesizedName(std::string_view name) {
    const auto& names = SynthesizedClipNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Registered clips, and the named ones, from the clip worker on first use.
const AudioClip* FindClip(std::string_view name) {
    Engine& e = E();
    auto it = e.clips.find(name);
    if (it != e.clips.end()) return it->second.get();
    if (!IsSynthesizedName(name)) return nullptr;
    // The caller may block here while the clip is finished or made. It is then kept in the
    // engine's map, so later lookups return the same pointer.
    std::unique_ptr<AudioClip> clip = Worker().Take(name);
    const AudioClip* pointer = clip.get();
    e.clips.emplace(std::string(name), std::move(clip));
    return pointer;
}

// Compares addresses as well as names, so a caller's own copy of a registered clip does not count.
// The clip must not be null.
bool IsRegistered(const AudioClip* clip) {
    auto it = E().clips.find(clip->name);
    return it != E().clips.end() && it->second.get() == clip;
}

float Clamp01(float v) { return v >= 0.0f ? std::min(v, 1.0f) : 0.0f; }  // NaN -> 0

// A silent one-shot lives while it has time left. Update does not count down paused voices, so a
// pause does not use that time up.
bool VoiceAlive(const Voice& voice) {
    if (voice.handle.Valid()) return E().device && E().device->IsActive(voice.handle);
    return voice.loop || voice.remaining > 0.0;
}

// Device voices end on their own between calls, so functions that report on voices or start one
// call this first.
void Reap() {
    std::erase_if(E().voices, [](const Voice& v) { return !VoiceAlive(v); });
}

// Forgets pitched copies no sound is using, once there are too many of them.
void TrimPitchCache() {
    Engine& e = E();
    if (e.sounds.size() < kPitchCacheLimit) return;
    // Destroying a sound that a voice still plays has to be avoided, so the ids in use are
    // collected first. StartVoice reaps beforehand, which keeps finished voices from holding on to
    // their sounds.
    std::set<int> inUse;
    for (const Voice& v : e.voices) inUse.insert(v.sound);
    for (auto it = e.sounds.begin(); it != e.sounds.end();) {
        if (it->first.second != kPitchUnity && !inUse.count(it->second)) {
            e.device->DestroySound(it->second);
            it = e.sounds.erase(it);
        } else {
            ++it;
        }
    }
}

// The device sound for a clip at a pitch, made on first use.
int DeviceSound(const AudioClip* clip, int pitchKey) {
    Engine& e = E();
    auto key = std::make_pair(clip, pitchKey);
    auto it = e.sounds.find(key);
    if (it != e.sounds.end()) return it->second;
    TrimPitchCache();
    // Needs an open device. Pitch is applied by resampling the whole clip, so each pitch of a clip
    // is a separate device sound, while normal pitch uses the samples unchanged.
    int id = pitchKey == kPitchUnity ? e.device->CreateSound(clip->samples)
                                     : e.device->CreateSound(ResampleClip(*clip, pitchKey / 100.0f).samples);
    // A failure is not stored in the map, so the next play of this clip tries again.
    if (id == 0) {
        Log::Error("audio", "[" + clip->name + "] could not make a mixer chunk; playing it silently");
        return 0;
    }
    e.sounds.emplace(key, id);
    return id;
}

// Calls f for each voice of one player. Since this walks the vector itself, f must not add or
// erase voices; StopPlayer therefore erases after the loop.
template <typename F>
void ForPlayer(int playerId, F&& f) {
    for (Voice& v : E().voices) {
        if (v.playerId == playerId) f(v);
    }
}

} // namespace

// ---------------------------------------------------------------- device

namespace {
bool OpenMixer();
} // namespace

void Audio::Init(bool headless) {
    // Starting from a clean state lets Init be called again, for instance to switch between
    // headless and audible.
    Shutdown();
    E().prepareClips = true;
    if (headless) {
        Log::Debug("audio", "[init] silent mixer (headless)");
        return;
    }
    OpenMixer();
}

void Audio::InitLater() {
    Shutdown();
    E().prepareClips = true;
    // Until OpenDevice runs there is no device, so voices started in between are silent and follow
    // Update's clock.
    E().deviceWaiting = true;
}

bool Audio::DeviceWaiting() { return E().deviceWaiting; }

void Audio::OpenDevice() {
    Engine& e = E();
    if (!e.deviceWaiting) return;
    // Cleared before the attempt, so if the mixer fails to open, later calls return at once and
    // the sounds stay silent.
    e.deviceWaiting = false;
    Reap();
    if (!OpenMixer()) return;
    // The loops that play on (the music) go on the device as they are, paused or not.
    for (Voice& v : e.voices) {
        // One-shots already under way are not moved to the device; they stay silent and run out
        // through Update.
        if (!v.loop) continue;
        // A loop whose sound cannot be made keeps its invalid handle and carries on as a silent
        // voice.
        v.sound = DeviceSound(v.clip, v.pitchKey);
        if (v.sound == 0) continue;
        v.handle = e.device->Play(v.sound, true, v.volume);
        if (v.handle.Valid() && v.paused) e.device->Pause(v.handle);
    }
}

namespace {
// On failure the device pointer stays null, which is what the rest of the code tests to play
// silently, so callers need no fallback of their own.
bool OpenMixer() {
    std::string error;
    E().device = CreateMixerDevice(kClipSampleRate, &error);
    if (!E().device) {
        Log::Error("audio", "[init] no audio device (" + error + "); sounds play silently");
        return false;
    }
    Log::Debug("audio", "[init] mixer open on \"" + E().device->DriverName() + "\" at " +
                            std::to_string(E().device->SampleRate()) + " Hz");
    return true;
}
} // namespace

void Audio::Shutdown() {
    Engine& e = E();
    e.deviceWaiting = false;
    // Voices and sounds go before the device because their handles and ids mean nothing without
    // it. The voice counter is not reset, so an id from before a shutdown cannot match a later
    // voice.
    e.voices.clear();
    e.sounds.clear();
    e.device.reset();  // frees every chunk and closes the mixer
}

// Also true between InitLater and OpenDevice, when a device is still to come.
bool Audio::IsSilent() { return !E().device; }

void Audio::PrepareClips() {
    if (E().prepareClips) Worker().Start();
}

void Audio::Update(double seconds) {
    Engine& e = E();
    // A negative, NaN or infinite step counts as zero, so a bad frame time can neither lengthen a
    // silent voice nor end it early.
    double dt = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
    for (Voice& v : e.voices) {
        if (!v.handle.Valid() && !v.paused && !v.loop) v.remaining -= dt;
    }
    Reap();
}

// ---------------------------------------------------------------- clips

const AudioClip* Audio::Clip(std::string_view name) { return FindClip(name); }

// Makes the music in slices on the calling thread, for use when no worker was started. False means
// call again; true means the clip is in the map or has been left to the worker. The half-made clip
// is kept in a static between calls.
bool Audio::PrepareMusicFor(std::chrono::microseconds budget) {
    static std::unique_ptr<ClipInSteps> making;
    Engine& e = E();
    if (e.clips.count("music")) {
        // The music may have been requested through FindClip in the meantime, and then the partial
        // work is dropped.
        making.reset();
        return true;
    }
    if (Worker().Started()) return true;
    const auto start = std::chrono::steady_clock::now();
    if (!making) making = std::make_unique<ClipInSteps>("music");
    bool done = false;
    // Step comes before the clock test, so each call advances by at least one step, even with a
    // zero budget. A long step can overrun the budget.
    while (!(done = making->Step()) && std::chrono::steady_clock::now() - start < budget) {
    }
    if (!done) return false;
    e.clips.emplace("music", std::make_unique<AudioClip>(making->Take()));
    making.reset();
    return true;
}

const AudioClip* Audio::RegisterClip(AudioClip clip) {
    if (clip.name.empty() || clip.samples.empty() || clip.sampleRate <= 0) {
        Log::Error("audio", "[" + clip.name + "] refused: a clip needs a name, a rate and samples");
        return nullptr;
    }
    // Built-in names are reserved even before their clip is made; otherwise a registered clip
    // could take the place of one that FindClip would create later.
    if (E().clips.count(clip.name) || IsSynthesizedName(clip.name)) {
        Log::Error("audio", "[" + clip.name + "] refused: the name is taken");
        return nullptr;
    }
    // Brings samples into the range -1 to 1: 1.5 becomes 1, and NaN or infinity becomes 0.
    for (float& s : clip.samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    // Copied first, because the move on the next line empties the clip that holds the name.
    std::string name = clip.name;
    auto stored = std::make_unique<AudioClip>(std::move(clip));
    const AudioClip* pointer = stored.get();
    E().clips.emplace(std::move(name), std::move(stored));
    return pointer;
}

std::vector<std::string> Audio::ClipNames() {
    // The set sorts the names and removes duplicates, since a built-in clip already made appears
    // in both sources.
    std::set<std::string> names;
    for (std::string_view name : SynthesizedClipNames()) names.emplace(name);
    for (auto& [name, clip] : E().clips) names.insert(name);
    return {names.begin(), names.end()};
}

// ---------------------------------------------------------------- history

std::vector<PlayRecord> Audio::History() { return {E().history.begin(), E().history.end()}; }

bool Audio::WasPlayed(std::string_view clipName) { return E().played.count(clipName) > 0; }

void Audio::ClearHistory() {
    E().history.clear();
    E().played.clear();
}

bool Audio::IsLooping(std::string_view clipName) {
    Reap();
    return std::any_of(E().voices.begin(), E().voices.end(),
                       [&](const Voice& v) { return v.loop && !v.paused && v.clip->name == clipName; });
}

bool Audio::IsClipPlaying(std::string_view clipName) {
    Reap();
    return std::any_of(E().voices.begin(), E().voices.end(),
                       [&](const Voice& v) { return !v.paused && v.clip->name == clipName; });
}

// Counts paused and silent voices too, unlike the playing and looping queries above, which skip
// paused ones.
int Audio::ActiveVoiceCount() {
    Reap();
    return int(E().voices.size());
}

// ---------------------------------------------------------------- voices

uint64_t Audio::StartVoice(const PlayRequest& request) {
    Engine& e = E();
    const AudioPlayer& player = *request.player;
    if (!IsRegistered(request.clip)) {
        Log::Error("audio", "[" + player.Name() + "] clip \"" + request.clip->name +
                                "\" is not one of Audio's clips; not played");
        return 0;
    }
    Reap();
    float pitch = std::clamp(std::isfinite(request.pitch) ? request.pitch : 1.0f, 0.1f, 4.0f);
    // Pitch is rounded to hundredths, which limits the number of device sounds: 1.004 becomes 100
    // and shares the normal sound. The clamp above keeps the key between 10 and 400, so the
    // division by it below is fine.
    int pitchKey = int(std::lround(pitch * 100.0f));
    float volume = Clamp01(player.Volume() * request.volume);

    PlayRecord record;
    record.clip = request.clip->name;
    record.player = player.Name();
    record.playerId = player.Id();
    record.frame = Time::FrameCount();
    record.time = Time::UnscaledNow();
    record.loop = request.loop;
    record.oneShot = request.oneShot;
    record.volume = volume;
    record.pitch = pitchKey / 100.0f;
    // The history notes the request before the device is involved, so a play counts as played even
    // if it turns out silent. Only an unregistered clip, refused above, leaves no record.
    e.history.push_back(std::move(record));
    if (e.history.size() > kHistoryLimit) e.history.pop_front();
    e.played.insert(request.clip->name);

    Voice voice;
    voice.id = e.nextVoice++;
    voice.playerId = player.Id();
    voice.clip = request.clip;
    voice.loop = request.loop;
    // Kept apart from the resulting volume so that SetPlayerVolume can later work out a one-shot's
    // loudness anew.
    voice.scale = request.oneShot ? std::max(0.0f, request.volume) : 1.0f;
    // Higher pitch means shorter play: a 2 s clip at pitch key 200 lasts 1 s, and at 50 it lasts 4
    // s.
    voice.remaining = request.clip->Duration() * 100.0 / pitchKey;
    voice.volume = volume;
    voice.pitchKey = pitchKey;
    if (e.device) {
        int sound = DeviceSound(request.clip, pitchKey);
        if (sound != 0) {
            voice.sound = sound;
            voice.handle = e.device->Play(sound, request.loop, volume);
            // The voice is kept with its invalid handle, so it still counts as playing until its
            // time runs out.
            if (!voice.handle.Valid()) {
                Log::Error("audio", "[" + player.Name() + "] no free mixer channel for \"" + request.clip->name +
                                        "\"; playing it silently");
            }
        }
    }
    e.voices.push_back(voice);
    return voice.id;
}

// An id that has already ended or was never given out, such as 0 from a refused start, is ignored.
void Audio::StopVoice(uint64_t id) {
    Engine& e = E();
    auto it = std::find_if(e.voices.begin(), e.voices.end(), [id](const Voice& v) { return v.id == id; });
    if (it == e.voices.end()) return;
    if (it->handle.Valid() && e.device) e.device->Stop(it->handle);
    e.voices.erase(it);
}

void Audio::StopPlayer(int playerId) {
    Engine& e = E();
    ForPlayer(playerId, [&](Voice& v) {
        if (v.handle.Valid() && e.device) e.device->Stop(v.handle);
    });
    std::erase_if(e.voices, [playerId](const Voice& v) { return v.playerId == playerId; });
}

void Audio::PausePlayer(int playerId, bool paused) {
    Engine& e = E();
    ForPlayer(playerId, [&](Voice& v) {
        // Voices already in the wanted state are skipped, so the device gets no repeated pause or
        // resume.
        if (v.paused == paused) return;
        v.paused = paused;
        if (v.handle.Valid() && e.device) {
            if (paused) {
                e.device->Pause(v.handle);
            } else {
                e.device->Resume(v.handle);
            }
        }
    });
}

void Audio::SetPlayerVolume(int playerId, float volume) {
    Engine& e = E();
    ForPlayer(playerId, [&](Voice& v) {
        // A one-shot started at half volume has scale 0.5, so setting its player to 0.8 gives 0.4.
        // The stored volume is updated for silent voices too, and OpenDevice uses it for loops.
        v.volume = Clamp01(volume * v.scale);
        if (v.handle.Valid() && e.device) e.device->SetVolume(v.handle, v.volume);
    });
}

bool Audio::IsPlayerPlaying(int playerId) {
    Reap();
    return std::any_of(E().voices.begin(), E().voices.end(),
                       [playerId](const Voice& v) { return v.playerId == playerId && !v.paused; });
}

} // namespace rb
