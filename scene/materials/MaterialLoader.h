#pragma once

#include "foundation/core/NonCopyable.h"
#include "foundation/text/String.h"
#include "render/shaders/MaterialShaderAssembly.h"

#include <cstdint>

class Cast;
class CriticalSection;
class Material;

// Assembles the materials of the models loaded while it lives: for each mesh it finds (or creates from
// "[MP]/Phong.material.xml") the Material of the mesh's material name in one data set, points its
// texture channels at the model's texture files in the texture folder (with default textures where the
// model names none), and hands out the material's ShaderMaterial and proxy shader. When it ends, the
// materials of the data set that no mesh took are removed, and a data set left empty leaves the cast
// tree.
//
// Loaders run one at a time: constructing one waits while another thread holds a loader; one thread
// may nest loaders, the innermost assembling. A loader creates and removes cast members, so it also
// holds the cast manager's lock for its whole life, taken before its own: the cast manager's lock comes
// first everywhere (a cast file being read may open a loader; a loader registers new members), so a
// loader and a cast load on two threads never wait for each other in a circle.
// A loader works on the published cast manager, which the program keeps from start-up to exit.
//
//   {
//       MaterialLoader loader(audienceMaterials, "[CHAR_BASE]/Audience/Textures");
//       LoadAudienceModels();
//   }
// Not copyable: each loader's destructor releases the two locks its constructor took and unregisters
// its own assembly callback, so a copy would unlock locks it never held and remove materials twice.
class MaterialLoader : public NonCopyable
{
public:
    MaterialLoader(Cast* cast, const String& textureFolder);
    ~MaterialLoader() override;

    // The assembly callback: false (reported) for a mesh without material name.
    bool Assemble(const MaterialShaderAssembly::Description& description, ShaderMaterial*& shaderMaterial, Shader*& shader);

    // The definition new materials are built from.
    static constexpr const char* NEW_MATERIAL_DEFINITION = "[MP]/Phong.material.xml";

private:
    Material* FindOrCreateMaterial(const String& name);
    void AssignTextures(Material& material, const MaterialShaderAssembly::Description& description);
    // Removes the cast's Materials that no mesh took, and the cast itself when that leaves it empty.
    static void ReleaseUnusedMaterials(Cast& materials);

    Cast* m_cast;
    CriticalSection& m_castsLock;
    String m_textureFolder;
    MaterialShaderAssembly::Callback m_assemblyCallback;
};
