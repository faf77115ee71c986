#pragma once

#include "foundation/text/String.h"

#include <cstdint>
#include <map>
#include <utility>

// The two process-wide translation tables between the model-file reader's vertex layouts and
// VertexElementList. They exist, empty, from static initialisation to exit; the engine fills them once at
// start-up on the main thread (Gr2Conversion::InitTables) before any model is loaded, and the
// vertex-layout code reads them afterwards, also on loader threads. A test that fills them empties them
// again when it ends.
//
//   const auto found = Gr2MemberTypeMap.find(memberType);

// A table's value: (VertexElement component type, component size in bytes) in the member type map,
// (VertexElement usage, usage index) in the vertex component map.
using Gr2TableEntry = std::pair<std::int32_t, std::int32_t>;

// Reader member type code (for example 10 for a 32-bit float, 21 for a 16-bit float) -> component.
extern std::map<std::int32_t, Gr2TableEntry> Gr2MemberTypeMap;
// Vertex component name as the reader's layouts spell it ("Position", "Normal", "TextureCoordinates0",
// ...) -> usage. Ordered by String::Compare.
extern std::map<String, Gr2TableEntry> Gr2VertexComponentMap;
