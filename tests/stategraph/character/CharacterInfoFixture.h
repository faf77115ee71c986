#pragma once

#include "stategraph/character/CharacterInfoType.h"
#include "tests/support/animation/AnimationFileFixture.h"
#include "tools/stategraphwriter/AnimationSetFiles.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"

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
        StateGraphTokenBuilder& graph = *m_graphs.emplace_back(std::make_unique<StateGraphTokenBuilder>());
        for (const SetSpec& description : sets)
        {
            unsigned char* set = graph.AddAnimationSet(description.name);
            for (const ReferenceSpec& reference : description.references)
                graph.AddSourceFile(set, reference.file, reference.expectedCount, reference.crc);
        }
        m_last = reinterpret_cast<stategraph::character_info*>(graph.CharacterInfo());
        return m_last;
    }

    // Reference r of set s of the last info made.
    stategraph::source_file_reference& Reference(std::int32_t s, std::int32_t r) const
    {
        const stategraph::animation_set* set = anim::ReferenceAt(m_last->AnimationSets, s);
        return *anim::ReferenceAt(set->SourceFileReferences, r);
    }

private:
    std::vector<std::unique_ptr<StateGraphTokenBuilder>> m_graphs;
    stategraph::character_info* m_last = nullptr;
};

class AnimationFileShelf
{
public:
    // A file holding (empty) animations of the names, known by the file name from now on.
    void Add(const std::string& file, const std::vector<std::string>& animationNames)
    {
        m_files[file] = std::make_unique<animation_fixtures::LoadedAnimationFile>(WriteAnimationSetFile(animationNames));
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
