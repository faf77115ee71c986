#pragma once

#include "foundation/core/NonCopyable.h"
#include "foundation/core/ReferenceCounted.h"

namespace stategraph
{
struct character_info;
}
class StateGraphFile;

// The engine's shared data of one loaded state-graph file, which every character animated by that file
// uses: the file (held by a counted reference while the data lives) and its character info. Made by
// StateGraphFile::CreateStateGraphData with one reference for the caller; released by its last holder.
//
//   StateGraphData* data = file->CreateStateGraphData();
//   const stategraph::character_info* info = data->GetCharacterInfo();
//   data->Release();
class StateGraphData : public ReferenceCounted, public NonCopyable
{
public:
    StateGraphData(StateGraphFile& file, stategraph::character_info* characterInfo);
    ~StateGraphData() override;

    StateGraphFile* GetFile() const { return m_file; }
    stategraph::character_info* GetCharacterInfo() const { return m_characterInfo; }

private:
    StateGraphFile* m_file;
    stategraph::character_info* m_characterInfo;
};
