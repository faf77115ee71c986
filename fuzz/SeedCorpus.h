#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// What the seed programs of the fuzz targets share: the corpus folder from the command line and writing
// one seed file.
//
//   int main(int argc, char** argv) { const char* folder = SeedCorpusFolder(argc, argv); ... }

// The folder named on the command line, or null (with the usage on standard error) without one.
inline const char* SeedCorpusFolder(int argc, char** argv)
{
    if (argc == 2)
        return argv[1];
    std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
    return nullptr;
}

// Writes the bytes as the whole file; false (with a message) when it cannot be written.
inline bool WriteSeedFile(const std::string& path, const void* bytes, std::size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    const bool written = file != nullptr && std::fwrite(bytes, 1, size, file) == size;
    if (file == nullptr || std::fclose(file) != 0 || !written)
    {
        std::fprintf(stderr, "could not write the seed %s\n", path.c_str());
        return false;
    }
    return true;
}
