// Trials run on copies of this process: each trial is run in a forked child, which reports its result
// through a pipe and ends. The whole state of a play (the object registry, the replay generator, the kit)
// is copied with the process, so a trial may play on freely while the parent stays as it was. Trials may
// fork trials of their own.
#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <vector>

// Runs trial(0) .. trial(count - 1), each in a child of its own, at most `parallel` at a time, and gathers
// each child's `size` bytes of result into results[index]. A child that ends without reporting leaves
// `failed` there.
void ForkTrialsRaw(int count, size_t size, const std::function<void(int index, void* result)>& trial,
                   const void* failed, void* results, int parallel);

template <class Result>
std::vector<Result> ForkTrials(int count, const std::function<Result(int index)>& trial, int parallel,
                               const Result& failed = Result{}) {
    static_assert(std::is_trivially_copyable_v<Result>);
    std::vector<Result> results(static_cast<size_t>(count), failed);
    ForkTrialsRaw(
        count, sizeof(Result), [&](int index, void* result) { *static_cast<Result*>(result) = trial(index); },
        &failed, results.data(), parallel);
    return results;
}
