#pragma once

#include "models/gr2/Gr2ConversionTables.h"
#include "render/modelfile/Gr2LookupTables.h"

// Fills the vertex conversion tables for a test and empties them again afterwards, as the process had
// them before the engine's start-up.
class ConversionTablesScope
{
public:
    ConversionTablesScope() { Gr2Conversion::InitTables(); }
    ~ConversionTablesScope()
    {
        Gr2MemberTypeMap.clear();
        Gr2VertexComponentMap.clear();
    }
    ConversionTablesScope(const ConversionTablesScope&) = delete;
    ConversionTablesScope& operator=(const ConversionTablesScope&) = delete;
};
