// Puts the platform in place as the command line asks, for the length of one run: the backend (headless
// with its scripted input, or the SDL window), the start-up question's answer, the seed in place of the
// clock's seconds, and the frame dumps.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "scenes/start/command_line.h"

class PlatformSetup {
public:
    PlatformSetup() = default;
    PlatformSetup(const PlatformSetup&) = delete;
    PlatformSetup& operator=(const PlatformSetup&) = delete;
    // Names the frames chosen for dumping that the run never reached, in one line on standard error and in
    // the log (when the run did not already close it at its Exit), then closes whatever the run left open
    // (window, audio device, log), gives the clock's seconds back and takes the backend away.
    ~PlatformSetup();

    // False with a message when a file or folder named on the command line cannot be used.
    bool Install(const CommandLine& options, std::string* error);

    // True once a frame chosen for dumping could not be written.
    bool DumpFailed() const { return *dumpFailed_; }

private:
    void NameUnreachedDumps() const;

    FrameList dumpAt_;  // the frames chosen for dumping, once the dumps are set up
    std::shared_ptr<bool> dumpFailed_ = std::make_shared<bool>(false);
};

// Runs the game; an exception that escapes it is written to stderr and the log, the kit is shut down and
// kExitUncaughtError is given.
int RunCatchingErrors(int (*game)());

// The earlier of two frames to close the window after, -1 standing for never.
int64_t EarlierClose(int64_t a, int64_t b);
