#include "models/gr2/StateGraphData.h"

#include "models/gr2/StateGraphFile.h"

StateGraphData::StateGraphData(StateGraphFile& file, stategraph::character_info* characterInfo)
    : m_file(&file), m_characterInfo(characterInfo)
{
    m_file->AddReference();
}

StateGraphData::~StateGraphData()
{
    m_file->Release();
}
