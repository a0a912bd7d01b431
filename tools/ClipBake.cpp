// Writes every named clip into a folder as clip files, for starts that read
// them instead of making them: rb_clip_bake FOLDER
#include "platform/audio/AudioClips.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: rb_clip_bake FOLDER\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(argv[1], ec);
    for (std::string_view name : rb::SynthesizedClipNames()) {
        std::string path = std::string(argv[1]) + "/" + std::string(name) + ".clip";
        if (!rb::WriteClipFile(path, rb::SynthesizeClip(name))) {
            std::fprintf(stderr, "rb_clip_bake: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
