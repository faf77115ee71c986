/*
 * Times converting UTF-8 to a Text and appending UTF-16 pieces to one, with CLibraryU16String
 * doing the same appends for comparison. The registered arguments set the sentence repeats or the
 * append count.
 */
#include "bench/CLibraryAllocator.h"
#include "foundation/text/Text.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
// A German sentence in UTF-8, as text sheets hold them.
std::string SampleUtf8(std::size_t repeats)
{
    std::string text;
    // The literals are split after \x9F and \xA4 because a hex escape takes in every hex digit
    // that follows, and the next letters, e and c, are hex digits.
    for (std::size_t i = 0; i < repeats; ++i)
        text += "Gr\xC3\xBC\xC3\x9F" "e aus dem Studio! Die n\xC3\xA4" "chste Runde beginnt gleich. ";
    return text;
}

void BM_TextFromUtf8(benchmark::State& state)
{
    const std::string utf8 = SampleUtf8(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
    {
        Text text(utf8.c_str());
        benchmark::DoNotOptimize(text.GetWideCString());
    }
    // Throughput counts UTF-8 input bytes, not the UTF-16 produced.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(utf8.size()));
}

void BM_TextAppendLoop(benchmark::State& state)
{
    for (auto _ : state)
    {
        Text text;
        for (std::int64_t i = 0; i < state.range(0); ++i)
            text.Append(u"Punkt ");
        benchmark::DoNotOptimize(text.GetWideCString());
    }
}

void BM_U16StringAppendLoop(benchmark::State& state)
{
    for (auto _ : state)
    {
        CLibraryU16String text;
        for (std::int64_t i = 0; i < state.range(0); ++i)
            text += u"Punkt ";
        benchmark::DoNotOptimize(text.data());
    }
}
} // namespace

BENCHMARK(BM_TextFromUtf8)->Arg(1)->Arg(100);
BENCHMARK(BM_TextAppendLoop)->Arg(8)->Arg(256)->Arg(4096);
BENCHMARK(BM_U16StringAppendLoop)->Arg(8)->Arg(256)->Arg(4096);
