#pragma once

#include "foundation/text/String.h"

#include <cstdint>
#include <map>
#include <utility>

// Translation tables between the model-file reader's vertex layouts and VertexElementList. They are
// empty until the model layer fills them at engine start-up, and live until process exit.

// Reader member type code (for example 10 for a 32-bit float, 21 for a 16-bit float) ->
// (VertexElement component type, component size in bytes).
extern std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> Gr2MemberTypeMap;

// Vertex component name as the reader's layouts spell it ("Position", "Normal",
// "TextureCoordinates0", ...) -> (VertexElement usage, usage index). Ordered by String::Compare.
extern std::map<String, std::pair<std::int32_t, std::int32_t>> Gr2VertexComponentMap;
