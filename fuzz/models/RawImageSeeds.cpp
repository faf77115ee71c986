// Writes the seed corpus of the raw image fuzz target: the writer's sample tree as raw images.
#include "fuzz/SeedCorpus.h"
#include "tools/modelwriter/SampleModelTree.h"

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    bool written = true;
    for (const std::int32_t vertices : {SampleModelTree::DefaultVertexCount, 1})
    {
        SampleModelTree sample(vertices);
        const std::vector<std::uint8_t> image = WriteRawImage(sample.RootType(), sample.Root());
        written = WriteSeedFile(std::string(folder) + "/sample-" + std::to_string(vertices), image.data(), image.size()) &&
                  written;
    }
    return written ? 0 : 1;
}
