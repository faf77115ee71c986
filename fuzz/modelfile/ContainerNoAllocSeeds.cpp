// Writes the seed corpus of the caller-memory read fuzz target: writer-made model files in every format the
// reader meets.
#include "fuzz/modelfile/ContainerFuzzing.h"

int main(int argc, char** argv)
{
    return ContainerFuzzing::WriteSeeds(argc, argv);
}
