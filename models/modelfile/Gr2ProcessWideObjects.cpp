#include "models/modelfile/Gr2FileBusyScope.h"
#include "models/modelfile/Gr2LookupTables.h"

// The model-file layer's process-wide objects, made at static initialisation in this order and destroyed
// in the reverse order at exit: the busy lock, then the member-type map, then the vertex-component map.
// They stand in one file because only within one file is the order of static initialisation fixed.
CriticalSection Gr2FileBusyLock;
std::map<std::int32_t, Gr2TableEntry> Gr2MemberTypeMap;
std::map<String, Gr2TableEntry> Gr2VertexComponentMap;
