#include "models/modelfile/Gr2LookupTables.h"

namespace
{
const Gr2LookupTables* g_installedTables = nullptr;
} // namespace

Gr2LookupTables::~Gr2LookupTables()
{
    if (g_installedTables == this)
        g_installedTables = nullptr;
}

void Gr2LookupTables::Install()
{
    g_installedTables = this;
}

const Gr2LookupTables& Gr2LookupTables::Installed()
{
    static const Gr2LookupTables none;
    return g_installedTables != nullptr ? *g_installedTables : none;
}
