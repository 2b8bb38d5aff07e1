// The entry point of build/vorla: reads the command line, puts the platform in place and runs the game.
#include <cstdio>
#include <string>

#include "archive/archive_file_system.h"
#include "scenes/start/command_line.h"
#include "scenes/start/game_main.h"
#include "scenes/start/platform_setup.h"

int main(int argc, char** argv) {
    CommandLine options;
    std::string error;
    if (!ParseCommandLine(argc, argv, &options, &error)) {
        std::fprintf(stderr, "vorla: %s\nTry 'vorla --help'.\n", error.c_str());
        return kExitBadCommandLine;
    }
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }

    PlatformSetup platform;
    if (!platform.Install(options, &error)) {
        std::fprintf(stderr, "vorla: %s\n", error.c_str());
        return kExitBadCommandLine;
    }
    InstallArchiveFileSystem();

    int code = RunCatchingErrors(GameMain);
    if (code == 0 && platform.DumpFailed()) code = kExitFrameDumpFailed;
    return code;
}
