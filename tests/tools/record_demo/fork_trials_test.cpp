// Trials on forked copies of the process: results come back in the trials' order whatever order the copies
// finish in, a copy changes nothing in the parent, a copy that dies gives the failed result, and copies may
// fork copies of their own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "tools/record_demo/fork_trials.h"

namespace {

int counter = 0;

TEST(ForkTrialsTest, ResultsComeInTheTrialsOrderAndLeaveTheParentAsItWas) {
    counter = 7;
    const std::vector<int> results = ForkTrials<int>(
        6,
        [](int index) {
            usleep(static_cast<useconds_t>((6 - index) * 3000));  // the last started finishes first
            counter += index;
            return counter * 10;
        },
        3);
    EXPECT_EQ(results, (std::vector<int>{70, 80, 90, 100, 110, 120}));
    EXPECT_EQ(counter, 7);
}

TEST(ForkTrialsTest, ACopyThatDiesGivesTheFailedResult) {
    const std::vector<int> results = ForkTrials<int>(
        3,
        [](int index) {
            if (index == 1) std::abort();
            if (index == 2) _exit(0);  // ends without a word
            return 5;
        },
        2, -1);
    EXPECT_EQ(results, (std::vector<int>{5, -1, -1}));
}

TEST(ForkTrialsTest, CopiesForkCopiesOfTheirOwn) {
    const std::vector<int> sums = ForkTrials<int>(
        3,
        [](int index) {
            int sum = 0;
            for (int value : ForkTrials<int>(4, [index](int inner) { return index * 100 + inner; }, 2)) sum += value;
            return sum;
        },
        3);
    EXPECT_EQ(sums, (std::vector<int>{6, 406, 806}));
}

}  // namespace
