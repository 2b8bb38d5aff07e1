// A gem that does nothing but write what the field asks of it into a shared trace.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "play/enemy.h"

namespace play_test {

// Each call the field makes is appended to the shared trace as "name what", so a test can compare
// the order of calls across several probes. Every check answers true, and ring and wipe calls also
// record their numbers cut to int.
class ProbeGem : public Enemy {
public:
    ProbeGem(std::vector<std::string>* trace, std::string name, const ZUV::weak_object<Player>& player,
             const ZUV::weak_object<PublicData>& publicData)
        : Enemy({0, 0, 0}, player, publicData, 1), trace(trace), name(std::move(name)) {
        // The probe starts alive, so the field includes it in its checks from the start.
        state = kAlive;
    }
    // The destructor runs onDestroy, if set, so a test can see when the field lets go of the
    // probe.
    ~ProbeGem() override {
        if (onDestroy) onDestroy();
    }

    void Draw() override {}
    bool Process() override { return true; }
    bool CheckPlayerAttack() override {
        trace->push_back(name + " attack");
        return true;
    }
    bool CheckRing(const PlayPoint& centre, PlayReal radius) override {
        trace->push_back(name + " ring " + std::to_string(static_cast<int>(centre.x.Raw())) + " " +
                         std::to_string(static_cast<int>(radius.Raw())));
        return true;
    }
    void CheckPlayerContact() override { trace->push_back(name + " contact"); }
    void OnColourWipe(PlayReal wipeX, int newMode) override {
        trace->push_back(name + " wipe " + std::to_string(static_cast<int>(wipeX.Raw())) + " to " +
                         std::to_string(newMode));
    }

    // The trace is not owned and must outlive every probe that writes to it.
    std::vector<std::string>* trace;
    std::string name;
    std::function<void()> onDestroy;
};

}  // namespace play_test
