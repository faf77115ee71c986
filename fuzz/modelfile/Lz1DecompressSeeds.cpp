// Writes the seed corpus of the Lz1 decompression fuzz target into the folder named on the command line.
#include "fuzz/modelfile/SectionSeeds.h"

int main(int argc, char** argv)
{
    return WriteSectionSeeds(argc, argv, {modelfile::CompressionType::Lz1});
}
