// Lz0 section decoding on section-like data coded by the project's encoder, against zlib's inflate and
// liblzma's decoder on the same data, and the fixed cost of one call (working block and model sets).
#include "bench/SectionCodecBench.h"
#include "modelfile/compression/Lz0Decompression.h"
#include "tools/codec/Lz0Encoder.h"

using namespace modelfile;

namespace
{
static_assert(Lz0PaddingSize == BenchPaddingSize);

std::vector<std::uint8_t> Lz0Section(const std::uint8_t* data, std::int32_t end32, std::int32_t end16,
                                     std::int32_t size)
{
    return Lz0CompressSection(data, end32, end16, size);
}

void BM_Lz0Decompress(benchmark::State& state)
{
    RunSectionDecoder(state, &Lz0Section, &Lz0Decompress);
}

void BM_Lz0CallSetUp(benchmark::State& state)
{
    RunCallSetUp(state, &Lz0Section, &Lz0Decompress);
}
} // namespace

BENCHMARK(BM_Lz0Decompress)->RangeMultiplier(4)->Range(4 << 10, 1 << 20);
BENCHMARK(BM_ZlibInflate)->RangeMultiplier(4)->Range(4 << 10, 1 << 20);
BENCHMARK(BM_LzmaDecode)->RangeMultiplier(4)->Range(4 << 10, 1 << 20);
BENCHMARK(BM_Lz0CallSetUp);
