#pragma once

#include "stategraph/character/CharacterInfoType.h"
#include "tests/support/animation/AnimationFileFixture.h"
#include "tests/support/animation/AnimationRecordFixture.h"
#include "tools/modelwriter/TreeBuilder.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// Character infos made in memory with animation sets of source file references, and a shelf of animation
// files (written by the model-file writer and read back) that a binding callback loads by name.
//
//   CharacterInfoFixture characters;
//   character_info* info = characters.Info({{"Base", {{"walk.gr2", 0, 0}}}});
//   AnimationFileShelf files;
//   files.Add("walk.gr2", {"Walk"});
//   StateGraphBindCharacterFileReferences(info, &AnimationFileShelf::Load, &files);
namespace stategraph_fixtures
{
struct ReferenceSpec
{
    std::string file;
    std::int32_t expectedCount;
    std::uint32_t crc;
};

struct SetSpec
{
    std::string name;
    std::vector<ReferenceSpec> references;
};

class CharacterInfoFixture
{
public:
    stategraph::character_info* Info(const std::vector<SetSpec>& sets)
    {
        using namespace stategraph;
        unsigned char* info = m_tree.Add(CharacterInfoType);
        std::vector<const void*> setRecords;
        for (const SetSpec& spec : sets)
        {
            unsigned char* set = m_tree.Add(AnimationSetType);
            m_tree.SetString(set, AnimationSetType, "Name", spec.name);
            std::vector<const void*> references;
            for (const ReferenceSpec& reference : spec.references)
            {
                unsigned char* record = m_tree.Add(SourceFileReferenceType);
                m_tree.SetString(record, SourceFileReferenceType, "SourceFilename", reference.file);
                m_tree.SetInt32(record, SourceFileReferenceType, "ExpectedAnimCount", reference.expectedCount);
                m_tree.SetBytes(record, SourceFileReferenceType, "AnimCRC", &reference.crc, sizeof(reference.crc));
                references.push_back(record);
            }
            m_tree.SetReferenceArray(set, AnimationSetType, "SourceFileReferences", references);
            setRecords.push_back(set);
        }
        m_tree.SetReferenceArray(info, CharacterInfoType, "AnimationSets", setRecords);
        m_last = reinterpret_cast<character_info*>(info);
        return m_last;
    }

    // Reference r of set s of the last info made.
    stategraph::source_file_reference& Reference(std::int32_t s, std::int32_t r) const
    {
        const stategraph::animation_set* set = ReferenceAt(m_last->AnimationSets, s);
        return *ReferenceAt(set->SourceFileReferences, r);
    }

private:
    TreeBuilder m_tree;
    stategraph::character_info* m_last = nullptr;
};

class AnimationFileShelf
{
public:
    // A file holding (empty) animations of the names, known by the file name from now on.
    void Add(const std::string& file, const std::vector<std::string>& animationNames)
    {
        animation_fixtures::AnimationRecordFixture records;
        std::vector<const void*> clips;
        for (const std::string& name : animationNames)
            clips.push_back(records.Animation(name, {}));
        m_files[file] = std::make_unique<animation_fixtures::LoadedAnimationFile>(
            animation_fixtures::WriteAnimationFile(animation_fixtures::AnimationFileFormats[0],
                                                   records.FileRoot({}, {}, clips)));
    }

    void* Info(const std::string& file) const
    {
        auto found = m_files.find(file);
        return found != m_files.end() ? found->second->Root() : nullptr;
    }

    // The file names asked for, in order.
    const std::vector<std::string>& Requests() const { return m_requests; }

    // The binding callback; the user data is the shelf.
    static void* Load(const stategraph::character_info*, const char* file, void* shelf)
    {
        auto* self = static_cast<AnimationFileShelf*>(shelf);
        self->m_requests.emplace_back(file);
        return self->Info(file);
    }

private:
    std::map<std::string, std::unique_ptr<animation_fixtures::LoadedAnimationFile>> m_files;
    std::vector<std::string> m_requests;
};
} // namespace stategraph_fixtures
