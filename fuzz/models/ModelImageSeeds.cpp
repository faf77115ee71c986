// Writes the seed corpus of the model-image fuzz target: the sample crate in both vertex-data forms and
// both index widths, with aligned and unpadded blocks, and the empty image.
#include "fuzz/SeedCorpus.h"
#include "tools/modelimage/SampleModelImage.h"

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    bool written = true;
    int seed = 0;
    auto write = [&](const std::vector<std::uint8_t>& image) {
        written = WriteSeedFile(std::string(folder) + "/image-" + std::to_string(seed++), image.data(), image.size()) &&
                  written;
    };
    for (const bool interleaved : {true, false})
        for (const bool wideIndices : {false, true})
            for (const std::uint32_t alignment : {1u, 16u})
                write(WriteModelImage(SampleModelImage({interleaved, wideIndices}), alignment));
    write(WriteModelImage(ModelImage()));
    return written ? 0 : 1;
}
