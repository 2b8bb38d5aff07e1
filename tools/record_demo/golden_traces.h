// The golden traces: the fingerprint of every frame of the three demos, played the way the game plays them,
// and of the recorded play, a live play of the automatic player that reaches every mode, levels up both
// gauges at once, has its mode reset by a laser, is paused, and dies into the game over; its replay file lies
// beside its trace. Recording
// and playback share the order of a frame, so only traces kept from before a change show that it changed
// it; they are made anew for a change that is meant.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "tools/record_demo/demo_theme.h"
#include "tools/record_demo/traced_play.h"

// The recorded play's files in the traces' folder: play.rep and play.trace.
constexpr char kRecordedPlayReplay[] = "play.rep";
constexpr char kRecordedPlayTrace[] = "play.trace";
// The recorded play is paused after this frame's step.
constexpr int kRecordedPlayPauseAfter = 300;

// A demo's trace file in the traces' folder: <key>.trace.
std::string DemoTraceName(const DemoSpec& spec);

// What a live recorded play lacks: empty when it reached every mode, levelled up both gauges at once, had
// mode 3 reset by a laser in a frame where a spawn fell due, was paused, and died into the game over, which
// handed over to name entry.
std::string RecordedPlayShortfall(const TracedPlay& play);

// Traces each demo of demoFolder and records the recorded play anew (its wall clock tried from a fixed
// second on until its play serves, and its playback checked against it), writing all into traceFolder and
// telling progress on stdout. False when a demo does not play to its end or no clock served.
bool MakeGoldenTraces(const std::filesystem::path& demoFolder, const std::filesystem::path& traceFolder);
