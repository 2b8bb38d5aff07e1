#include "framework/shared_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ZUV::shared_object;
using ZUV::weak_object;
using ZUV::detail::nullptr_exception;

namespace {

// Records its own destruction into a shared log.
struct Tracked {
    Tracked(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    virtual ~Tracked() { log->push_back("~" + name); }
    std::vector<std::string>* log;
    std::string name;
};

TEST(SharedObject, NewHandleCountsOneAndOneAndItsReleaseDestroysTheObject) {
    std::vector<std::string> log;
    {
        shared_object<Tracked> h(new Tracked(&log, "a"));
        EXPECT_EQ(h.use_count(), 1);
        EXPECT_EQ(h.weak_count(), 1);
        EXPECT_EQ(h->name, "a");
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(log, std::vector<std::string>{"~a"});
}

TEST(SharedObject, NullObjectStillGetsABlock) {
    shared_object<Tracked> h(static_cast<Tracked*>(nullptr));
    EXPECT_EQ(h.use_count(), 1);
    EXPECT_EQ(h.weak_count(), 1);
    EXPECT_THROW(h->name, nullptr_exception);
}

TEST(SharedObject, CopiesAndWeakLinksCountOnOneBlock) {
    std::vector<std::string> log;
    weak_object<Tracked> weak;
    {
        shared_object<Tracked> a(new Tracked(&log, "a"));
        shared_object<Tracked> b = a;
        weak = a;
        weak_object<Tracked> weak2 = weak;
        EXPECT_EQ(a.use_count(), 2);
        EXPECT_EQ(a.weak_count(), 3);
        EXPECT_EQ(weak2->name, "a");
    }
    // The last strong handle disposed the object and dropped the strong handles' weak count.
    EXPECT_EQ(log, std::vector<std::string>{"~a"});
    EXPECT_EQ(weak.use_count(), 0);
    EXPECT_EQ(weak.weak_count(), 1);
    // A link whose object has gone is refused rather than read.
    EXPECT_THROW(weak->name, nullptr_exception);
}

TEST(SharedObject, SelfAndSameBlockAssignmentChangeNoCount) {
    std::vector<std::string> log;
    shared_object<Tracked> a(new Tracked(&log, "a"));
    shared_object<Tracked> b = a;
    shared_object<Tracked>& alias = a;
    a = alias;
    EXPECT_EQ(a.use_count(), 2);
    a = b;
    b = a;
    EXPECT_EQ(a.use_count(), 2);
    EXPECT_EQ(a.weak_count(), 1);
    EXPECT_TRUE(log.empty());
}

TEST(SharedObject, AssigningAnEmptyHandleEmptiesTheTarget) {
    std::vector<std::string> log;
    shared_object<Tracked> a(new Tracked(&log, "a"));
    a = shared_object<Tracked>();
    EXPECT_EQ(log, std::vector<std::string>{"~a"});
    EXPECT_EQ(a.get(), nullptr);
    EXPECT_EQ(a.use_count(), 0);
    EXPECT_THROW(*a, nullptr_exception);
}

// The destructor of the object a handle loses sees that handle already naming its new object.
struct Watcher {
    explicit Watcher(shared_object<Watcher>* watched) : watched(watched) {}
    ~Watcher() {
        if (watched) seenByDestructor = watched->get();
    }
    shared_object<Watcher>* watched;
    static inline Watcher* seenByDestructor = nullptr;
};

TEST(SharedObject, OldObjectsDestructorSeesTheTargetAlreadyNamingTheNewObject) {
    shared_object<Watcher> target;
    target = shared_object<Watcher>(new Watcher(&target));
    shared_object<Watcher> replacement(new Watcher(nullptr));
    Watcher::seenByDestructor = nullptr;
    target = replacement;
    EXPECT_EQ(Watcher::seenByDestructor, replacement.get());
    EXPECT_EQ(replacement.use_count(), 2);
}

// Walking a chain by assigning a handle from a member of the object it holds: releasing the old node
// destroys the handle being read from (checked under the address sanitizer).
struct Node {
    shared_object<Node> next;
    int value = 0;
};

TEST(SharedObject, WalkingAChainThroughTheHeldObjectReadsNoFreedMemory) {
    shared_object<Node> head(new Node);
    shared_object<Node> node = head;
    for (int i = 1; i <= 3; ++i) {
        node->next = shared_object<Node>(new Node);
        node->next->value = i;
        node = node->next;
    }
    node = head;
    head = shared_object<Node>();
    int sum = 0;
    while (node.get()) {
        sum += node->value;
        node = node->next;  // the last use of the current node goes here
    }
    EXPECT_EQ(sum, 6);
}

// Two parts of one object under multiple inheritance, the second one at another address.
struct Drawn {
    virtual ~Drawn() = default;
    int drawLayer = 1;
};
struct Processed {
    virtual ~Processed() = default;
    int procLayer = 2;
};
struct Both : Drawn, Processed {
    explicit Both(std::vector<std::string>* log) : log(log) {}
    ~Both() override { log->push_back("~Both"); }
    std::vector<std::string>* log;
};

TEST(SharedObject, BasePartHandlesShareTheWholeObjectsBlock) {
    std::vector<std::string> log;
    shared_object<Processed> processed;
    {
        shared_object<Both> whole(new Both(&log));
        shared_object<Drawn> drawn = whole;
        processed = whole;
        EXPECT_EQ(whole.use_count(), 3);
        EXPECT_EQ(processed.get(), static_cast<Processed*>(whole.get()));
        EXPECT_NE(static_cast<void*>(processed.get()), static_cast<void*>(whole.get()));
        EXPECT_EQ(processed->procLayer, 2);
        EXPECT_EQ(drawn->drawLayer, 1);
    }
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(processed.use_count(), 1);
    processed = shared_object<Processed>();
    EXPECT_EQ(log, std::vector<std::string>{"~Both"});
}

TEST(SharedObject, HandleOfABaseTypeDeletesTheObjectAsMade) {
    std::vector<std::string> log;
    { shared_object<Processed> p(new Both(&log)); }
    EXPECT_EQ(log, std::vector<std::string>{"~Both"});
}

TEST(SharedObject, EmptyHandlesThrowOnAccess) {
    shared_object<Tracked> strong;
    weak_object<Tracked> weak;
    EXPECT_EQ(strong.get(), nullptr);
    EXPECT_FALSE(strong);
    EXPECT_THROW(strong->name, nullptr_exception);
    EXPECT_THROW(*strong, nullptr_exception);
    EXPECT_THROW(weak->name, nullptr_exception);
    EXPECT_THROW(ZUV::detail::throw_nullptr_exception(), nullptr_exception);
    EXPECT_THROW(ZUV::detail::throw_nullptr_exception(), std::exception);
}

// The shared state owns objects whose destructors write a flag of the shared state through weak links,
// while the shared state itself is being destroyed.
struct State;
struct Child {
    explicit Child(const shared_object<State>& owner) : owner(owner) {}
    ~Child();
    weak_object<State> owner;
};
struct State {
    std::vector<shared_object<Child>> children;
    int running = 1;
    int* runningSeenAtEnd = nullptr;
    ~State() {
        children.clear();
        *runningSeenAtEnd = running;
    }
};
Child::~Child() { owner->running = 0; }

TEST(SharedObject, WeakLinkReachesItsTargetWhileTheTargetIsBeingDestroyed) {
    int runningSeenAtEnd = -1;
    shared_object<State> state(new State);
    state->runningSeenAtEnd = &runningSeenAtEnd;
    state->children.push_back(shared_object<Child>(new Child(state)));
    EXPECT_EQ(state.weak_count(), 2);
    state = shared_object<State>();
    EXPECT_EQ(runningSeenAtEnd, 0);
}

}  // namespace
