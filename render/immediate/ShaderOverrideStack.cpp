/*
 * Keeps the override shaders as plain pointers in one vector, created on first use; a null on top
 * reads as no override.
 */
#include "render/immediate/ShaderOverrideStack.h"

#include <vector>

namespace
{
std::vector<Shader*>& Overrides()
{
    static std::vector<Shader*> overrides;
    return overrides;
}
} // namespace

void PushShaderOverride(Shader* shader) { Overrides().push_back(shader); }

void PopShaderOverride()
{
    if (!Overrides().empty())
        Overrides().pop_back();
}

Shader* GetShaderOverride() { return Overrides().empty() ? nullptr : Overrides().back(); }
