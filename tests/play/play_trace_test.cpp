// The play's fingerprint by field groups: a field that changes shows in its own group and in no other, the
// order of the registry's lists counts, and what the play does not obey (button 2, the pictures' handles) does
// not; the words that say where two traces part name the first frame and the groups.
#include "play/play_trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "play/break_effect.h"
#include "play/effect.h"
#include "play/green_vorl.h"
#include "tests/play/drev_fixture.h"

namespace {

class PlayTraceTest : public play_test::DrevTest {
protected:
    // A play with a gem of every kind, a laser segment on the green one and an effect of every kind, all of
    // them in the registry's lists; a burst first among the effects.
    void MakeField() {
        drev.reset();
        MakePlay();
        PublicData& field = *data;
        for (int kind = 0; kind < kSpawnKinds; ++kind) {
            field.mode = kind < 2 ? 0 : kind - 1;  // the only mode that lets the kind in
            field.enemyManage->Add(CreateEnemy(drev->player, data, kind));
        }
        field.mode = 0;
        auto& green = dynamic_cast<GreenVorl&>(*field.enemyManage->enemies.back());
        laser = ZUV::shared_object<GreenVorl::Laser>(
            new GreenVorl::Laser(-1, PlayReal(0), PlayReal(16), PlayReal(4), data));
        green.lasers.push_back(laser);
        ObjectRegistry::Instance().AddDraw(laser);
        for (EffectKind kind : {EffectKind::Break, EffectKind::Score, EffectKind::ActiveAttack,
                                EffectKind::PassiveAttack, EffectKind::Laser}) {
            AddNewEffect(data, PlayPoint{320, 240, 0}, kind);
        }
        ObjectRegistry::Instance().Update();  // all join their lists; none was listed to be processed yet
    }

    ZUV::shared_object<GreenVorl::Laser> laser;
};

TEST_F(PlayTraceTest, AFieldShowsInItsOwnGroupAlone) {
    struct Case {
        const char* what;
        std::function<void(Drev&, PublicData&, FrameDraws&)> change;
        std::string difference;
    };
    auto burst = [](PublicData& field) -> BreakEffect& {
        return dynamic_cast<BreakEffect&>(*field.effectManage->effects.front());
    };
    const Case cases[] = {
        {"frames stepped", [](Drev& d, PublicData&, FrameDraws&) { ++d.frame; }, "counters differs"},
        {"the background's drawings", [](Drev& d, PublicData&, FrameDraws&) { ++d.backManage->frameCount; },
         "counters differs"},
        {"a spawn timer", [](Drev& d, PublicData&, FrameDraws&) { --d.spawnTimers[4].counter; },
         "spawn timers differs"},
        {"a level-up flash", [](Drev& d, PublicData&, FrameDraws&) { d.passiveFlash = 3; }, "flashes differs"},
        {"a held direction", [](Drev& d, PublicData&, FrameDraws&) { d.playInput->current ^= play_test::kDown; },
         "input differs"},
        {"button 2, no play key", [](Drev& d, PublicData&, FrameDraws&) { d.playInput->current ^= play_test::kX; }, ""},
        {"the wipe's edge", [](Drev& d, PublicData&, FrameDraws&) { d.backManage->wipeX += 20; }, "background differs"},
        {"the player's move", [](Drev& d, PublicData&, FrameDraws&) { d.player->velocity.y = 4; },
         "player.pos differs"},
        {"the satellites' trail",
         [](Drev& d, PublicData&, FrameDraws&) { d.player->satelliteTrail.push_front(PlayReal(3)); },
         "player.satellites differs"},
        {"the shield", [](Drev& d, PublicData&, FrameDraws&) { d.player->shieldTimer = 10; }, "player differs"},
        {"the score", [](Drev&, PublicData& f, FrameDraws&) { f.score += 1; }, "score differs"},
        {"a mode reset asked for", [](Drev&, PublicData& f, FrameDraws&) { f.modeResetRequest = 1; }, "mode differs"},
        {"a level", [](Drev&, PublicData& f, FrameDraws&) { ++f.passiveLevel; }, "gauges differs"},
        {"the escape chain", [](Drev&, PublicData& f, FrameDraws&) { ++f.escapeChain; }, "chains differs"},
        {"two gems' turns in the process list",
         [](Drev&, PublicData&, FrameDraws&) {
             auto& list = ObjectRegistry::Instance().procList;
             std::swap(list[0], list[1]);
         },
         "registry differs"},
        {"a gem's fade", [](Drev&, PublicData& f, FrameDraws&) { f.enemyManage->enemies.front()->alpha -= 20; },
         "gems differs"},
        {"a laser segment's run", [this](Drev&, PublicData&, FrameDraws&) { laser->travel = laser->travel + 4; },
         "gems differs"},
        {"a burst's place in its animation", [&](Drev&, PublicData& f, FrameDraws&) { ++burst(f).anim.index; },
         "effects differs"},
        {"a burst's pictures", [&](Drev&, PublicData& f, FrameDraws&) { burst(f).anim.frames[0] = 4321; }, ""},
        {"a burst and a laser's flash that trade kinds and nothing else",
         [](Drev&, PublicData& f, FrameDraws&) {
             // Each takes the other's state and place, in its list and in the registry's, so that only
             // their kinds tell the field from the one before.
             auto& effects = f.effectManage->effects;
             auto& broken = dynamic_cast<BreakEffect&>(*effects.front());
             auto& flash = dynamic_cast<LaserEffect&>(*effects.back());
             std::swap(broken.angle, flash.angle);
             std::swap(broken.anim.frames, flash.anim.frames);
             std::swap(effects.front(), effects.back());
             auto swapInList = [&](auto& list) {
                 auto at = [&](const Effect* effect) {
                     return std::find_if(list.begin(), list.end(), [&](const auto& o) { return o.get() == effect; });
                 };
                 std::iter_swap(at(&broken), at(&flash));
             };
             swapInList(ObjectRegistry::Instance().drawList);
             swapInList(ObjectRegistry::Instance().procList);
         },
         "registry differs (and 1 more group: effects)"},
        {"an effect made",
         [this](Drev&, PublicData&, FrameDraws&) {
             AddNewEffect(data, PlayPoint{0, 0, 0}, EffectKind::Score);
         },
         "registry differs (and 1 more group: effects)"},
        {"a gem and an effect made",
         [this](Drev& d, PublicData& f, FrameDraws&) {
             f.enemyManage->Add(CreateEnemy(d.player, data, 0));
             AddNewEffect(data, PlayPoint{0, 0, 0}, EffectKind::Score);
         },
         "registry differs (and 2 more groups: gems, effects)"},
        {"one draw more", [](Drev&, PublicData&, FrameDraws& draws) { draws.Add(2); }, "draws differs"},
        {"the same draws in another order",
         [](Drev&, PublicData&, FrameDraws& draws) {
             draws = FrameDraws{};
             draws.Add(100);
             draws.Add(460);
         },
         "draws differs"},
    };
    for (const Case& c : cases) {
        MakeField();
        FrameDraws draws;
        draws.Add(460);
        draws.Add(100);
        const PlayFingerprint before = FingerprintPlay(*drev, draws);
        c.change(*drev, *data, draws);
        const std::string difference =
            TraceDifference({PlayFingerprint{}, before}, {PlayFingerprint{}, FingerprintPlay(*drev, draws)});
        EXPECT_EQ(difference, c.difference.empty() ? "" : "frame 2: " + c.difference) << c.what;
    }
}

TEST(TraceDifferenceTest, APlayPartsAtItsFirstDifferentFrameOrWhereItsEndIs) {
    PlayFingerprint frame;
    frame[PlayGroup::kScore] = 1;
    const std::vector<PlayFingerprint> three = {frame, frame, frame};
    const std::vector<PlayFingerprint> two = {frame, frame};
    EXPECT_EQ(TraceDifference(three, three), "");
    EXPECT_EQ(TraceDifference(three, two), "frame 3: the play has ended");
    EXPECT_EQ(TraceDifference(two, three), "frame 3: the play goes on past its end");

    // A play that parts at its very first frame, and only there.
    std::vector<PlayFingerprint> firstParts = three;
    firstParts.front()[PlayGroup::kScore] = 2;
    EXPECT_EQ(TraceDifference(three, firstParts), "frame 1: score differs");
}

}  // namespace
