#pragma once

#include "models/modelfile/Gr2FileBase.h"

namespace stategraph
{
struct character_info;
}
class StateGraphData;

// One loaded state-graph file (".gsf"): the parsed file and the character info at its root, which lives
// inside the parsed file. State-graph files are not shared: every Gr2ResourceManager::LoadStateGraphFile
// reads its file again into a new object with one reference for the caller.
//
//   StateGraphFile* file = Gr2ResourceManager::GetInstance()->LoadStateGraphFile("[CHARP]/Hans/Hans.gsf");
//   StateGraphData* data = file->CreateStateGraphData();
//   file->Release();                       // the data holds its own reference
class StateGraphFile : public Gr2FileBase
{
public:
    // Takes over the parsed file, whose root is the character info.
    StateGraphFile(const String& path, Gr2ParsedFile* file, stategraph::character_info* characterInfo);

    stategraph::character_info* GetCharacterInfo() const { return m_characterInfo; }

    // A new StateGraphData on this file and its character info, with one reference for the caller.
    StateGraphData* CreateStateGraphData();

private:
    stategraph::character_info* m_characterInfo;
};
