#pragma once

#include "foundation/core/CriticalSection.h"
#include "foundation/core/Singleton.h"
#include "foundation/text/String.h"
#include "render/shaders/MaterialBindingTable.h"
#include "render/shaders/ShaderMaterialBinding.h"

#include <cstdint>
#include <map>

class ShaderMaterial;
class ShaderParameters;

// The cache of the bindings between shader materials and shader parameters. The render device creates
// the one instance when it opens the device (a device that cannot have one is a fatal error) and deletes
// it with itself; the instance is reached through GetInstance (null while no device is open).
//
// Bindings are found per (material, parameters) and shared through their key, so materials with the same
// layout drawn with the same shader and permutations share one binding; a binding's count is the number
// of materials that hold it, and it goes with the last of them. Building and dropping bindings takes the
// render device's lock; finding one that exists takes no lock, since drawing (the only caller of
// GetBinding) runs under the device's lock already. The name and layout ids have a lock of their own.
class ShaderMaterialBindingRegistry : public Singleton<ShaderMaterialBindingRegistry, 4, 1>
{
public:
    ShaderMaterialBindingRegistry() = default;
    ~ShaderMaterialBindingRegistry();
    ShaderMaterialBindingRegistry(const ShaderMaterialBindingRegistry&) = delete;
    ShaderMaterialBindingRegistry& operator=(const ShaderMaterialBindingRegistry&) = delete;

    // The id of the parameter name; a new name gets the next id, the first being 1.
    std::uint32_t GetParameterNameId(const String& name);
    // The first name in name order with that id, else "Undefined".
    String GetParameterName(std::uint32_t id);
    // The same for material layout signatures, with ids of their own.
    std::uint32_t GetLayoutId(const String& signature);

    // The binding of the material for the parameters' current permutations. A dirty material first
    // loses its bindings and recomputes its layout. Called while drawing, with the render device's lock
    // held. Null when memory runs out: allocation returns null rather than throwing, and a binding that
    // could not be made is not handed out for the draw to write through.
    ShaderMaterialBinding* GetBinding(ShaderMaterial& material, const ShaderParameters& parameters);
    // Writes the material's values into the constants of its binding for the parameters. Drawing, with
    // the render device's lock held.
    void ApplyBinding(ShaderMaterial& material, const ShaderParameters& parameters);
    // Releases every binding of the material. (The services the scene's users list name these two
    // DropMaterial and DropParameters; the registry keeps the names of its own description.)
    void RemoveMaterial(const ShaderMaterial* material);
    // Releases every binding of the parameters, in every material.
    void RemoveParameters(const ShaderParameters* parameters);
    // Releases the bindings that no material holds any more.
    void ReleaseUnreferenced();
    // Releases every binding.
    void Clear();

    // How many distinct bindings materials hold.
    std::size_t GetBindingCount() const { return m_bindings.size(); }

private:
    // GetBinding's entry of the material's bindings; null when memory runs out.
    MaterialBindingTable::Bound* FindBound(ShaderMaterial& material, const ShaderParameters& parameters);
    // FindBound's way when the material has no binding for the current permutations of the parameters.
    MaterialBindingTable::Bound* AddBinding(ShaderMaterial& material, const ShaderParameters& parameters);
    ShaderMaterialBinding* CreateBinding(ShaderMaterial& material, const ShaderParameters& parameters);
    void ReleaseBinding(ShaderMaterialBinding* binding);

    CriticalSection m_nameLock;
    std::map<String, std::uint32_t> m_parameterNameIds;
    std::uint32_t m_parameterNameCounter = 0;
    std::map<String, std::uint32_t> m_layoutIds;
    std::uint32_t m_layoutCounter = 0;
    MaterialBindingTable m_byMaterial;
    // Every binding some material holds, by its key.
    std::map<ShaderMaterialBinding::Key, ShaderMaterialBinding*> m_bindings;
};

// Drops every cached binding of the render device's registry (scenes call it when they replace models).
void PurgeAllShaderMaterialBindings();
// Releases the bindings of the render device's registry that nothing references any more (the stage's and
// the audience's reloads ask for it). The registry's description has those loaders purge every binding
// instead; their own steps hold for what they do, and a full purge would also drop the bindings that the
// stage, the audience and the characters still draw with.
void PurgeUnusedShaderMaterialBindings();
