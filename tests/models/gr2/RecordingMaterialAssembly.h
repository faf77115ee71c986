#pragma once

#include "render/shaders/MaterialShaderAssembly.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderMaterial.h"

#include <algorithm>
#include <string>
#include <vector>

// A material assembly routine for tests, registered for its lifetime: it records a copy of every
// description it is asked for and answers with a new shader material named after the material and a new
// shader, except for the material names it is told to refuse.
class RecordingMaterialAssembly
{
public:
    RecordingMaterialAssembly() { MaterialShaderAssembly::RegisterCallback(&m_callback); }
    ~RecordingMaterialAssembly() { MaterialShaderAssembly::UnregisterCallback(&m_callback); }
    RecordingMaterialAssembly(const RecordingMaterialAssembly&) = delete;
    RecordingMaterialAssembly& operator=(const RecordingMaterialAssembly&) = delete;

    void Refuse(const std::string& materialName) { m_refused.push_back(materialName); }
    const std::vector<MaterialShaderAssembly::Description>& Descriptions() const { return m_descriptions; }

private:
    bool Assemble(const MaterialShaderAssembly::Description& description, ShaderMaterial*& material, Shader*& shader)
    {
        m_descriptions.push_back(description);
        if (std::find(m_refused.begin(), m_refused.end(), description.materialName.GetCString()) != m_refused.end())
            return false;
        material = new ShaderMaterial(description.materialName);
        shader = new Shader();
        return true;
    }

    std::vector<MaterialShaderAssembly::Description> m_descriptions;
    std::vector<std::string> m_refused;
    MaterialShaderAssembly::Callback m_callback{this, &RecordingMaterialAssembly::Assemble};
};
