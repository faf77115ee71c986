// Writes the seed corpus of the curve data fuzz target into the folder named on the command line: for
// every curve format, curves its own encoder made from the curve tests' typical values (six knots, one
// knot, no knots where the format allows it), written as the fuzz input with a few search times.
#include "fuzz/SeedCorpus.h"
#include "fuzz/animation/CurveDataFuzzInput.h"
#include "tests/support/animation/CurveFixtures.h"

#include <string>

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    const std::vector<float> times = {0.3f, 1.0f, -2.0f};
    bool written = true;
    for (std::int32_t format = 0; format < anim::CurveFormatCount; ++format)
        for (const std::int32_t knotCount : {0, 1, 6})
        {
            const curve_fixtures::CurvePointer curve = curve_fixtures::MakeSampleCurve(format, knotCount);
            const std::string name = std::string(anim::CurveFormatTable[format]->Name) + "-" + std::to_string(knotCount);
            const std::vector<std::uint8_t> seed = WriteCurveFuzzInput(*curve, times);
            written = WriteSeedFile(std::string(folder) + "/" + name, seed.data(), seed.size()) && written;
        }
    return written ? 0 : 1;
}
