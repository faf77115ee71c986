/*
 * Logs a material's name, then its parameter count and numbered parameters one indent level
 * deeper.
 */
#include "scene/materials/MaterialDescription.h"

#include "foundation/diagnostics/Log.h"

void MaterialDescription::Dump() const
{
    Log("Material description for material <%s>:\n", m_name.GetCString());
    Log(LOG_INDENT_MORE);
    Log("#parameters: %d\n", static_cast<int>(m_parameters.size()));
    for (std::size_t n = 0; n < m_parameters.size(); ++n)
        Log("Parameter %d: name <%s>, type <%s>\n", static_cast<int>(n), m_parameters[n].name.GetCString(),
            m_parameters[n].type.GetCString());
    // Balances the increase above, so later log lines return to the caller's indent.
    Log(LOG_INDENT_LESS);
}
