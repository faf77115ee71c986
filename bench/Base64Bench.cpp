/*
 * Measures the speed of Base64::Encode and Base64::Decode, with a lookup-table encoder as the
 * yardstick for encoding. Each benchmark makes its input with SampleBytes before its timed loop,
 * so generating the bytes costs nothing in the result. Throughput is counted in unencoded bytes in
 * all three, which makes the encode and decode rates comparable.
 */
#include "bench/CLibraryAllocator.h"
#include "foundation/core/Base64.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
// The fixed start value gives the same bytes for the same count in every run. The output is taken
// from bit 16 up because the low bits of such a generator repeat after few steps; the first state
// is 2745024, so the first byte is 41.
std::vector<std::uint8_t> SampleBytes(std::size_t count)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(count);
    std::uint32_t state = 1;
    for (std::size_t i = 0; i < count; ++i)
    {
        state = state * 214013u + 2531011u;
        bytes.push_back(static_cast<std::uint8_t>(state >> 16));
    }
    return bytes;
}

// A table-driven encoder for comparison: each 12 bits of input pick a pair of output characters from a
// table of 4096 pairs, written into a buffer sized up front.
struct PairTable
{
    char pairs[4096][2];

    PairTable()
    {
        static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int index = 0; index < 4096; ++index)
        {
            // The high six bits pick the first character, the low six the second: index 1000 gives
            // 15 and 40, "Po".
            pairs[index][0] = kAlphabet[index >> 6];
            pairs[index][1] = kAlphabet[index & 63];
        }
    }
};

CLibraryString ReferenceEncode(const std::vector<std::uint8_t>& bytes)
{
    static const PairTable table;
    // Rounds up to whole groups of four, so 4 bytes need 8 characters. Filling with '=' up front
    // puts the padding in place.
    CLibraryString out((bytes.size() + 2) / 3 * 4, '=');
    char* cursor = out.data();
    std::size_t i = 0;
    // Written as i + 2 because size() - 2 would wrap around for inputs shorter than two bytes.
    for (; i + 2 < bytes.size(); i += 3)
    {
        // The bytes of "Man" form 0x4D616E, whose halves 0x4D6 and 0x16E give "TW" and "Fu".
        const std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16 | bytes[i + 1] << 8 | bytes[i + 2];
        std::memcpy(cursor, table.pairs[group >> 12], 2);
        std::memcpy(cursor + 2, table.pairs[group & 0xFFF], 2);
        cursor += 4;
    }
    if (i < bytes.size())
    {
        // One or two bytes are left; a missing second byte counts as zero. One byte writes two
        // characters and keeps "==", two bytes write three and keep "=".
        const std::uint32_t group =
            static_cast<std::uint32_t>(bytes[i]) << 16 | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0);
        std::memcpy(cursor, table.pairs[group >> 12], 2);
        if (i + 1 < bytes.size())
            cursor[2] = table.pairs[group & 0xFFF][0];
    }
    return out;
}

void BM_Base64Encode(benchmark::State& state)
{
    const std::vector<std::uint8_t> bytes = SampleBytes(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
    {
        // A new string in each pass, as in the reference, so building and freeing it is timed on
        // both sides.
        String text;
        Base64::Encode(text, bytes.data(), static_cast<std::uint32_t>(bytes.size()), 76);
        benchmark::DoNotOptimize(text.GetCString());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_ReferenceEncode(benchmark::State& state)
{
    const std::vector<std::uint8_t> bytes = SampleBytes(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
    {
        CLibraryString text = ReferenceEncode(bytes);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_Base64Decode(benchmark::State& state)
{
    const std::vector<std::uint8_t> bytes = SampleBytes(static_cast<std::size_t>(state.range(0)));
    String text;
    // Encoded once outside the loop, so that only decoding is timed.
    Base64::Encode(text, bytes.data(), static_cast<std::uint32_t>(bytes.size()), 76);
    std::unique_ptr<std::uint8_t[]> decoded;
    std::uint32_t length = 0;
    for (auto _ : state)
    {
        const bool decodedAll = Base64::Decode(decoded, length, text);
        benchmark::DoNotOptimize(decodedAll);
        benchmark::DoNotOptimize(decoded.get());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(BM_Base64Encode)->Arg(64)->Arg(64 << 10);
BENCHMARK(BM_ReferenceEncode)->Arg(64)->Arg(64 << 10);
BENCHMARK(BM_Base64Decode)->Arg(64)->Arg(64 << 10);
