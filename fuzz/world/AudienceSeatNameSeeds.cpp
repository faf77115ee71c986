// Writes the seed corpus of the seat-name fuzz target: seats of every section, near and far, and the
// names a locator model may hold that are no seats.
#include "fuzz/SeedCorpus.h"

#include <string>

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    const char* names[] = {"placeholder_NE_3_2_7", "placeholder_NW_0_6_0", "placeholder_S_1_7_2", "placeholder_N_0_2_0",
                           "placeholder_NE_0_2", "placeholder_S_0_-4_0", "Camera_Target", "placeholder_"};
    bool written = true;
    int index = 0;
    for (const std::string name : names)
        written = written && WriteSeedFile(std::string(folder) + "/seat-" + std::to_string(index++), name.data(), name.size());
    return written ? 0 : 1;
}
