#pragma once
// An SDL add-on opened at run time rather than linked. SDL2_mixer and
// SDL2_image bring dozens of shared libraries behind them (codecs, a synth,
// sound servers) that the dynamic loader would otherwise map and relocate at
// every start, headless runs included, which need neither. Their headers still
// give the function types; the library is opened the first time a run asks for
// it and stays loaded until the process exits (nothing is ever unloaded, so a
// function pointer taken from it never dangles). Main thread only.
#include <string>

namespace rb::sdl {

inline constexpr char kMixerLibrary[] = "libSDL2_mixer-2.0.so.0";
inline constexpr char kImageLibrary[] = "libSDL2_image-2.0.so.0";

class SdlLibrary {
public:
    // The process's one instance for `file`, opened on the first call; a
    // failed open is remembered, not retried.
    static SdlLibrary& Shared(const std::string& file);

    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;

    bool Loaded() const { return handle_ != nullptr; }
    const std::string& File() const { return file_; }

    // Points `function` at the library's function `name` (its type comes from
    // the add-on's header, e.g. decltype(&IMG_SavePNG)). False, with `function`
    // null and *error naming the library and what is missing, when the
    // library could not be opened or lacks the function.
    template <typename F>
    bool Resolve(const char* name, F*& function, std::string* error) {
        function = reinterpret_cast<F*>(Symbol(name, error));
        return function != nullptr;
    }

private:
    explicit SdlLibrary(std::string file);
    void* Symbol(const char* name, std::string* error) const;

    std::string file_;
    void* handle_ = nullptr;
    std::string openError_;
};

} // namespace rb::sdl
