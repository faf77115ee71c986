/*
 * Keeps named values in an ordered map and hands them out by reference; a reference to a stored
 * value stays valid until that name is erased or the map cleared.
 */
#include "foundation/text/Parameterizable.h"

namespace
{
const Variant& EmptyVariant()
{
    // Built on the first miss, so it depends on no start-up order.
    static const Variant empty;
    return empty;
}

const Parameterizable::Defaults kDefaults;
} // namespace

void Parameterizable::SetParameter(const String& name, const Variant& value)
{
    m_parameters[name] = value;
}

const Variant& Parameterizable::GetParameter(const String& name) const
{
    // operator[] would add an entry on a mere read.
    const auto found = m_parameters.find(name);
    return found != m_parameters.end() ? found->second : EmptyVariant();
}

bool Parameterizable::HasParameter(const String& name) const
{
    return m_parameters.find(name) != m_parameters.end();
}

void Parameterizable::RemoveParameter(const String& name)
{
    m_parameters.erase(name);
}

void Parameterizable::ClearParameters()
{
    m_parameters.clear();
}

const Parameterizable::Defaults& Parameterizable::GetDefaults() const
{
    return kDefaults;
}
