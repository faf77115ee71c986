// Writes the seed corpus of the section decompression fuzz target into the folder named on the command
// line: streams of both codecs, plain data, and plain data marked with an unknown type.
#include "fuzz/modelfile/SectionSeeds.h"

namespace
{
constexpr std::int32_t UnknownType = 3;
} // namespace

int main(int argc, char** argv)
{
    return WriteSectionSeeds(argc, argv, {modelfile::CompressionType::Plain, modelfile::CompressionType::Lz0, modelfile::CompressionType::Lz1, UnknownType});
}
