/*
 * Defines the two translation maps, which start out empty.
 */
#include "models/modelfile/Gr2LookupTables.h"

std::map<std::int32_t, Gr2TableEntry> Gr2MemberTypeMap;
std::map<String, Gr2TableEntry> Gr2VertexComponentMap;
