/*
 * Keeps a state's parameters as text in one map: the number setters format into SetString, the
 * number getters parse what GetString finds, and each name passes through Key first.
 */
#include "app/gamestates/GameStateParameters.h"

GameStateParameters::GameStateParameters(const String& stateName)
    : m_stateName(stateName)
{
}

bool GameStateParameters::Has(const String& name) const
{
    return m_values.find(Key(name)) != m_values.end();
}

void GameStateParameters::SetString(const String& name, const String& value)
{
    m_values[Key(name)] = value;
}

void GameStateParameters::SetInt(const String& name, std::int32_t value)
{
    SetString(name, String::Format("%d", value));
}

void GameStateParameters::SetFloat(const String& name, float value)
{
    // Six decimals are kept, so 0.0000001 is stored as "0.000000" and reads back as 0.
    SetString(name, String::Format("%f", static_cast<double>(value)));
}

const String& GameStateParameters::GetString(const String& name)
{
    // Later insertions leave the returned reference valid, but setting the same name changes its
    // text.
    return m_values[Key(name)];
}

String GameStateParameters::Describe() const
{
    String text;
    for (const auto& [name, value] : m_values)
    {
        if (!text.IsEmpty())
            text.Append(" ");
        text.Append(name.GetCString());
        text.Append("=");
        text.Append(value.GetCString());
    }
    return text;
}

std::int32_t GameStateParameters::GetInt(const String& name)
{
    return GetString(name).ToInt();
}

float GameStateParameters::GetFloat(const String& name)
{
    return GetString(name).ToFloat();
}

String GameStateParameters::Key(const String& name)
{
    // Lower-cases a copy, as ToLower works in place.
    String key(name);
    key.ToLower();
    return key;
}
