#pragma once

#include "foundation/core/Delegate.h"
#include "foundation/text/String.h"
#include "foundation/text/Variant.h"

#include <vector>

class Shader;
class ShaderMaterial;

// Turns material descriptions of loaded models into a shader and a shader material. Callbacks are
// asked from the last registered to the first; the first that answers true wins. The engine registers
// DefaultCallback at start-up, the material loader its own on top. The list does not own the callbacks.
class MaterialShaderAssembly
{
public:
    // One map a model file names for a mesh's material: kind "Texture" or "HardwareShader", the usage
    // name the model file gives it, and the map's file name without folders (a String).
    struct MapEntry
    {
        String kind;
        String usage;
        Variant value;
    };

    // What the model loader knows of a mesh's material; the default callback needs only the name.
    struct Description
    {
        String modelName;
        String meshName;
        String materialName;
        std::vector<MapEntry> maps;
    };

    using Callback = Delegate<bool, const Description&, ShaderMaterial*&, Shader*&>;

    static void RegisterCallback(Callback* callback);
    // Removes the first entry equal to the pointer, if any.
    static void UnregisterCallback(Callback* callback);
    // False when no callback answers true, or none is registered.
    static bool Assemble(const Description& description, ShaderMaterial*& material, Shader*& shader);
    // Empties the list (engine shutdown).
    static void Clear();

    // Logs the material's name and gives the ShaderManager's "ColorShader" with a new
    // "ColorShaderMaterial". The engine registers it with its managers and clears the list with its window;
    // materials are assembled only while models load, which the application's shutdown has ended before
    // the managers go, so it never runs without a shader manager.
    static bool DefaultCallback(const Description& description, ShaderMaterial*& material, Shader*& shader);
};
