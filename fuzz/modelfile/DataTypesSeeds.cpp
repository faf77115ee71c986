// Writes the seed corpus of the data types fuzz target into the folder named on the command line:
// sections of sound definitions laid out by the fuzz input writer: the root record of model files,
// definitions that refer to each other, nested inline records with transforms and 16-bit arrays, and the
// withdrawn kind.
#include "tests/modelfile/types/DataTypesFuzzInput.h"

#include <cstdio>
#include <string>

using namespace modelfile;

namespace
{
bool WriteSeed(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

struct Seed
{
    const char* name;
    std::vector<std::string> names;
    std::vector<DataTypesFuzzDefinition> definitions;
};
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    const Seed seeds[] = {
        {"file-info",
         {"ArtToolInfo", "FromFileName", "Meshes", "Models", "ExtendedData", "Value"},
         {{{ReferenceMember, 0, 1, 0},
           {StringMember, 1, -1, 0},
           {ArrayOfReferencesMember, 2, 1, 0},
           {ArrayOfReferencesMember, 3, 1, 0},
           {VariantReferenceMember, 4, -1, 0}},
          {{Int32Member, 5, -1, 0}, {Real32Member, 5, -1, 3}}}},
        {"cycle",
         {"Name", "Children", "Parent", "Nodes"},
         {{{StringMember, 0, -1, 0}, {ReferenceToArrayMember, 1, 1, 0}},
          {{ReferenceMember, 2, 0, 0}, {ArrayOfReferencesMember, 3, 0, 0}, {ReferenceToVariantArrayMember, 3, -1, 0}}}},
        {"inline",
         {"Bone", "Transform", "Weights", "Flags", "Joints", "Tags"},
         {{{InlineMember, 4, 1, 2}, {Int16Member, 3, -1, 3}, {UInt8Member, 5, -1, 5}},
          {{TransformMember, 1, -1, 0}, {NormalUInt16Member, 2, -1, 4}, {InlineMember, 0, 2, 0}},
          {{Real16Member, 2, -1, 2}, {EmptyReferenceMember, 0, -1, 0}}}},
        {"removed-kind",
         {"Switch", "Tail"},
         {{{RemovedMember, 0, 1, 0}, {Int32Member, 1, -1, 0}}, {{UInt32Member, 1, -1, 0}}}},
    };
    bool written = true;
    for (const Seed& seed : seeds)
        written = written &&
                  WriteSeed(std::string(argv[1]) + "/" + seed.name, WriteDataTypesFuzzInput(seed.names, seed.definitions, 0));
    if (!written)
    {
        std::fprintf(stderr, "could not write the seeds into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
