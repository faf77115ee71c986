#pragma once

#include "foundation/text/String.h"
#include "scene/materials/MaterialNode.h"

#include <vector>

// A labelled group of parameter nodes ("ParameterGroup"); groups nest. Serialised as a section named
// by its label.
class MaterialNodeGroup final : public MaterialNode
{
public:
    MaterialNodeGroup(const XmlNode& element, ShaderMaterial* shaderMaterial, Material* owner);

    void Serialize(Serializer& serializer, ShaderMaterial* shaderMaterial) override;

    const String& GetDisplayName() const { return m_displayName; }
    const std::vector<std::unique_ptr<MaterialNode>>& GetChildren() const { return m_children; }

private:
    String m_displayName;
    std::vector<std::unique_ptr<MaterialNode>> m_children;
};
