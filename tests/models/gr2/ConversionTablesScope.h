#pragma once

#include "models/gr2/Gr2ConversionTables.h"
#include "models/modelfile/Gr2LookupTables.h"

// Fills the vertex conversion tables for a test as the engine's start-up does, and empties them again
// with the scope, as the process had them before.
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
