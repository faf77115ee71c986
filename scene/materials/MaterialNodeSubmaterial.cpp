/*
 * Keeps one link between two ShaderMaterials current: construction, a successful read and the
 * registry's notifications all run Relink.
 */
#include "scene/materials/MaterialNodeSubmaterial.h"

#include "data/serialization/Serializer.h"
#include "data/xml/XmlNode.h"
#include "render/shaders/ShaderMaterial.h"
#include "scene/materials/MaterialRegistry.h"

MaterialNodeSubmaterial::MaterialNodeSubmaterial(const XmlNode& element, ShaderMaterial* shaderMaterial, Material* owner)
    : MaterialNode(owner), m_displayName(element.GetAttribute("displayName")), m_shaderMaterial(shaderMaterial),
      m_linkName(element.GetValue())
{
    MaterialRegistry::GetInstance()->AddListener(MaterialRegistry::Listener(this, &MaterialNodeSubmaterial::Relink));
    Relink();
}

MaterialNodeSubmaterial::~MaterialNodeSubmaterial()
{
    // The delegate built here equals the one the constructor added; once it is out, NotifyAll
    // cannot call into the destroyed node.
    MaterialRegistry::GetInstance()->RemoveListener(MaterialRegistry::Listener(this, &MaterialNodeSubmaterial::Relink));
}

void MaterialNodeSubmaterial::Serialize(Serializer& serializer, ShaderMaterial* shaderMaterial)
{
    m_shaderMaterial = shaderMaterial;
    if (serializer.Serialize(m_displayName.GetCString(), m_linkName) && serializer.IsReading())
        Relink();
}

void MaterialNodeSubmaterial::Relink()
{
    // The old link goes before the lookup, so a name no longer published leaves the node without a
    // link; the next notification tries again.
    if (m_linked != nullptr)
        m_shaderMaterial->UnlinkMaterial(m_linked);
    m_linked = MaterialRegistry::GetInstance()->Find(m_linkName);
    if (m_linked == nullptr)
        return;
    m_shaderMaterial->LinkMaterial(m_linked);
    m_shaderMaterial->Invalidate();
}
