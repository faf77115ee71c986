// Writes the seed corpus of the material definition fuzz target into the folder named on the command
// line: the seventeen standard definitions, each also cut in half and with its shader and channels
// damaged, a definition with every kind of parameter node, and definitions with odd types, channels,
// default texts and sub-parameters, and one whose names hold markup and control characters.
#include "fuzz/SeedCorpus.h"
#include "tools/sampledata/MaterialData.h"
#include "tools/sampledata/SampleFolder.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
// Both members point at string literals, so a seed owns nothing and stays valid for the whole run.
struct Seed
{
    const char* name;
    const char* text;
};

// Texts must hold no null byte, as main measures them with strlen. Control characters are
// therefore spelled as character references such as &#1;, which leaves it to the XML parser to
// produce them.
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
    {"awkward_names.xml",
     "<MaterialDefinition name=\"A&amp;B\"><Shader name=\"Phong&#9;Shader\"/><Parameters>"
     "<Parameter name=\"x\" displayName=\"&quot;&lt;Tab&#9;Line&#10;&gt;\" type=\"Float\">1</Parameter>"
     "<ParameterGroup displayName=\"&#1;&#31;\"><Parameter name=\"d\" displayName=\"\xC3\xA4\" type=\"Texture2D\" "
     "channel=\"MAP_TYPE_DIFFUSE0\"/></ParameterGroup><SubMaterial displayName=\"&amp;\">a&lt;b</SubMaterial>"
     "</Parameters></MaterialDefinition>"},
    {"no_root.xml", "<?xml version=\"1.0\"?><!-- nothing -->"},
    {"open.xml", "<MaterialDefinition name=\"Open\"><Parameters><Parameter type=\"Float\">0.5"},
};

// The text with every occurrence of one text replaced.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    // The search resumes after the inserted text, so a replacement may contain what it replaces:
    // with size=" turned into size="9, a size="2" becomes size="92" once and the loop moves on.
    // The searched text must not be empty, since an empty one matches at every position and the
    // loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Generates the definitions into a subfolder, derives three seeds from each file there, then
// deletes the subfolder.
bool WriteStandardDefinitions(const std::string& folder)
{
    const std::filesystem::path generated = std::filesystem::path(folder) / "standard";
    if (!WriteMaterialData(SampleFolder(generated)))
        return false;
    bool written = true;
    // The seeds go to the parent folder, so the walk never meets files it has just written.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(generated))
    {
        // The recursive walk also yields the directories themselves, which have no text to read.
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Taking the stem twice strips two extensions, so a name like a.b.xml gives a. Subfolders
        // are dropped too, so two files with the same stem would write to the same seeds.
        const std::string stem = folder + "/" + entry.path().stem().stem().string();
        // The space in "<Shader " keeps "<ShaderMaterial " intact. A channel MAP_TYPE_DIFFUSE0
        // becomes MAP_DIFFUSE0, while CUBE_MAP_TYPE0 stays as it is because no underscore follows
        // TYPE.
        const std::string damaged =
            Replaced(Replaced(Replaced(text, "<Shader ", "<Shadow "), "MAP_TYPE_", "MAP_"), "size=\"", "size=\"9");
        // Integer division rounds down, so the cut can fall inside a tag, an attribute or a
        // number.
        const std::string half = text.substr(0, text.size() / 2);
        // After one failed write the short circuit skips the later writes, but the loop runs on to
        // its end so that the cleanup below still happens.
        written = written && WriteSeedFile(stem + ".xml", text.data(), text.size()) &&
                  WriteSeedFile(stem + "_damaged.xml", damaged.data(), damaged.size()) &&
                  WriteSeedFile(stem + "_half.xml", half.data(), half.size());
    }
    // Runs after failed writes too, so that the generated originals do not stay in the corpus
    // beside the seeds.
    std::filesystem::remove_all(generated);
    return written;
}
} // namespace

// Exits with 2 when there is no folder to write to, 1 when a write fails and 0 when the whole
// corpus is written.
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
    return WriteStandardDefinitions(folder) ? 0 : 1;
}
