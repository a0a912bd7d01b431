// riddlebox: parses the command line and runs the engine with the game's components.
#include <cstdio>
#include <iostream>

#include "app/DemoRegistry.h"
#include "app/Gallery.h"
#include "app/GameRegistry.h"
#include "app/MonkeyRun.h"
#include "platform/run/CommandLine.h"
#include "platform/run/Engine.h"

// Exit codes are 0 after help or version, 2 for a command line that does not parse, and otherwise
// whatever the chosen run returns.
int main(int argc, char** argv) {
    rb::CommandLine commandLine = rb::CommandLine::Parse(argc, argv);
    switch (commandLine.action) {
    case rb::CommandLine::Action::Help:
        std::fputs(rb::CommandLine::HelpText().c_str(), stdout);
        return 0;
    case rb::CommandLine::Action::Version:
        std::puts(rb::CommandLine::VersionText().c_str());
        return 0;
    case rb::CommandLine::Action::Error:
        std::fprintf(stderr, "riddlebox: %s\n", commandLine.error.c_str());
        return 2;
    case rb::CommandLine::Action::Run: break;
    }
    // A gallery directory wins over the monkey flag when both are given, and either one replaces
    // the ordinary run below.
    if (!commandLine.config.galleryDir.empty()) return RunGallery(commandLine.config);
    if (commandLine.config.monkey) return RunMonkey(commandLine.config, std::cout);
    rb::Engine engine(commandLine.config);
    // Both registrations come before Run, as they come before Start in RunMonkey, so the component
    // types are known when scenes load.
    engine.AddRegistration(RegisterDemoComponents);
    engine.AddRegistration(RegisterGameComponents);
    return engine.Run();
}
