#include "render/modelfile/Gr2LookupTables.h"

std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> Gr2MemberTypeMap;
std::map<String, std::pair<std::int32_t, std::int32_t>> Gr2VertexComponentMap;
