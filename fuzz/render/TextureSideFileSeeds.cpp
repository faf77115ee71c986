// Writes the seed corpus of the side-file reader's fuzz target into the folder named on the command
// line: 2D files in both level layouts and a cube file, each behind the byte that selects the kind.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Shifts put the low byte first whatever the host's byte order, so 0x31545844 becomes 44 58 54 31,
// which reads "DXT1" in the file.
void PutUInt32(std::string& bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
    {
        bytes.push_back(static_cast<char>(value >> (8 * i)));
    }
}

// After the selecting byte come 20 zero bytes, five words and 24 zero bytes, 64 in all, then the
// table of level sizes and the level data.
std::string SideFile(bool cube, std::uint32_t format, std::uint32_t width, std::uint32_t height, std::uint32_t flags,
                     const std::vector<std::uint32_t>& levelSizes)
{
    std::string bytes(1, cube ? '\1' : '\0');
    bytes += std::string(20, '\0');
    PutUInt32(bytes, format);
    PutUInt32(bytes, width);
    PutUInt32(bytes, height);
    PutUInt32(bytes, static_cast<std::uint32_t>(levelSizes.size()));
    PutUInt32(bytes, flags);
    bytes += std::string(24, '\0');
    // The table is padded with zero entries to a multiple of eight: three sizes give (3 + 7) / 8 *
    // 8 = 8 entries, five of them zero.
    const std::size_t entries = (levelSizes.size() + 7) / 8 * 8;
    for (std::size_t i = 0; i < entries; ++i)
    {
        PutUInt32(bytes, i < levelSizes.size() ? levelSizes[i] : 0);
    }
    // A cube file tables all its sizes but holds data for the first level alone; a 2D file holds
    // data for each level, filled with its own letter.
    for (std::size_t i = 0; i < levelSizes.size() && !(cube && i > 0); ++i)
    {
        bytes += std::string(levelSizes[i], static_cast<char>('a' + i));
    }
    return bytes;
}

bool WriteSeed(const std::string& path, const std::string& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
    {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The close comes first, so the file is closed even after a short write, and a failed final
    // flush also counts as failure.
    return std::fclose(file) == 0 && written;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const std::uint32_t dxt1 = 0x31545844; // 'DXT1'
    const bool written = WriteSeed(folder + "/levels.q7", SideFile(false, 21, 4, 4, 1, {64, 16, 4})) &&
                         WriteSeed(folder + "/block.q7", SideFile(false, dxt1, 8, 8, 0x101, {32, 8, 8, 8})) &&
                         WriteSeed(folder + "/cube.q7", SideFile(true, 21, 2, 12, 1, {96, 24}));
    if (!written)
    {
        std::fprintf(stderr, "could not write the seeds into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
