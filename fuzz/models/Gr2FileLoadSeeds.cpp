// Writes the seed corpus of the model resource manager's fuzz target: the writer's sample tree as a
// model file (32-bit pointers as the game's files, and the host layout), as a raw image, each plain and in
// a packed block, and a model file of seven sections.
#include "fuzz/SeedCorpus.h"
#include "tools/modelwriter/ContainerWriter.h"
#include "tools/codec/PackedBlockWriter.h"
#include "tools/modelwriter/SampleModelTree.h"

#include <string>
#include <utility>
#include <vector>

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    SampleModelTree sample;
    ContainerWriterOptions options = sample.Options();
    const std::vector<std::uint8_t> native = WriteContainer(sample.RootType(), sample.Root(), options);
    options.pointerWidth = modelfile::PointerWidth32;
    const std::vector<std::uint8_t> narrow = WriteContainer(sample.RootType(), sample.Root(), options);
    options.sectionCount = 7;
    const std::vector<std::uint8_t> seven = WriteContainer(sample.RootType(), sample.Root(), options);
    const std::vector<std::uint8_t> image = WriteRawImage(sample.RootType(), sample.Root());
    const std::pair<const char*, std::vector<std::uint8_t>> seeds[] = {
        {"gr2-native", native},
        {"gr2-32", narrow},
        {"gr2-seven-sections", seven},
        {"gr2z", WritePackedBlock(narrow)},
        {"grr", image},
        {"grrz", WritePackedBlock(image)},
    };
    bool written = true;
    for (const auto& [name, bytes] : seeds)
        written = WriteSeedFile(std::string(folder) + "/" + name, bytes.data(), bytes.size()) && written;
    return written ? 0 : 1;
}
