#pragma once

#include "foundation/text/String.h"

#include <vector>

// A material's name with the names and types of its parameters, for diagnostics.
//
//   MaterialDescription description("floor");
//   description.AddParameter("diffuseColor", "float4");
//   description.Dump();
class MaterialDescription
{
public:
    struct Parameter
    {
        String name;
        String type;
    };

    explicit MaterialDescription(const String& name) : m_name(name) {}

    void AddParameter(const String& name, const String& type) { m_parameters.push_back({name, type}); }
    const String& GetName() const { return m_name; }
    const std::vector<Parameter>& GetParameters() const { return m_parameters; }

    // Logs "Material description for material <name>:", then, one indent level deeper, the parameter
    // count and one line per parameter.
    void Dump() const;

private:
    String m_name;
    std::vector<Parameter> m_parameters;
};
