// Lz1 section decoding on section-like data coded by the project's encoder, against zlib's inflate and
// liblzma's decoder on the same data, and the fixed cost of one call (working block and model sets).
#include "modelfile/compression/Lz1Decompression.h"
#include "tools/codec/Lz1Encoder.h"
#include "tools/codec/SampleSections.h"

#include <benchmark/benchmark.h>
#include <lzma.h>
#include <zlib.h>

#include <cstdint>
#include <map>
#include <vector>

namespace
{
struct CodedSection
{
    SampleSection section;
    std::vector<std::uint8_t> lz1;
    std::int32_t lz1Size = 0;
    std::vector<std::uint8_t> zlib;
    std::vector<std::uint8_t> xz;
};

// Each size is made and coded once.
const CodedSection& Coded(std::int32_t size)
{
    static std::map<std::int32_t, CodedSection> cache;
    auto found = cache.find(size);
    if (found != cache.end())
        return found->second;
    CodedSection coded;
    coded.section = MakeSampleSection(size, 17);
    const std::uint8_t* bytes = coded.section.bytes.data();
    coded.lz1 = Lz1CompressSection(bytes, coded.section.end32, coded.section.end16, size);
    coded.lz1Size = static_cast<std::int32_t>(coded.lz1.size());
    coded.lz1.resize(coded.lz1.size() + Lz1PaddingSize);

    uLongf zlibSize = compressBound(static_cast<uLong>(size));
    coded.zlib.resize(zlibSize);
    compress2(coded.zlib.data(), &zlibSize, bytes, static_cast<uLong>(size), Z_DEFAULT_COMPRESSION);
    coded.zlib.resize(zlibSize);

    coded.xz.resize(lzma_stream_buffer_bound(static_cast<std::size_t>(size)));
    std::size_t xzSize = 0;
    lzma_easy_buffer_encode(LZMA_PRESET_DEFAULT, LZMA_CHECK_NONE, nullptr, bytes, static_cast<std::size_t>(size),
                            coded.xz.data(), &xzSize, coded.xz.size());
    coded.xz.resize(xzSize);
    return cache.emplace(size, std::move(coded)).first->second;
}

void Report(benchmark::State& state, std::size_t storedSize)
{
    state.SetBytesProcessed(state.iterations() * state.range(0));
    state.counters["ratio"] = static_cast<double>(state.range(0)) / static_cast<double>(storedSize);
}

void BM_Lz1Decompress(benchmark::State& state)
{
    const std::int32_t size = static_cast<std::int32_t>(state.range(0));
    const CodedSection& coded = Coded(size);
    std::vector<std::uint8_t> stored = coded.lz1;
    std::vector<std::uint8_t> output(static_cast<std::size_t>((size + 3) & ~3));
    for (auto _ : state)
    {
        const bool ok = Lz1Decompress(false, coded.lz1Size, stored.data(), coded.section.end32, coded.section.end16,
                                      size, output.data());
        benchmark::DoNotOptimize(ok);
    }
    if (output.size() < coded.section.bytes.size() ||
        !std::equal(coded.section.bytes.begin(), coded.section.bytes.end(), output.begin()))
        state.SkipWithError("Lz1 round trip failed");
    Report(state, static_cast<std::size_t>(coded.lz1Size));
}

void BM_ZlibInflate(benchmark::State& state)
{
    const CodedSection& coded = Coded(static_cast<std::int32_t>(state.range(0)));
    std::vector<std::uint8_t> output(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
    {
        uLongf outputSize = static_cast<uLongf>(output.size());
        benchmark::DoNotOptimize(uncompress(output.data(), &outputSize, coded.zlib.data(), coded.zlib.size()));
    }
    Report(state, coded.zlib.size());
}

void BM_LzmaDecode(benchmark::State& state)
{
    const CodedSection& coded = Coded(static_cast<std::int32_t>(state.range(0)));
    std::vector<std::uint8_t> output(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
    {
        std::uint64_t memoryLimit = UINT64_MAX;
        std::size_t inputPosition = 0;
        std::size_t outputPosition = 0;
        benchmark::DoNotOptimize(lzma_stream_buffer_decode(&memoryLimit, 0, nullptr, coded.xz.data(), &inputPosition,
                                                           coded.xz.size(), output.data(), &outputPosition,
                                                           output.size()));
    }
    Report(state, coded.xz.size());
}

// One literal in each of the three parts: the call's working block and three model sets dominate.
void BM_Lz1CallSetUp(benchmark::State& state)
{
    const std::uint8_t bytes[] = {'a', 'b', 'c'};
    std::vector<std::uint8_t> stored = Lz1CompressSection(bytes, 1, 2, 3);
    const std::int32_t storedSize = static_cast<std::int32_t>(stored.size());
    stored.resize(stored.size() + Lz1PaddingSize);
    std::uint8_t output[4] = {};
    for (auto _ : state)
        benchmark::DoNotOptimize(Lz1Decompress(false, storedSize, stored.data(), 1, 2, 3, output));
}
} // namespace

BENCHMARK(BM_Lz1Decompress)->RangeMultiplier(4)->Range(4 << 10, 1 << 20);
BENCHMARK(BM_ZlibInflate)->RangeMultiplier(4)->Range(4 << 10, 1 << 20);
BENCHMARK(BM_LzmaDecode)->RangeMultiplier(4)->Range(4 << 10, 1 << 20);
BENCHMARK(BM_Lz1CallSetUp);
