/*
 * Turns one XML element into the matching node type by its exact, case-sensitive element name.
 * MaterialNodeGroup calls back into this factory for its children, which is how nested trees are
 * built.
 */
#include "scene/materials/MaterialNode.h"

#include "data/xml/XmlNode.h"
#include "foundation/diagnostics/Log.h"
#include "scene/materials/MaterialNodeGroup.h"
#include "scene/materials/MaterialNodeParameter.h"
#include "scene/materials/MaterialNodeSubmaterial.h"

#include <cstring>

std::unique_ptr<MaterialNode> MaterialNode::Create(const XmlNode& element, ShaderMaterial* shaderMaterial, Material* owner)
{
    const char* name = element.GetName();
    if (std::strcmp(name, "Parameter") == 0)
        return std::make_unique<MaterialNodeParameter>(element, shaderMaterial, owner);
    if (std::strcmp(name, "ParameterGroup") == 0)
        return std::make_unique<MaterialNodeGroup>(element, shaderMaterial, owner);
    if (std::strcmp(name, "SubMaterial") == 0)
        return std::make_unique<MaterialNodeSubmaterial>(element, shaderMaterial, owner);
    // Null is a normal result that callers must check; MaterialNodeGroup skips such an element and
    // carries on with its siblings.
    Log("Encountered unknown parameter type '%s'", name);
    return nullptr;
}
