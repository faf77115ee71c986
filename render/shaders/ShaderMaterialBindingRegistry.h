#pragma once

#include "foundation/core/Singleton.h"

// The cache of the bindings between shader materials and shader parameters. The render device creates
// the one instance when it opens the device and deletes it with itself; the instance is reached through
// GetInstance (null before the device is open and when its allocation failed).
//
// It holds no bindings yet: this is the lifetime the device manages, and the cache itself comes with
// shader materials.
class ShaderMaterialBindingRegistry : public Singleton<ShaderMaterialBindingRegistry, 4, 1>
{
public:
    ShaderMaterialBindingRegistry() = default;
    ShaderMaterialBindingRegistry(const ShaderMaterialBindingRegistry&) = delete;
    ShaderMaterialBindingRegistry& operator=(const ShaderMaterialBindingRegistry&) = delete;
};
