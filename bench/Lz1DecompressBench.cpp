// Lz1 section decoding on section-like data coded by the project's encoder, against zlib's inflate and
// liblzma's decoder on the same data, and the fixed cost of one call (working block and model sets).
#include "bench/SectionCodecBench.h"
#include "modelfile/compression/Lz1Decompression.h"
#include "tools/codec/Lz1Encoder.h"

using namespace modelfile;

namespace
{
static_assert(Lz1PaddingSize == BenchPaddingSize);

std::vector<std::uint8_t> Lz1Section(const std::uint8_t* data, std::int32_t end32, std::int32_t end16,
                                     std::int32_t size)
{
    return Lz1CompressSection(data, end32, end16, size);
}

void BM_Lz1Decompress(benchmark::State& state)
{
    RunSectionDecoder(state, &Lz1Section, &Lz1Decompress);
}

void BM_Lz1CallSetUp(benchmark::State& state)
{
    RunCallSetUp(state, &Lz1Section, &Lz1Decompress);
}
} // namespace

BENCHMARK(BM_Lz1Decompress)->RangeMultiplier(4)->Range(4 << 10, 1 << 20);
BENCHMARK(BM_ZlibInflate)->RangeMultiplier(4)->Range(4 << 10, 1 << 20);
BENCHMARK(BM_LzmaDecode)->RangeMultiplier(4)->Range(4 << 10, 1 << 20);
BENCHMARK(BM_Lz1CallSetUp);
