#include "platform/sdl/SdlLibrary.h"

#include <SDL.h>

#include <map>
#include <memory>
#include <utility>

namespace rb::sdl {

SdlLibrary& SdlLibrary::Shared(const std::string& file) {
    // Never destroyed: code running at exit (a static's destructor closing the
    // mixer) may still call into a library.
    static auto* libraries = new std::map<std::string, std::unique_ptr<SdlLibrary>>();
    auto& library = (*libraries)[file];
    if (!library) library.reset(new SdlLibrary(file));
    return *library;
}

SdlLibrary::SdlLibrary(std::string file) : file_(std::move(file)) {
    // SDL_LoadObject is dlopen on this platform, and brings no extra link dependency.
    handle_ = SDL_LoadObject(file_.c_str());
    if (!handle_) openError_ = "cannot load " + file_ + ": " + SDL_GetError();
}

void* SdlLibrary::Symbol(const char* name, std::string* error) const {
    if (!handle_) {
        if (error) *error = openError_;
        return nullptr;
    }
    void* symbol = SDL_LoadFunction(handle_, name);
    if (!symbol && error) *error = file_ + " has no " + name;
    return symbol;
}

} // namespace rb::sdl
