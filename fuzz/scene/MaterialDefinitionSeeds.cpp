// Writes the seed corpus of the material definition fuzz target into the folder named on the command
// line: a definition with every kind of parameter node, and definitions with odd types, channels,
// default texts and sub-parameters.
#include "fuzz/SeedCorpus.h"

#include <cstring>
#include <string>

namespace
{
struct Seed
{
    const char* name;
    const char* text;
};

constexpr Seed kSeeds[] = {
    {"complete.xml",
     "<MaterialDefinition name=\"Phong\"><Shader name=\"PhongShader\"/>"
     "<ShaderMaterial name=\"PhongMaterial\" register=\"true\"/><Parameters>"
     "<ParameterGroup displayName=\"Textures\"><Parameter name=\"diffuseMap\" displayName=\"Diffuse\" "
     "type=\"Texture2D\" channel=\"MAP_TYPE_DIFFUSE0\"/><Parameter name=\"reflectionMap\" displayName=\"Cube\" "
     "type=\"TextureCube\" channel=\"CUBE_MAP_TYPE0\"/></ParameterGroup>"
     "<Parameter name=\"lightingParams\" displayName=\"Lighting\" type=\"Vector4\">1.0, 0.5, 16.0, 1.0"
     "<SubParameter displayName=\"A\" size=\"2\"/><SubParameter displayName=\"B\" hint=\"\">"
     "<Entry displayName=\"Off\">0</Entry><Entry displayName=\"On\">1</Entry></SubParameter></Parameter>"
     "<Parameter name=\"tint\" displayName=\"Tint\" type=\"Color\">0.5, 0.5, 0.5, 1</Parameter>"
     "<SubMaterial displayName=\"Ambient Light\">ambientLight</SubMaterial></Parameters></MaterialDefinition>"},
    {"odd_values.xml",
     "<M><Shader name=\"\"/><ShaderMaterial name=\"x\" register=\"TRUE\"/><Parameters>"
     "<Parameter type=\"float\">  -1e38 ,</Parameter><Parameter type=\"VECTOR3\">1,,2</Parameter>"
     "<Parameter type=\"Matrix4\">1, 2, 3, 4</Parameter><Parameter type=\"Texture2D\" channel=\"map_type_normal0\"/>"
     "<Parameter type=\"TextureCube\" channel=\"nowhere\"/><Parameter type=\"None\">nan, inf</Parameter>"
     "<Unknown/><ParameterGroup><ParameterGroup><Parameter type=\"Vector2\">0x1p3, 4</Parameter>"
     "</ParameterGroup></ParameterGroup></Parameters></M>"},
    {"no_root.xml", "<?xml version=\"1.0\"?><!-- nothing -->"},
    {"open.xml", "<MaterialDefinition name=\"Open\"><Parameters><Parameter type=\"Float\">0.5"},
};
} // namespace

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    for (const Seed& seed : kSeeds)
    {
        if (!WriteSeedFile(std::string(folder) + "/" + seed.name, seed.text, std::strlen(seed.text)))
            return 1;
    }
    return 0;
}
