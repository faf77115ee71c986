#pragma once

#include "foundation/core/Singleton.h"

#include <cstdint>

// The model-file reader as the model resource layer sees it. The reader itself (its type
// definitions, its parse and its pointer walk) implements this interface and publishes itself with
// SetInstance; these types are its own and are only passed through here.
struct Gr2TypeDefinition;
struct Gr2ParsedFile;
struct Gr2FileInfo;

// One section of a parsed file: the reader's name for it and its stored and expanded sizes in bytes.
struct Gr2SectionInfo
{
    const char* name = "";
    std::uint32_t storedSize = 0;
    std::uint32_t expandedSize = 0;
};

// A source of model-file bytes for the reader's whole-file parse.
class Gr2FileReader
{
public:
    virtual ~Gr2FileReader() = default;
    // Copies up to count bytes from the position on into the destination; returns how many it copied
    // (0 at or past the end, and for a negative position or count).
    virtual std::int32_t Read(std::int32_t position, std::int32_t count, void* destination) = 0;
};

class Gr2ReaderService : public Singleton<Gr2ReaderService, 4, 1>
{
public:
    Gr2ReaderService() = default;
    virtual ~Gr2ReaderService() = default;
    Gr2ReaderService(const Gr2ReaderService&) = delete;
    Gr2ReaderService& operator=(const Gr2ReaderService&) = delete;

    // Parses the whole model file held in the buffer (by default through ReadEntireFileFromReader over
    // a memory reader). Null when the size is negative, when data is null with a size above 0, or when
    // the parse fails. The parsed file keeps no reference to the buffer, so the caller may free it at once.
    virtual Gr2ParsedFile* ReadEntireFileFromBuffer(std::int32_t size, const void* data);

    // Parses a whole model file from the reader; null when it cannot.
    virtual Gr2ParsedFile* ReadEntireFileFromReader(Gr2FileReader& reader) = 0;
    // What the bytes of a file parsed from them break of what its header promises (its length, its
    // root's place, its checksum), as a text for a message; null when nothing is known to be wrong, which
    // is all this base can say.
    virtual const char* FindDamage(Gr2ParsedFile* file, std::int32_t size, const void* data);
    // The root file-info object of a parsed file (converted when the file's type tag differs); it
    // lives as long as the file.
    virtual Gr2FileInfo* GetFileInfo(Gr2ParsedFile* file) = 0;
    virtual void ReleaseFile(Gr2ParsedFile* file) = 0;
    // The number of sections of a parsed file (model files written the standard way have 8).
    virtual std::int32_t GetSectionCount(Gr2ParsedFile* file) = 0;
    // Section index of the file, which lies below its section count.
    virtual Gr2SectionInfo GetSectionInfo(Gr2ParsedFile* file, std::int32_t index) = 0;
    // Frees the memory of section index of the file, which lies below its section count; records in it
    // must not be read afterwards.
    virtual void ReleaseFileSection(Gr2ParsedFile* file, std::int32_t index) = 0;
    // The type definition of the file-info root: the members "ArtToolInfo", "ExporterInfo",
    // "FromFileName", "Textures", "Materials", "Skeletons", "VertexDatas", "TriTopologies", "Meshes",
    // "Models", "TrackGroups", "Animations" and "ExtendedData".
    virtual const Gr2TypeDefinition* FileInfoTypeDefinition() const = 0;

    // Turns a raw image of an object tree into a tree the program can use. The image holds the tree
    // as it was written with 32-bit pointer slots: the root at offset 0, no header, and every pointer
    // stored as a 32-bit byte offset from the start of the image (0 for null). Such slots cannot hold
    // addresses in this program, so the walk reads the image by the type definitions and builds the
    // native tree in a new block from AllocateFileBlock (data/files/FileBlock.h), which the caller
    // frees with FreeFileBlock; the image itself is left as it was. Every reference, variant reference
    // (with the type definition it carries), array pointer, element of an array of references and,
    // when rebaseStrings is set, every string is followed once; null stays null. Returns null, with
    // the reason in the log, when an offset or an object lies outside the image or a type cannot be
    // laid out natively.
    virtual Gr2FileInfo* RebasePointers(const Gr2TypeDefinition* type, const void* image, std::uint32_t imageSize,
                                        bool rebaseStrings) = 0;
};
