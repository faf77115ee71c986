#pragma once

#include "models/modelfile/Gr2FileBase.h"

#include <atomic>
#include <cstdint>

struct Gr2FileInfo;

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
// file info means "not loaded". The shared model file of the resource manager derives from it.
class Gr2FileRecord : public Gr2FileBase
{
public:
    explicit Gr2FileRecord(const String& fileName);
    // Frees the file info when the record owns it (raw kinds); the base then releases the parsed file.
    ~Gr2FileRecord() override;

    static std::int32_t KindFromFileName(const String& fileName);

    // Frees what loading filled in, so that the record reads as not loaded again.
    void Unload();

    bool IsKind(std::int32_t value) const { return kind == value; }

    // Set when fileInfo is a block of the record's own (raw kinds).
    bool ownsFileInfo = false;
    // The root file-info object; null until loaded.
    Gr2FileInfo* fileInfo = nullptr;
    const std::int32_t kind;
    // Set while a Gr2FileBusyScope holds the record.
    std::atomic<bool> busy{false};
};
