#include "foundation/core/Base64.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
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

// A straightforward encoder for comparison.
std::string ReferenceEncode(const std::vector<std::uint8_t>& bytes)
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3)
    {
        const std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16 | bytes[i + 1] << 8 | bytes[i + 2];
        out += kAlphabet[group >> 18 & 63];
        out += kAlphabet[group >> 12 & 63];
        out += kAlphabet[group >> 6 & 63];
        out += kAlphabet[group & 63];
    }
    if (i < bytes.size())
    {
        const std::uint32_t group =
            static_cast<std::uint32_t>(bytes[i]) << 16 | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0);
        out += kAlphabet[group >> 18 & 63];
        out += kAlphabet[group >> 12 & 63];
        out += i + 1 < bytes.size() ? kAlphabet[group >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

void BM_Base64Encode(benchmark::State& state)
{
    const std::vector<std::uint8_t> bytes = SampleBytes(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
    {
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
        std::string text = ReferenceEncode(bytes);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_Base64Decode(benchmark::State& state)
{
    const std::vector<std::uint8_t> bytes = SampleBytes(static_cast<std::size_t>(state.range(0)));
    String text;
    Base64::Encode(text, bytes.data(), static_cast<std::uint32_t>(bytes.size()), 76);
    std::unique_ptr<std::uint8_t[]> decoded;
    std::uint32_t length = 0;
    for (auto _ : state)
    {
        Base64::Decode(decoded, length, text);
        benchmark::DoNotOptimize(decoded.get());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(BM_Base64Encode)->Arg(64)->Arg(64 << 10);
BENCHMARK(BM_ReferenceEncode)->Arg(64)->Arg(64 << 10);
BENCHMARK(BM_Base64Decode)->Arg(64)->Arg(64 << 10);
