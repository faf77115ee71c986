#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// Sets (or, given no value, removes) a process environment variable for the life of the object and
// restores the previous state afterwards.
class ScopedEnvironmentVariable
{
public:
    ScopedEnvironmentVariable(const char* name, std::optional<std::string> value) : m_name(name)
    {
        if (const char* previous = std::getenv(name))
            m_previous = previous;
        Apply(value);
    }
    ~ScopedEnvironmentVariable() { Apply(m_previous); }
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    void Apply(const std::optional<std::string>& value)
    {
        if (value)
            setenv(m_name.c_str(), value->c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }

    std::string m_name;
    std::optional<std::string> m_previous;
};
