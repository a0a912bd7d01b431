#include "platform/sdl/SdlLibrary.h"

#include <SDL.h>

#include <cstring>
#include <map>
#include <memory>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <SDL_mixer.h>
#endif

namespace rb::sdl {

#ifdef __EMSCRIPTEN__
// A browser build has no shared libraries: SDL2_mixer is linked in, and its
// functions are looked up by name here. SDL2_image is not part of it.
namespace {
struct LinkedFunction {
    const char* name;
    void* address;
};
#define RB_LINKED(f) {#f, reinterpret_cast<void*>(&f)}
const LinkedFunction kMixerFunctions[] = {
    RB_LINKED(Mix_OpenAudioDevice), RB_LINKED(Mix_QuerySpec), RB_LINKED(Mix_CloseAudio),
    RB_LINKED(Mix_AllocateChannels), RB_LINKED(Mix_QuickLoad_RAW), RB_LINKED(Mix_FreeChunk),
    RB_LINKED(Mix_PlayChannel), RB_LINKED(Mix_HaltChannel), RB_LINKED(Mix_Pause),
    RB_LINKED(Mix_Resume), RB_LINKED(Mix_Volume), RB_LINKED(Mix_Playing),
};
#undef RB_LINKED
} // namespace
#endif

SdlLibrary& SdlLibrary::Shared(const std::string& file) {
    // Never destroyed: code running at exit (a static's destructor closing the
    // mixer) may still call into a library.
    static auto* libraries = new std::map<std::string, std::unique_ptr<SdlLibrary>>();
    auto& library = (*libraries)[file];
    if (!library) library.reset(new SdlLibrary(file));
    return *library;
}

SdlLibrary::SdlLibrary(std::string file) : file_(std::move(file)) {
#ifdef __EMSCRIPTEN__
    static int linked;
    if (file_ == kMixerLibrary) handle_ = &linked;
    else openError_ = file_ + " is not part of the browser build";
#else
    // SDL_LoadObject is dlopen on this platform, and brings no extra link dependency.
    handle_ = SDL_LoadObject(file_.c_str());
    if (!handle_) openError_ = "cannot load " + file_ + ": " + SDL_GetError();
#endif
}

void* SdlLibrary::Symbol(const char* name, std::string* error) const {
    if (!handle_) {
        if (error) *error = openError_;
        return nullptr;
    }
#ifdef __EMSCRIPTEN__
    void* symbol = nullptr;
    for (const LinkedFunction& f : kMixerFunctions)
        if (std::strcmp(f.name, name) == 0) symbol = f.address;
#else
    void* symbol = SDL_LoadFunction(handle_, name);
#endif
    if (!symbol && error) *error = file_ + " has no " + name;
    return symbol;
}

} // namespace rb::sdl
