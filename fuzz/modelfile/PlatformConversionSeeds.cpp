// Writes the seed corpus of the platform conversion fuzz target: writer-made files for 32-bit pointers in
// both byte orders, plain and with Lz0 and Lz1 sections.
#include "fuzz/SeedCorpus.h"
#include "tools/modelwriter/SampleModelTree.h"

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    const struct
    {
        const char* name;
        bool littleEndian;
        std::int32_t compression;
    } seeds[] = {{"little", true, 0}, {"big", false, 0}, {"little-lz1", true, 2}, {"big-lz0", false, 1}};
    bool written = true;
    for (const auto& seed : seeds)
    {
        SampleModelTree sample;
        ContainerWriterOptions options = sample.Options();
        options.pointerWidth = modelfile::PointerWidth32;
        options.littleEndian = seed.littleEndian;
        options.sectionCompression = {seed.compression, seed.compression, seed.compression};
        const std::vector<std::uint8_t> bytes = WriteContainer(sample.RootType(), sample.Root(), options);
        written = WriteSeedFile(std::string(folder) + "/" + seed.name, bytes.data(), bytes.size()) && written;
    }
    return written ? 0 : 1;
}
