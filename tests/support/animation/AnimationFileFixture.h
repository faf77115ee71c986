#pragma once

#include "animation/records/AnimationRecords.h"
#include "animation/records/FileRootLists.h"
#include "modelfile/container/FileReading.h"
#include "modelfile/container/LoadedFileAccess.h"
#include "modelfile/schema/FileInfoType.h"
#include "tools/modelwriter/ContainerWriter.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Model files of skeletons, models and animations as the exporters write them: a file root made in
// memory (AnimationRecordFixture::FileRoot) is written by the model-file writer in one of the layouts the
// reader meets and read back through the reader, whose loaded records the runtime then works on. The
// same logical tree must give the same results in every layout.
//
//   LoadedAnimationFile file(WriteAnimationFile(format, root));
//   ASSERT_TRUE(file.Loaded());
//   const skeleton* rig = file.Skeleton(0);
namespace animation_fixtures
{
struct AnimationFileFormat
{
    const char* name;
    std::int32_t pointerWidth;
    bool littleEndian;
    // Of every section: 0 plain, 2 Lz1.
    std::int32_t compression;
};

inline const AnimationFileFormat AnimationFileFormats[] = {
    {"Native", modelfile::PointerWidth64, true, 0},
    {"BigEndian", modelfile::PointerWidth64, false, 0},
    {"Compressed", modelfile::PointerWidth64, true, 2},
    {"Pointers32", modelfile::PointerWidth32, true, 0},
    {"Pointers32BigEndian", modelfile::PointerWidth32, false, 2},
};

// Names parameterised tests by format:
// INSTANTIATE_TEST_SUITE_P(Formats, Suite, testing::ValuesIn(AnimationFileFormats), AnimationFileFormatName()).
struct AnimationFileFormatName
{
    template <typename ParamInfo>
    std::string operator()(const ParamInfo& info) const
    {
        return info.param.name;
    }
};

inline void PrintTo(const AnimationFileFormat& format, std::ostream* out)
{
    *out << format.name;
}

inline ContainerWriterOptions AnimationFileOptions(const AnimationFileFormat& format)
{
    ContainerWriterOptions options;
    options.pointerWidth = format.pointerWidth;
    options.littleEndian = format.littleEndian;
    options.sectionCompression.assign(static_cast<std::size_t>(options.sectionCount), format.compression);
    return options;
}

inline std::vector<std::uint8_t> WriteAnimationFile(const AnimationFileFormat& format, const void* fileRoot)
{
    return WriteContainer(modelfile::FileInfoType, fileRoot, AnimationFileOptions(format));
}

// A file read from a copy of its bytes, kept (with the file) as long as the object.
class LoadedAnimationFile
{
public:
    explicit LoadedAnimationFile(std::vector<std::uint8_t> bytes)
        : m_bytes(std::move(bytes)),
          m_file(modelfile::ReadEntireFileFromBuffer(static_cast<std::int32_t>(m_bytes.size()), m_bytes.data())),
          m_root(m_file != nullptr ? modelfile::GetFileInfo(m_file) : nullptr)
    {
    }
    ~LoadedAnimationFile() { modelfile::ReleaseFile(m_file); }
    LoadedAnimationFile(const LoadedAnimationFile&) = delete;
    LoadedAnimationFile& operator=(const LoadedAnimationFile&) = delete;

    // The file was read and its root taken.
    bool Loaded() const { return m_root != nullptr; }
    void* Root() const { return m_root; }

    // Element i of the root's lists (null outside them).
    anim::skeleton* Skeleton(std::int32_t i) const { return static_cast<anim::skeleton*>(Element("Skeletons", i)); }
    anim::model* Model(std::int32_t i) const { return static_cast<anim::model*>(Element("Models", i)); }
    anim::animation* Animation(std::int32_t i) const { return static_cast<anim::animation*>(Element("Animations", i)); }

private:
    void* Element(const char* list, std::int32_t i) const
    {
        const anim::FileRootList elements = anim::GetFileRootList(m_root, list);
        return i >= 0 && i < elements.count ? elements.At(i) : nullptr;
    }

    std::vector<std::uint8_t> m_bytes;
    modelfile::LoadedFile* m_file;
    void* m_root;
};
} // namespace animation_fixtures
