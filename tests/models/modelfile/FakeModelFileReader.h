#pragma once

#include "models/modelfile/Gr2ReaderService.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A tiny model-file reader for the loading tests. Its file-info tree has one string, a texture count
// and an array of references to textures; a texture has a name and a width.
struct Gr2Texture
{
    const char* name;
    std::int32_t width;
};

struct Gr2FileInfo
{
    const char* fromFileName;
    std::int32_t textureCount;
    Gr2Texture** textures;
};

struct Gr2ParsedFile
{
    std::string fromFileName;
    Gr2FileInfo info;
};

struct Gr2TypeDefinition
{
    const char* name;
};

// Parses "FAKEGR2:" followed by the file name (a standard model file of this reader), and converts raw
// images laid out as:
//   file info  +0 string offset, +4 texture count, +8 offset of an array of texture offsets
//   texture    +0 string offset, +4 width
// with every offset 32-bit from the start of the image and 0 for null.
class FakeModelFileReader : public Gr2ReaderService
{
public:
    static const Gr2TypeDefinition FileInfoType;
    static constexpr const char* FileMagic = "FAKEGR2:";

    // Stands in for the published reader while it lives, and gives its place back after.
    FakeModelFileReader() : m_published(GetInstance()) { SetInstance(this); }
    ~FakeModelFileReader() override { SetInstance(m_published); }

    Gr2ParsedFile* ReadEntireFileFromReader(Gr2FileReader& reader) override;
    Gr2FileInfo* GetFileInfo(Gr2ParsedFile* file) override
    {
        if (onGetFileInfo)
            onGetFileInfo();
        return withoutFileInfo ? nullptr : &file->info;
    }
    void ReleaseFile(Gr2ParsedFile* file) override;
    // Its files have no sections.
    std::int32_t GetSectionCount(Gr2ParsedFile*) override { return 0; }
    Gr2SectionInfo GetSectionInfo(Gr2ParsedFile*, std::int32_t) override { return {}; }
    void ReleaseFileSection(Gr2ParsedFile*, std::int32_t) override {}
    const Gr2TypeDefinition* FileInfoTypeDefinition() const override { return &FileInfoType; }
    Gr2FileInfo* RebasePointers(const Gr2TypeDefinition* type, const void* image, std::uint32_t imageSize,
                                bool rebaseStrings) override;

    // Parsed files then have no file info (as when the reader cannot convert a root).
    bool withoutFileInfo = false;
    // Runs as each parsed file's info is asked for.
    std::function<void()> onGetFileInfo;
    int parsedFiles = 0;
    int freedFiles = 0;

private:
    Gr2ReaderService* m_published;
};

// Builds raw images in the 32-bit offset layout above.
class RawImageWriter
{
public:
    RawImageWriter();

    // Appends the text with its NUL and returns its offset.
    std::uint32_t AddString(const std::string& text);
    std::uint32_t AddTexture(std::uint32_t nameOffset, std::int32_t width);
    // Appends the array of texture offsets and points the file info at it.
    void SetTextures(const std::vector<std::uint32_t>& textureOffsets);
    void SetFromFileName(std::uint32_t offset) { Put(0, offset); }
    void Put(std::uint32_t offset, std::uint32_t value);

    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

private:
    std::uint32_t Append(std::uint32_t size);

    std::vector<std::uint8_t> m_bytes;
};
