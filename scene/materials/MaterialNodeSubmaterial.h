#pragma once

#include "foundation/text/String.h"
#include "scene/materials/MaterialNode.h"

// Links a published ShaderMaterial (a light's, the camera's) into the material's ShaderMaterial, so
// that its shader sees those constants. The node listens to the MaterialRegistry for its whole life and
// looks its name up again on every notification: links follow publications that come, go or rename.
class MaterialNodeSubmaterial final : public MaterialNode
{
public:
    MaterialNodeSubmaterial(const XmlNode& element, ShaderMaterial* shaderMaterial, Material* owner);
    ~MaterialNodeSubmaterial() override;

    // The link name under the display name; a read name is linked at once.
    void Serialize(Serializer& serializer, ShaderMaterial* shaderMaterial) override;

    // Drops the current link and links the material published under the link name, if any.
    void Relink();

    const String& GetLinkName() const { return m_linkName; }
    ShaderMaterial* GetLinked() const { return m_linked; }

private:
    String m_displayName;
    ShaderMaterial* m_shaderMaterial;
    ShaderMaterial* m_linked = nullptr;
    String m_linkName;
};
