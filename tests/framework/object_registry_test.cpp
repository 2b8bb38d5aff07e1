#include "framework/object_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "framework/layer_registries.h"
#include "framework/obj_base.h"

using ZUV::shared_object;

namespace {

// A field object that writes its name into a shared trace when drawn, processed or destroyed.
struct Piece : ZUV::GeneralObj {
    Piece(std::vector<std::string>* trace, std::string name, int drawLayer, int procLayer)
        : GeneralObj(drawLayer, procLayer), trace(trace), name(std::move(name)) {}
    ~Piece() override { trace->push_back("~" + name); }
    void Draw() override { trace->push_back("draw " + name); }
    bool Process() override {
        trace->push_back("process " + name);
        ++processed;
        if (onProcess) onProcess();
        return processed < lifetime;
    }
    std::vector<std::string>* trace;
    std::string name;
    int processed = 0;
    int lifetime = 1000;
    std::function<void()> onProcess;
};

class ObjectRegistryTest : public testing::Test {
protected:
    ObjectRegistryTest() { registry.Clear(); }
    ~ObjectRegistryTest() override { registry.Clear(); }

    shared_object<Piece> Make(const std::string& name, int drawLayer, int procLayer) {
        return shared_object<Piece>(new Piece(&trace, name, drawLayer, procLayer));
    }

    std::vector<std::string> DrawOrder() const {
        std::vector<std::string> names;
        for (const auto& entry : registry.drawList) names.push_back(dynamic_cast<Piece&>(*entry).name);
        return names;
    }
    std::vector<std::string> ProcOrder() const {
        std::vector<std::string> names;
        for (const auto& entry : registry.procList) names.push_back(dynamic_cast<Piece&>(*entry).name);
        return names;
    }
    // One play frame as the play scene runs it: the draw list drawn, then the update.
    void Frame() {
        for (const auto& entry : registry.drawList) entry->Draw();
        registry.Update();
    }

    ObjectRegistry& registry = ObjectRegistry::Instance();
    std::vector<std::string> trace;
};

TEST_F(ObjectRegistryTest, ListsAreStableByLayerOnEachSide) {
    struct Added {
        const char* name;
        int drawLayer;
        int procLayer;
    };
    // Gems draw on several layers but all process on layer 1; effects process on layer 2.
    const std::vector<Added> adds = {
        {"yellow", 3, 1}, {"flash", 10, 2}, {"clear1", 1, 1}, {"ring", 0, 2}, {"clear2", 1, 1}, {"red", 2, 1},
    };
    std::vector<shared_object<Piece>> owners;
    for (const Added& a : adds) {
        owners.push_back(Make(a.name, a.drawLayer, a.procLayer));
        registry.Add(owners.back());
    }
    EXPECT_TRUE(registry.drawList.empty());
    registry.Update();
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"ring", "clear1", "clear2", "red", "yellow", "flash"}));
    EXPECT_EQ(ProcOrder(), (std::vector<std::string>{"yellow", "clear1", "clear2", "red", "flash", "ring"}));

    // A later lower layer sorts ahead; one more of a layer goes behind that layer's earlier ones.
    owners.push_back(Make("clear3", 1, 1));
    registry.Add(owners.back());
    registry.Update();
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"ring", "clear1", "clear2", "clear3", "red", "yellow", "flash"}));
    EXPECT_EQ(ProcOrder(), (std::vector<std::string>{"yellow", "clear1", "clear2", "red", "clear3", "flash", "ring"}));

    // Removal in the middle keeps the rest in order; an update with nothing pending changes nothing.
    registry.Remove(owners[4]);  // clear2
    registry.Update();
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"ring", "clear1", "clear3", "red", "yellow", "flash"}));
    EXPECT_EQ(ProcOrder(), (std::vector<std::string>{"yellow", "clear1", "red", "clear3", "flash", "ring"}));
}

// A full field holds well over a hundred objects on a few layers; an unstable sort keeps short lists in
// order by chance only. Objects that Process adds join after the pass, behind their layer's earlier ones.
TEST_F(ObjectRegistryTest, LongListsStayStableByLayerAndPendingObjectsJoinAfterThePass) {
    constexpr int kFirst = 150;
    constexpr int kLayers = 3;
    std::vector<shared_object<Piece>> owners;
    auto add = [&](int number) {
        // Layers in a scrambled pattern, the same for both sides but in reverse on the process side.
        const int layer = number * 7 % kLayers;
        owners.push_back(Make(std::to_string(number), layer, kLayers - 1 - layer));
        registry.Add(owners.back());
    };
    // By layer, each layer in the order of adding.
    auto expected = [&](int count, bool processSide) {
        std::vector<std::string> names;
        for (int layer = 0; layer < kLayers; ++layer) {
            for (int number = 0; number < count; ++number) {
                const int drawLayer = number * 7 % kLayers;
                const int sideLayer = processSide ? kLayers - 1 - drawLayer : drawLayer;
                if (sideLayer == layer) names.push_back(std::to_string(number));
            }
        }
        return names;
    };

    for (int number = 0; number < kFirst; ++number) add(number);
    registry.Update();
    EXPECT_EQ(DrawOrder(), expected(kFirst, false));
    EXPECT_EQ(ProcOrder(), expected(kFirst, true));

    // The first object processed adds 30 more; none of them is processed in this pass.
    int added = kFirst;
    owners.front()->onProcess = [&] {
        if (added == kFirst) {
            while (added < kFirst + 30) add(added++);
        }
    };
    trace.clear();
    registry.Update();
    const auto processed = [](const std::string& line) { return line.starts_with("process"); };
    EXPECT_EQ(std::count_if(trace.begin(), trace.end(), processed), kFirst);
    EXPECT_EQ(DrawOrder(), expected(kFirst + 30, false));
    EXPECT_EQ(ProcOrder(), expected(kFirst + 30, true));
}

TEST_F(ObjectRegistryTest, ObjectIsDrawnOnceBeforeItsFirstProcess) {
    auto parent = Make("parent", 1, 1);
    auto spawnedInProcess = Make("child", 1, 2);
    auto spawnedAfterUpdate = Make("late", 1, 2);
    parent->onProcess = [&] {
        if (parent->processed == 1) registry.Add(spawnedInProcess);
    };
    registry.Add(parent);
    Frame();  // parent joins
    trace.clear();
    Frame();  // parent draws, processes and adds the child, which joins at the end of this update
    EXPECT_EQ(trace, (std::vector<std::string>{"draw parent", "process parent"}));
    registry.Add(spawnedAfterUpdate);  // later in the same step: waits through the next frame's draw
    trace.clear();
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"draw parent", "draw child", "process parent", "process child"}));
    trace.clear();
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"draw parent", "draw child", "draw late", "process parent",
                                               "process child", "process late"}));
}

TEST_F(ObjectRegistryTest, DeadEntriesAreProcessedWhileRegistered) {
    auto piece = Make("short", 1, 1);
    piece->lifetime = 1;
    registry.Add(piece);
    registry.Update();
    for (int i = 0; i < 3; ++i) registry.Update();
    EXPECT_EQ(piece->processed, 3);
    EXPECT_EQ(piece->alive, 0);
}

TEST_F(ObjectRegistryTest, RemovalTakesTheFirstEntryOfEachListIncludingPending) {
    auto laser = Make("laser", 4, 1);
    auto other = Make("other", 4, 1);
    // Added and removed before joining: it never reaches the draw list.
    registry.AddDraw(laser);
    registry.RemoveDraw(laser);
    EXPECT_TRUE(registry.pendingDraw.empty());

    // Registered twice: once joined, once pending; a removal takes one entry from each.
    registry.AddDraw(laser);
    registry.AddDraw(other);
    registry.AddDraw(laser);
    registry.Update();
    registry.AddDraw(laser);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"laser", "other", "laser"}));
    registry.RemoveDraw(laser);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"other", "laser"}));
    EXPECT_TRUE(registry.pendingDraw.empty());

    // Not registered: nothing happens.
    registry.RemoveProc(other);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"other", "laser"}));
}

TEST_F(ObjectRegistryTest, GeneralObjectRoundTripDestroysItOnceWhenTheOwnerLetsGo) {
    shared_object<ZUV::GeneralObj> owner = Make("gem", 2, 1);
    registry.Add(owner);
    registry.Update();
    EXPECT_EQ(owner.use_count(), 3);
    // The process entry names the processed part, at its own address.
    EXPECT_EQ(registry.procList[0].get(), static_cast<ZUV::ProcObj*>(owner.get()));
    EXPECT_NE(static_cast<void*>(registry.procList[0].get()), static_cast<void*>(owner.get()));
    registry.Remove(owner);
    EXPECT_TRUE(registry.drawList.empty());
    EXPECT_TRUE(registry.procList.empty());
    EXPECT_TRUE(trace.empty());
    owner = shared_object<ZUV::GeneralObj>();
    EXPECT_EQ(trace, std::vector<std::string>{"~gem"});
}

TEST_F(ObjectRegistryTest, ClearEmptiesAllFourListsAndReleasesTheEntries) {
    auto joined = Make("joined", 1, 1);
    registry.Add(joined);
    registry.Update();
    registry.Add(Make("pending only", 1, 2));
    registry.Clear();
    EXPECT_TRUE(registry.drawList.empty());
    EXPECT_TRUE(registry.pendingDraw.empty());
    EXPECT_TRUE(registry.procList.empty());
    EXPECT_TRUE(registry.pendingProc.empty());
    EXPECT_EQ(trace, std::vector<std::string>{"~pending only"});
    EXPECT_EQ(joined.use_count(), 1);
}

TEST_F(ObjectRegistryTest, EmptyEntriesThrow) {
    registry.AddProc(shared_object<ZUV::ProcObj>());
    EXPECT_THROW(registry.Update(), ZUV::detail::nullptr_exception);
    registry.Clear();
    std::vector<shared_object<ZUV::DrawObj>> list = {Make("a", 2, 1), shared_object<ZUV::DrawObj>(), Make("b", 1, 1)};
    EXPECT_THROW(ObjectRegistry::SortByLayer(list), ZUV::detail::nullptr_exception);
    EXPECT_EQ(list[0]->layer, 2);  // left as it was
}

TEST(LayerRegistries, OneContextPerLayerAndNoneOutsideTheLayers) {
    DrawControlRegistry& draw = DrawControlRegistry::Instance();
    ProcControlRegistry& proc = ProcControlRegistry::Instance();
    for (int layer : {-1, 16}) {
        EXPECT_EQ(draw.Get(layer).get(), nullptr) << layer;
        EXPECT_EQ(proc.Get(layer).get(), nullptr) << layer;
    }
    EXPECT_NE(draw.Get(15).get(), nullptr);
    EXPECT_EQ(draw.Get(15).get(), draw.Get(15).get());
    EXPECT_NE(draw.Get(14).get(), draw.Get(15).get());
    EXPECT_EQ(draw.Get(15)->graphHandleMap, nullptr);
    EXPECT_EQ(proc.Get(2).get(), proc.Get(2).get());
}

// An object keeps the layer it was given, also outside 0 to 15, and then has no context; such objects
// still sort safely.
TEST_F(ObjectRegistryTest, LayersOutsideTheRangeGetNoContextAndSortSafely) {
    auto high = Make("high", 99, 1);
    auto low = Make("low", -5, 1);
    auto normal = Make("normal", 3, 1);
    EXPECT_EQ(high->DrawObj::layer, 99);
    EXPECT_EQ(high->drawControl.get(), nullptr);
    EXPECT_EQ(normal->drawControl.get(), DrawControlRegistry::Instance().Get(3).get());
    registry.AddDraw(high);
    registry.AddDraw(normal);
    registry.AddDraw(low);
    registry.Update();
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"low", "normal", "high"}));
}

}  // namespace
