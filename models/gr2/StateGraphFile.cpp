/*
 * Joins a parsed state-graph file to its character info and makes the data objects that characters
 * share.
 */
#include "models/gr2/StateGraphFile.h"

#include "models/gr2/StateGraphData.h"

StateGraphFile::StateGraphFile(const String& path, Gr2ParsedFile* file, stategraph::character_info* characterInfo)
    : Gr2FileBase(path), m_characterInfo(characterInfo)
{
    // A base class member, so it cannot stand in the initializer list.
    gr2File = file;
}

StateGraphData* StateGraphFile::CreateStateGraphData()
{
    return new StateGraphData(*this, m_characterInfo);
}
