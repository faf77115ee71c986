#pragma once

#include "foundation/core/Delegate.h"
#include "foundation/core/NonCopyable.h"
#include "foundation/core/ReferenceCounted.h"
#include "foundation/text/String.h"

#include <cstdint>
#include <vector>

namespace stategraph
{
struct character_info;
}
class Gr2File;
class StateGraphFile;

// The engine's shared data of one loaded state-graph file, which every character animated by that file
// uses: the file (held by a counted reference while the data lives), its character info and the
// animation files bound to the info's animation sets. Made by StateGraphFile::CreateStateGraphData with
// one reference for the caller; bound once per animation set the game uses, before any sampler is made
// on it; released by its last holder, which releases the bound files and the state-graph file.
//
//   StateGraphData* data = file->CreateStateGraphData();
//   data->BindAnimations({}, "[CHARP]/Hans/Animations/", "Base");   // files beside each other
//   StateGraphSampler hans(*data, hansModel, "Base");
//   data->Release();
class StateGraphData : public ReferenceCounted, public NonCopyable
{
public:
    // (file name as the state graph names it, null for a reference that names none; the caller's text)
    // -> a loaded file with one reference for the data, or null.
    using Loader = Delegate<Gr2File*, const char*, const char*>;

    StateGraphData(StateGraphFile& file, stategraph::character_info* characterInfo);
    ~StateGraphData() override;

    StateGraphFile* GetFile() const { return m_file; }
    stategraph::character_info* GetCharacterInfo() const { return m_characterInfo; }

    // Loads the files the named set refers to (every set without a name) through the loader and binds
    // them to the character info, which checks their animation counts and CRCs. Without a loader, a file
    // is loaded by the resource manager from the text followed by the last component of the file name
    // the graph holds. Every file loaded stays referenced for the data's life, also one the check refused;
    // true when every reference of the set (of every set) ended up bound.
    bool BindAnimations(const Loader& loader, const char* text, const char* setName);

    std::int32_t GetAnimationSetCount() const;
    // Null for an index outside the sets.
    const char* GetAnimationSetName(std::int32_t index) const;
    // The first set whose name equals the name byte for byte; -1 for none (also for a null name).
    std::int32_t FindAnimationSet(const char* name) const;

    // Whether BindAnimations has been called at all, and whether it was called for the set by that name
    // (compared byte for byte).
    bool HasBindings() const { return !m_boundFiles.empty(); }
    bool IsSetBound(const char* name) const;

private:
    StateGraphFile* m_file;
    stategraph::character_info* m_characterInfo;
    // In binding order. Copies, not the callers' texts: a caller's name may be a temporary or freed once
    // the binding call returns, and a kept pointer to it would dangle for every later IsSetBound.
    std::vector<String> m_boundSetNames;
    // The files each binding call loaded, held until the data goes.
    std::vector<std::vector<Gr2File*>> m_boundFiles;
};
