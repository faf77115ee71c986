/*
 * Builds a subtree of parameter nodes from the child elements and serialises it as one named
 * section. Both construction and serialisation recurse through nested groups, in document order.
 */
#include "scene/materials/MaterialNodeGroup.h"

#include "data/serialization/Serializer.h"
#include "data/xml/XmlNode.h"

MaterialNodeGroup::MaterialNodeGroup(const XmlNode& element, ShaderMaterial* shaderMaterial, Material* owner)
    : MaterialNode(owner), m_displayName(element.GetAttribute("displayName"))
{
    for (const XmlNode* child = element.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        // Create returns null for an unknown element, so m_children holds no null and Serialize
        // needs no check.
        if (std::unique_ptr<MaterialNode> node = MaterialNode::Create(*child, shaderMaterial, owner))
            m_children.push_back(std::move(node));
    }
}

void MaterialNodeGroup::Serialize(Serializer& serializer, ShaderMaterial* shaderMaterial)
{
    serializer.BeginSection(m_displayName.GetCString());
    for (const std::unique_ptr<MaterialNode>& child : m_children)
        child->Serialize(serializer, shaderMaterial);
    serializer.EndSection();
}
