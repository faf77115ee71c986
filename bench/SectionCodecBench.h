#pragma once

// What the benchmarks of the model-file codecs share: section-like sample data (made once per size), the
// decoding of a section and the fixed cost of one call for a codec given its encoder and decoder, and
// the references every codec is measured against in the same run, zlib's inflate and liblzma's decoder
// on the same data. Throughput is in bytes of expanded output; "ratio" is expanded size over stored size.
//
//   void BM_Lz1Decompress(benchmark::State& state) { RunSectionDecoder(state, &Lz1Section, &Lz1Decompress); }
//   BENCHMARK(BM_ZlibInflate)->RangeMultiplier(4)->Range(4 << 10, 1 << 20);
#include "tools/codec/SampleSections.h"

#include <benchmark/benchmark.h>
#include <lzma.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

// A codec's section encoder and decoder, as the benchmarks call them.
using SectionEncoder = std::vector<std::uint8_t> (*)(const std::uint8_t* data, std::int32_t end32, std::int32_t end16,
                                                     std::int32_t size);
using SectionDecoder = bool (*)(bool byteReversed, std::int32_t storedSize, void* stored, std::int32_t end32,
                                std::int32_t end16, std::int32_t expandedSize, void* expanded);
// Both codecs want 4 readable bytes behind the stored ones.
inline constexpr std::size_t BenchPaddingSize = 4;

struct BaselineSection
{
    SampleSection section;
    std::vector<std::uint8_t> zlib;
    std::vector<std::uint8_t> xz;
};

inline const BaselineSection& BenchSection(std::int32_t size)
{
    static std::map<std::int32_t, BaselineSection> cache;
    auto found = cache.find(size);
    if (found != cache.end())
        return found->second;
    BaselineSection coded;
    coded.section = MakeSampleSection(size, 17);
    const std::uint8_t* bytes = coded.section.bytes.data();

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

inline void ReportSection(benchmark::State& state, std::size_t storedSize)
{
    state.SetBytesProcessed(state.iterations() * state.range(0));
    state.counters["ratio"] = static_cast<double>(state.range(0)) / static_cast<double>(storedSize);
}

inline void BM_ZlibInflate(benchmark::State& state)
{
    const BaselineSection& coded = BenchSection(static_cast<std::int32_t>(state.range(0)));
    std::vector<std::uint8_t> output(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
    {
        uLongf outputSize = static_cast<uLongf>(output.size());
        benchmark::DoNotOptimize(uncompress(output.data(), &outputSize, coded.zlib.data(), coded.zlib.size()));
    }
    ReportSection(state, coded.zlib.size());
}

inline void BM_LzmaDecode(benchmark::State& state)
{
    const BaselineSection& coded = BenchSection(static_cast<std::int32_t>(state.range(0)));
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
    ReportSection(state, coded.xz.size());
}

// Decodes the sample section of the benchmark's size, coded once by the encoder.
inline void RunSectionDecoder(benchmark::State& state, SectionEncoder encode, SectionDecoder decode)
{
    static std::map<std::pair<SectionEncoder, std::int32_t>, std::vector<std::uint8_t>> cache;
    const std::int32_t size = static_cast<std::int32_t>(state.range(0));
    const SampleSection& section = BenchSection(size).section;
    auto found = cache.find({encode, size});
    if (found == cache.end())
        found = cache.emplace(std::make_pair(encode, size), encode(section.bytes.data(), section.end32, section.end16,
                                                                   size)).first;
    const std::vector<std::uint8_t>& coded = found->second;
    const std::int32_t storedSize = static_cast<std::int32_t>(coded.size());
    std::vector<std::uint8_t> stored = coded;
    stored.resize(coded.size() + BenchPaddingSize);
    std::vector<std::uint8_t> output(static_cast<std::size_t>((size + 3) & ~3));
    for (auto _ : state)
        benchmark::DoNotOptimize(decode(false, storedSize, stored.data(), section.end32, section.end16, size,
                                        output.data()));
    if (!std::equal(section.bytes.begin(), section.bytes.end(), output.begin()))
        state.SkipWithError("round trip failed");
    ReportSection(state, coded.size());
}

// One literal in each of the three parts: the call's working block and three model sets dominate.
inline void RunCallSetUp(benchmark::State& state, SectionEncoder encode, SectionDecoder decode)
{
    const std::uint8_t bytes[] = {'a', 'b', 'c'};
    std::vector<std::uint8_t> stored = encode(bytes, 1, 2, 3);
    const std::int32_t storedSize = static_cast<std::int32_t>(stored.size());
    stored.resize(stored.size() + BenchPaddingSize);
    std::uint8_t output[4] = {};
    for (auto _ : state)
        benchmark::DoNotOptimize(decode(false, storedSize, stored.data(), 1, 2, 3, output));
}
