/*
 * Records a play frame by frame. The constructor hooks the replay generator so each draw's maximum
 * lands in draws_. Each Frame call folds those draws and the play's state into one fingerprint,
 * then empties draws_ for the next frame. TraceDifference compares two such recordings.
 */
#include "play/play_trace.h"

#include <algorithm>

#include "play/replay_random.h"

PlayTrace::PlayTrace() {
    // The lambda holds this, so the watch must end before the object dies; the destructor ends it.
    SetReplayRandomTrace([this](int max) { draws_.Add(max); });
}

PlayTrace::~PlayTrace() { SetReplayRandomTrace({}); }

void PlayTrace::Frame(const Drev& drev) {
    frames_.push_back(FingerprintPlay(drev, draws_));
    draws_ = FrameDraws{};
}

std::string TraceDifference(const std::vector<PlayFingerprint>& expected, const std::vector<PlayFingerprint>& actual) {
    const size_t common = std::min(expected.size(), actual.size());
    for (size_t f = 0; f < common; ++f) {
        if (expected[f] == actual[f]) continue;
        std::vector<const char*> differing;
        for (int g = 0; g < kPlayGroups; ++g) {
            const auto group = static_cast<PlayGroup>(g);
            if (expected[f][group] != actual[f][group]) differing.push_back(PlayGroupName(group));
        }
        // f + 1 because frames are reported counted from 1.
        std::string text = "frame " + std::to_string(f + 1) + ": " + differing[0] + " differs";
        if (const size_t more = differing.size() - 1; more > 0) {
            text += " (and " + std::to_string(more) + (more > 1 ? " more groups:" : " more group:");
            for (size_t i = 1; i < differing.size(); ++i) text += std::string(i > 1 ? ", " : " ") + differing[i];
            text += ")";
        }
        return text;
    }
    // Frames that agree and have equal counts mean the traces match.
    if (expected.size() == actual.size()) return "";
    // Example: expected has 2105 fingerprints and actual 2101, so common is 2101 and the text
    // names frame 2102, the first one the shorter trace lacks.
    return "frame " + std::to_string(common + 1) +
           (actual.size() < expected.size() ? ": the play has ended" : ": the play goes on past its end");
}
