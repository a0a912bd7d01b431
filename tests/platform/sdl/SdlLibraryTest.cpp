/*
 * Libraries are opened by file name at run time, and functions are then looked up in them through
 * typed pointers. The tests cover a file that does not exist, the real mixer, and the game binary,
 * whose start-up library list must leave the add-ons out.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_mixer.h>

#include <cstdio>
#include <string>

#include "sdl/SdlLibrary.h"

using namespace rb;

TEST(SdlLibraryTest, AMissingLibraryIsRememberedAndEveryLookUpNamesIt) {
    const std::string file = "libriddlebox-no-such-library.so.0";
    sdl::SdlLibrary& library = sdl::SdlLibrary::Shared(file);
    EXPECT_FALSE(library.Loaded());
    EXPECT_EQ(&sdl::SdlLibrary::Shared(file), &library) << "one instance per file, not reopened";

    // decltype takes the pointer type from the header without evaluating the name, so this line
    // needs no link to the mixer.
    decltype(&Mix_Linked_Version) version = nullptr;
    std::string error;
    EXPECT_FALSE(library.Resolve("Mix_Linked_Version", version, &error));
    EXPECT_EQ(version, nullptr);
    // rfind from position 0 tests for a prefix; the loader's own text after it is left open.
    EXPECT_EQ(error.rfind("cannot load " + file + ": ", 0), 0u) << error;
}

TEST(SdlLibraryTest, TheMixerResolvesItsFunctionsAndRefusesUnknownOnes) {
    sdl::SdlLibrary& mixer = sdl::SdlLibrary::Shared(sdl::kMixerLibrary);
    ASSERT_TRUE(mixer.Loaded());
    std::string error;
    decltype(&Mix_Linked_Version) version = nullptr;
    ASSERT_TRUE(mixer.Resolve("Mix_Linked_Version", version, &error)) << error;
    EXPECT_EQ(version()->major, SDL_MIXER_MAJOR_VERSION) << "the library matches the header we compile against";

    // The pointer still holds the function found above, so the null below shows that a failed
    // look-up clears it.
    EXPECT_FALSE(mixer.Resolve("Mix_NoSuchFunction", version, &error));
    EXPECT_EQ(version, nullptr);
    EXPECT_NE(error.find(std::string(sdl::kMixerLibrary) + " has no Mix_NoSuchFunction"), std::string::npos) << error;
}

TEST(SdlLibraryTest, TheGameStartsWithoutLoadingTheAddOns) {
    // What the dynamic loader maps before main(); the add-ons' dependency trees
    // would otherwise cost every run, headless ones included, their load time.
    FILE* pipe = popen("LD_TRACE_LOADED_OBJECTS=1 '" RB_BINARY "'", "r");
    ASSERT_NE(pipe, nullptr);
    std::string loaded;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) loaded += buffer;
    ASSERT_EQ(pclose(pipe), 0);
    // Empty output would pass both checks below, so a library that must be there is looked for
    // first.
    ASSERT_NE(loaded.find("libSDL2-2.0.so.0"), std::string::npos) << loaded;
    EXPECT_EQ(loaded.find("libSDL2_mixer"), std::string::npos) << loaded;
    EXPECT_EQ(loaded.find("libSDL2_image"), std::string::npos) << loaded;
}
