#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

// Times the engine's way of doing some work against a reference doing the same, in alternating turns,
// one turn of each per benchmark iteration, so that both see the same moment of the machine: on a shared
// host the same code's time can change by half from one second to the next, and separate rows measured
// seconds apart take that for a difference between the two. The side that goes first changes every
// iteration, so that neither always finds the caches as the other left them. Reports nanoseconds per
// step of each ("<engineName>_ns", "<referenceName>_ns") and "ratio", the reference's time over the
// engine's.
//
//   TimeInAlternatingTurns(state, "table", "map", findsPerTurn, [&] { FindAll(table); }, [&] { FindAll(map); });
template <typename EngineTurn, typename ReferenceTurn>
void TimeInAlternatingTurns(benchmark::State& state, const char* engineName, const char* referenceName,
                            double stepsPerTurn, EngineTurn engineTurn, ReferenceTurn referenceTurn)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration engineTime{};
    Clock::duration referenceTime{};
    bool engineFirst = true;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        if (engineFirst)
            engineTurn();
        else
            referenceTurn();
        const Clock::time_point middle = Clock::now();
        if (engineFirst)
            referenceTurn();
        else
            engineTurn();
        const Clock::time_point end = Clock::now();
        engineTime += engineFirst ? middle - start : end - middle;
        referenceTime += engineFirst ? end - middle : middle - start;
        engineFirst = !engineFirst;
    }
    const double steps = static_cast<double>(state.iterations()) * stepsPerTurn;
    const double engineNanoseconds = std::chrono::duration<double, std::nano>(engineTime).count() / steps;
    const double referenceNanoseconds = std::chrono::duration<double, std::nano>(referenceTime).count() / steps;
    // Threads each time their own turns; the counters give the mean over them.
    state.counters[std::string(engineName) + "_ns"] = benchmark::Counter(engineNanoseconds, benchmark::Counter::kAvgThreads);
    state.counters[std::string(referenceName) + "_ns"] =
        benchmark::Counter(referenceNanoseconds, benchmark::Counter::kAvgThreads);
    state.counters["ratio"] = benchmark::Counter(referenceNanoseconds / engineNanoseconds, benchmark::Counter::kAvgThreads);
}
