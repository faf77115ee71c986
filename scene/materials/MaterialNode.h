#pragma once

#include <memory>

class Material;
class Serializer;
class ShaderMaterial;
class XmlNode;

// One node of a material's parameter tree, built from an element of a definition's "Parameters": it
// puts the definition's defaults into the material's ShaderMaterial when built, and presents and pushes
// back the current values whenever the material is serialised.
//
//   for (const XmlNode* child = parameters->GetFirstChild(); child; child = child->GetNextSibling())
//       if (auto node = MaterialNode::Create(*child, shaderMaterial, material)) nodes.push_back(std::move(node));
class MaterialNode
{
public:
    explicit MaterialNode(Material* owner) : m_owner(owner) {}
    virtual ~MaterialNode() = default;
    MaterialNode(const MaterialNode&) = delete;
    MaterialNode& operator=(const MaterialNode&) = delete;

    // "Parameter", "ParameterGroup" or "SubMaterial"; any other element is reported and makes no node.
    static std::unique_ptr<MaterialNode> Create(const XmlNode& element, ShaderMaterial* shaderMaterial, Material* owner);

    // Presents the node's values under their display names; what the serializer reads goes into the
    // ShaderMaterial, which the node keeps as its own from then on.
    virtual void Serialize(Serializer& serializer, ShaderMaterial* shaderMaterial) = 0;

protected:
    Material* GetOwner() const { return m_owner; }

private:
    Material* m_owner;
};
