#pragma once

#include "foundation/text/String.h"

#include <atomic>
#include <cstdint>

struct Gr2FileInfo;
struct Gr2ParsedFile;

// How a model file is stored, taken from the extension of its name (case matters).
namespace Gr2FileKind
{
// "gr2" and every extension not listed below: a model file that the reader parses.
constexpr std::int32_t Standard = 0;
// "grr": a raw image of the file-info tree.
constexpr std::int32_t Raw = 1;
// "gr2z": a packed block holding a model file.
constexpr std::int32_t Compressed = 2;
// "grrz": a packed block holding a raw image.
constexpr std::int32_t CompressedRaw = 3;
} // namespace Gr2FileKind

// The record of one model file of the model resource layer: what has been loaded for it and whether
// a thread is loading it now. Loading fills it once (see Gr2FileLoader and Gr2FileBusyScope); null
// file info means "not loaded".
class Gr2File
{
public:
    explicit Gr2File(const String& fileName);
    // Frees the file info when the record owns it (raw kinds), then the parsed file when one is held.
    ~Gr2File();
    Gr2File(const Gr2File&) = delete;
    Gr2File& operator=(const Gr2File&) = delete;

    static std::int32_t KindFromFileName(const String& fileName);

    bool IsKind(std::int32_t value) const { return kind == value; }
    const String& GetFileName() const { return m_fileName; }

    // The reader's parsed file (standard and compressed kinds only).
    Gr2ParsedFile* gr2File = nullptr;
    // The root file-info object; null until loaded.
    Gr2FileInfo* fileInfo = nullptr;
    // Set when fileInfo is a block of the record's own (raw kinds).
    bool ownsFileInfo = false;
    const std::int32_t kind;
    // Set while a Gr2FileBusyScope holds the record, and the thread that holds it.
    std::atomic<bool> busy{false};
    std::atomic<std::uint32_t> busyThread{0};

private:
    String m_fileName;
};
