#pragma once

#include "models/gr2/Gr2ConversionTables.h"
#include "models/modelfile/Gr2LookupTables.h"

// Installs filled vertex conversion tables for a test; they go again with the scope, as the process had
// none before the engine's start-up.
class ConversionTablesScope
{
public:
    ConversionTablesScope()
    {
        Gr2Conversion::InitTables(m_tables);
        m_tables.Install();
    }
    ConversionTablesScope(const ConversionTablesScope&) = delete;
    ConversionTablesScope& operator=(const ConversionTablesScope&) = delete;

private:
    Gr2LookupTables m_tables;
};
