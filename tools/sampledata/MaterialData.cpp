/*
 * Builds the XML of the standard materials as plain strings and writes one file for each. The text
 * grows from the inside out: small helpers make single elements, Group and the lighting helpers
 * bundle them, Definition wraps the bundle into a whole document, and StandardDefinitions lists
 * the results for WriteMaterialData to write. Every tag comes from Element, which nests its
 * children by way of Children and Indented. Two rules hold this together: an element carries no
 * line end of its own, and names and values are inserted as they are, so they must already be
 * valid XML.
 */
#include "tools/sampledata/MaterialData.h"

#include "tools/sampledata/SampleFolder.h"

#include <string>
#include <utility>
#include <vector>

namespace
{
// Ends with a slash because WriteMaterialData puts the file name straight behind it.
constexpr const char* kDefinitionFolder = "DvdPc/Common/Materials/Definitions/";

// Parameter nodes, each the text of one element (with its children), without a line end.
using Nodes = std::vector<std::string>;

// Shifts a whole block two blanks to the right. A nested element is shifted again by each element
// around it, so depth takes care of itself: a Piece in a grouped Parameter lies inside four
// elements and ends up eight blanks in.
std::string Indented(const std::string& text)
{
    std::string indented = "  ";
    for (const char c : text)
    {
        indented += c;
        // A line end at the close of the text would leave two stray blanks behind it, which is why
        // nodes come without one.
        if (c == '\n')
            indented += "  ";
    }
    return indented;
}

// Puts the line end before each node, not after it, so the first child starts below the opening
// tag and nothing trails the last one. An empty list gives an empty string, which lets Element
// call this without a test.
std::string Children(const Nodes& nodes)
{
    std::string text;
    for (const std::string& node : nodes)
    {
        text += '\n';
        text += Indented(node);
    }
    return text;
}

// The leading blank lets attributes be chained and put right after the element's name. The value
// is not escaped: a double quote, an ampersand or a less-than sign in it would break the document,
// while an apostrophe is harmless.
std::string Attribute(const char* name, const std::string& value)
{
    return std::string(" ") + name + "=\"" + value + "\"";
}

// One element with its attributes (each with its leading blank), its text and its child elements.
std::string Element(const char* name, const std::string& attributes, const Nodes& children = {},
                    const std::string& value = "")
{
    const std::string open = std::string("<") + name + attributes;
    if (children.empty() && value.empty())
        return open + "/>";
    // The value comes directly behind the opening tag and the children follow on lines of their
    // own, so a default value is the text up to the first child. Only with children does the
    // closing tag get its own line: 1.0 with two plain pieces takes four lines, 1.0 alone takes
    // one.
    return open + ">" + value + Children(children) + (children.empty() ? "" : "\n") + "</" + name + ">";
}

// A piece of a vector parameter for the editor: size components, with named choices when entries are
// given ({label, value}).
std::string Piece(const char* displayName, const char* hintText, int size = 1,
                  const std::vector<std::pair<const char*, const char*>>& entries = {})
{
    std::string attributes = Attribute("displayName", displayName) + Attribute("hintText", hintText);
    // Without the attribute a piece covers one component. Where a parameter is split, the sizes
    // add up to its component count: Terrain's parallaxParams, a Vector3, has a Height Shift of 2
    // and a Detail Tiling of 1.
    if (size != 1)
        attributes += Attribute("size", std::to_string(size));
    Nodes choices;
    for (const auto& [label, value] : entries)
        choices.push_back(Element("Entry", Attribute("displayName", label), {}, value));
    if (!choices.empty())
        attributes += Attribute("hint", "");
    return Element("SubParameter", attributes, choices);
}

// A constant with its default value text, optionally split into pieces.
std::string Parameter(const char* name, const char* displayName, const char* type, const char* value,
                      const char* hintText, const Nodes& pieces = {})
{
    // The default is the element's text and has as many numbers as the type has components: two
    // for Vector2, four for Vector4 and Color. The pieces follow as children and only describe
    // those numbers; changing a default means changing the value text.
    return Element("Parameter",
                   Attribute("name", name) + Attribute("displayName", displayName) + Attribute("hintText", hintText) +
                       Attribute("type", type),
                   pieces, value);
}

std::string Texture(const char* name, const char* displayName, const char* channel, const char* hintText)
{
    // rfind with start position 0 can match only at the very front, so this asks whether the
    // channel begins with CUBE_. CUBE_MAP_TYPE0 gives TextureCube, MAP_TYPE_DIFFUSE0 gives
    // Texture2D. Deriving the type here keeps it from disagreeing with the channel.
    const bool cube = std::string(channel).rfind("CUBE_", 0) == 0;
    return Element("Parameter", Attribute("name", name) + Attribute("displayName", displayName) +
                                    Attribute("hintText", hintText) + Attribute("type", cube ? "TextureCube" : "Texture2D") +
                                    Attribute("channel", channel));
}

std::string Group(const char* displayName, const Nodes& nodes)
{
    return Element("ParameterGroup", Attribute("displayName", displayName), nodes);
}

// The published name stands as the element's text and makes the link; the display name is only a
// label. Change the published name only together with the object that publishes it.
std::string SubMaterial(const char* displayName, const char* publishedName)
{
    return Element("SubMaterial", Attribute("displayName", displayName), {}, publishedName);
}

// The material's ShaderMaterial is named after it and not published.
std::string Definition(const char* name, const char* shader, const Nodes& parameters)
{
    // For Phong this gives the shader PhongShader, the ShaderMaterial PhongMaterial and then the
    // parameters. An empty list, as for Missing and Goo, still leaves a self-closing Parameters
    // element, so each definition has the same three parts.
    const Nodes parts{Element("Shader", Attribute("name", shader)),
                      Element("ShaderMaterial", Attribute("name", std::string(name) + "Material") +
                                                    Attribute("register", "false")),
                      Element("Parameters", "", parameters)};
    // The declaration must be the very first thing in an XML document, so it goes in front of the
    // root, unindented. The final line end is added only here, where nothing will nest the text
    // any further.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" +
           Element("MaterialDefinition", Attribute("name", name), parts) + "\n";
}

// The constants other objects publish: the lights' and the camera's.
std::string AmbientLight()
{
    return SubMaterial("Ambient Light", "ambientLight");
}
std::string DirectionalLight()
{
    return SubMaterial("Directional Light", "directionalLight");
}
std::string PointLight()
{
    return SubMaterial("Point Light", "pointLight");
}
std::string Camera()
{
    // Published as stateCamera, so unlike the lights' names this one does not follow from the
    // label.
    return SubMaterial("Camera", "stateCamera");
}
// The lighting block of the lit world-space classes: the eye, the ambient colour and the point lights;
// with the directional light where the class reads it too.
std::string LightingBlock(bool directional)
{
    // These three links are the common base of the classes that read point lights. A class that
    // reads none, such as Phong or Marquee, builds its Lighting group by hand instead.
    Nodes links{Camera(), AmbientLight(), PointLight()};
    if (directional)
        links.push_back(DirectionalLight());
    return Group("Lighting", links);
}

// This and the next four helpers fix name, channel and hint of the common textures, so a change
// reaches each definition that calls them. Within one definition every texture has a channel of
// its own: SelfIllumination puts its glow map on MAP_TYPE_SPECULAR0 and therefore does not take
// Specular as well.
std::string Diffuse()
{
    return Texture("diffuseMap", "Diffuse Map", "MAP_TYPE_DIFFUSE0", "The surface colour; alpha is its opacity.");
}
std::string Normal()
{
    // Marquee has a normalMap too, but on MAP_TYPE_SPECULAR0, so it spells that texture out
    // instead of calling this.
    return Texture("normalMap", "Normal Map", "MAP_TYPE_NORMAL0", "Tangent-space normals.");
}
std::string Specular()
{
    return Texture("specularMap", "Specular Map", "MAP_TYPE_SPECULAR0", "How strongly each texel shines (red).");
}
std::string LightMap()
{
    return Texture("lightMap", "Light Map", "MAP_TYPE_LIGHT0", "Baked light over the second texture coordinate.");
}
std::string ReflectionCube()
{
    return Texture("reflectionMap", "Reflection Map", "CUBE_MAP_TYPE0", "The surroundings the surface reflects.");
}

std::string TextureOffset()
{
    return Parameter("texOffset0", "Texture Offset", "Vector2", "0.0, 0.0", "Shifts the texture coordinates.");
}
// Only the label of the second component changes from class to class: Light Map, Illumination or
// Glow Intensity. Name, type and default stay the same, and 1.0 leaves both sources unscaled.
std::string EnvironmentIntensities(const char* second)
{
    return Parameter("environmentIntensities", "Environment", "Vector2", "1.0, 1.0",
                     "How much of the environment the surface takes.",
                     {Piece("Reflection Intensity", "Scales the reflection."), Piece(second, "Scales the second light source.")});
}
// x: diffuse wrap (a light bias), y: specular strength, z: specular power, w: scale of the lighting
// block, as the lit world-space programs read it.
std::string SurfaceLighting(const char* value)
{
    // Name and type are the same as in LightMappedLighting, but x is a bias here and a scale
    // there, so its neutral value is 0.0 here and 1.0 there. Through the other helper, Prop's
    // leading 0.0 would be shown as a diffuse scale of zero.
    return Parameter("lightingParams", "Lighting", "Vector4", value, "How the surface takes the light.",
                     {Piece("Diffuse Wrap", "Light added everywhere."), Piece("Specular Strength", "Highlight strength."),
                      Piece("Specular Power", "Highlight sharpness."), Piece("Ambient Scale", "Scales the lighting block.")});
}
// x: diffuse scale, y: specular strength, z: specular power, w: ambient scale, as the light-mapped
// programs read it.
std::string LightMappedLighting(const char* value)
{
    // The program that reads the constant decides between this and SurfaceLighting, not the
    // presence of a light map: Mirror has one and still uses SurfaceLighting.
    return Parameter("lightingParams", "Lighting", "Vector4", value, "How the surface takes the light.",
                     {Piece("Diffuse Scale", "Scales the lit colour."), Piece("Specular Strength", "Highlight strength."),
                      Piece("Specular Power", "Highlight sharpness."), Piece("Ambient Scale", "Scales the ambient colour.")});
}
// The width of reflectionParams has to follow what the shader class reads. Prop, Skin and Cloth
// take these three numbers; Mirror and CarPaint have a fourth and write the parameter out
// themselves, and Fresnel2 leaves out the bias.
std::string Fresnel3(const char* value)
{
    return Parameter("reflectionParams", "Reflection", "Vector3", value, "How much the surface reflects.",
                     {Piece("Strength", "Reflection at grazing angles."), Piece("Fresnel Power", "How fast it falls off."),
                      Piece("Bias", "Reflection facing the eye.")});
}
std::string Fresnel2(const char* value)
{
    return Parameter("reflectionParams", "Reflection", "Vector2", value, "How much the surface reflects.",
                     {Piece("Strength", "Reflection at grazing angles."), Piece("Fresnel Power", "How fast it falls off.")});
}

struct DefinitionFile
{
    // Points at a string literal, which lives as long as the program, so a row can be copied and
    // returned. A name built at run time would need an owner.
    const char* file;
    std::string text;
};

// Each call builds all the texts anew, in the order in which they are written. A row gives its
// base name three times: Phong is in Phong.material.xml, in the material's name and in
// PhongShader. Nothing checks that they agree, so renaming a row means changing all three.
std::vector<DefinitionFile> StandardDefinitions()
{
    // Rows leave the shared helpers where a class reads a constant differently. PhongLite writes
    // out lightingParams because only x and w are described; SelfIllumination has three scales in
    // a Vector3. Marquee's two modes are floats with named choices 0.0 and 1.0, and the default
    // 0.0 of each selects lettering over a background taken from the material's own texture.
    return {
        {"Missing.material.xml", Definition("Missing", "MissingShader", {})},
        {"Goo.material.xml", Definition("Goo", "GooShader", {})},
        {"DirectionalLightColor.material.xml",
         Definition("DirectionalLightColor", "DirectionalLightColorShader",
                    {Parameter("materialColor", "Material Color", "Color", "0.8, 0.8, 0.8, 1.0", "The surface colour."),
                     Group("Lighting", {AmbientLight(), DirectionalLight()})})},
        {"Phong.material.xml",
         Definition("Phong", "PhongShader",
                    {Group("Textures", {Diffuse(), Normal(), Specular(), LightMap(), ReflectionCube()}),
                     LightMappedLighting("1.0, 0.5, 16.0, 1.0"), Fresnel2("0.2, 4.0"),
                     EnvironmentIntensities("Light Map Intensity"), TextureOffset(),
                     Group("Lighting", {Camera(), AmbientLight(), DirectionalLight()})})},
        {"PhongLite.material.xml",
         Definition("PhongLite", "PhongLiteShader",
                    {Group("Textures", {Diffuse(), LightMap(), ReflectionCube()}),
                     Parameter("lightingParams", "Lighting", "Vector4", "1.0, 0.0, 0.0, 1.0",
                               "x scales the lit colour, w the ambient colour."),
                     Fresnel2("0.2, 4.0"), EnvironmentIntensities("Light Map Intensity"),
                     Group("Lighting", {Camera(), AmbientLight()})})},
        {"Prop.material.xml",
         Definition("Prop", "PropShader",
                    {Group("Textures", {Diffuse(), Normal(), Specular()}), SurfaceLighting("0.0, 0.5, 16.0, 1.0"),
                     Fresnel3("0.2, 4.0, 0.0"),
                     Parameter("alphaParams", "Alpha", "Float", "1.0", "Scales the diffuse map's alpha."),
                     EnvironmentIntensities("Illumination Intensity"), TextureOffset(), LightingBlock(true)})},
        {"Mirror.material.xml",
         Definition("Mirror", "MirrorShader",
                    {Group("Textures", {Diffuse(), Normal(), Specular(), LightMap()}),
                     SurfaceLighting("0.0, 0.5, 16.0, 1.0"),
                     Parameter("reflectionParams", "Reflection", "Vector4", "0.8, 4.0, 0.2, 0.05",
                               "How much the surface mirrors.",
                               {Piece("Strength", "Reflection at grazing angles."),
                                Piece("Fresnel Power", "How fast it falls off."), Piece("Bias", "Reflection facing the eye."),
                                Piece("Bend", "How far the normal map bends the reflection.")}),
                     Parameter("mirrorPlane", "Mirror Plane", "Vector4", "0.0, 1.0, 0.0, 0.0",
                               "The plane (normal, distance) whose reflection the surface shows."),
                     LightingBlock(true)})},
        {"Skin.material.xml",
         Definition("Skin", "SkinShader",
                    {Group("Textures", {Diffuse(), Normal(), Specular(),
                                        Texture("poreMap", "Pore Map", "MAP_TYPE_PORE0", "Fine skin detail.")}),
                     SurfaceLighting("0.1, 0.3, 24.0, 1.0"), Fresnel3("0.1, 5.0, 0.0"),
                     Group("Subsurface Scattering",
                           {Parameter("sssFleshColor", "Flesh Color", "Color", "0.9, 0.4, 0.3, 1.0",
                                      "The colour of light under the skin."),
                            Parameter("sssParams", "Scattering", "Vector3", "0.5, 0.4, 0.5", "How light scatters.",
                                      {Piece("Width", "Spread over the falloff."), Piece("Strength", "Amount."),
                                       Piece("Wrap", "Shift over the falloff.")})}),
                     Parameter("rimParams", "Rim", "Vector2", "3.0, 0.2", "The light at the silhouette.",
                               {Piece("Power", "How narrow the rim is."), Piece("Strength", "How bright it is.")}),
                     EnvironmentIntensities("Illumination Intensity"), TextureOffset(), LightingBlock(true)})},
        {"Cloth.material.xml",
         Definition("Cloth", "ClothShader",
                    {Group("Textures", {Diffuse(), Normal(), Specular()}), SurfaceLighting("0.1, 0.2, 8.0, 1.0"),
                     Fresnel3("0.1, 4.0, 0.0"),
                     Parameter("rimParams", "Rim", "Vector4", "0.5, 2.0, 0.3, 0.0", "The soft light at the silhouette.",
                               {Piece("Colour Weight", "How much of the rim is added."),
                                Piece("Power", "How narrow the rim is."), Piece("Strength", "How bright it is."),
                                Piece("Bias", "Rim light everywhere.")}),
                     EnvironmentIntensities("Illumination Intensity"), TextureOffset(), LightingBlock(true)})},
        {"SelfIllumination.material.xml",
         Definition("SelfIllumination", "SelfIlluminationShader",
                    {Group("Textures",
                           {Diffuse(), Normal(),
                            Texture("glowMap", "Glow Map", "MAP_TYPE_SPECULAR0", "Where the surface glows (alpha)."),
                            LightMap(), ReflectionCube()}),
                     Parameter("selfIlluminationColor", "Glow Color", "Color", "1.0, 0.9, 0.7, 1.0", "The glow's colour."),
                     Parameter("lightingParams", "Lighting", "Vector3", "1.0, 1.0, 1.0", "How the surface takes the light.",
                               {Piece("Diffuse Scale", "Scales the lit colour."), Piece("Glow Scale", "Scales the glow."),
                                Piece("Ambient Scale", "Scales the ambient colour.")}),
                     Fresnel2("0.2, 4.0"), EnvironmentIntensities("Light Map Intensity"), TextureOffset(),
                     Group("Lighting", {Camera(), AmbientLight()})})},
        {"Marquee.material.xml",
         Definition("Marquee", "MarqueeShader",
                    {Group("Textures",
                           {Texture("letteringMap", "Lettering", "MAP_TYPE_DIFFUSE0", "The scrolling lettering."),
                            Texture("backgroundMap", "Background", "MAP_TYPE_DIFFUSE1", "The picture behind it."),
                            Texture("matrixMap", "Light Matrix", "MAP_TYPE_DIFFUSE2", "The screen's lamps."),
                            Texture("normalMap", "Glass Normal Map", "MAP_TYPE_SPECULAR0", "The glass's unevenness."),
                            Texture("glassMap", "Glass Reflection", "CUBE_MAP_TYPE0", "What the glass reflects.")}),
                     Parameter("selfIlluminationColor", "Glow Color", "Color", "1.0, 1.0, 1.0, 1.0", "The lamps' colour."),
                     Parameter("lightingParams", "Lighting", "Vector4", "1.0, 0.2, 0.0, 0.0",
                               "x scales the lamps, y bends the glass."),
                     Fresnel2("0.3, 3.0"),
                     Parameter("marqueeParams", "Lettering Scroll", "Vector3", "1.0, 1.0, 0.0",
                               "Tiling of the lettering and its scrolling speed."),
                     Parameter("backgroundParams", "Background Scroll", "Vector3", "1.0, 1.0, 0.0",
                               "Tiling of the background and its scrolling speed."),
                     Parameter("matrixParams", "Matrix Scroll", "Vector3", "32.0, 8.0, 0.0",
                               "Tiling of the light matrix and its scrolling speed."),
                     Parameter("marqueeMode", "Marquee Mode", "Float", "0.0", "What the screen shows.",
                               {Piece("Show", "What the screen shows.", 1,
                                      {{"Lettering over background", "0.0"}, {"Background only", "1.0"}})}),
                     Parameter("backgroundMode", "Background Mode", "Float", "0.0", "Where the background comes from.",
                               {Piece("Source", "Where the background comes from.", 1,
                                      {{"Material texture", "0.0"}, {"Menu background", "1.0"}})}),
                     EnvironmentIntensities("Glow Intensity"), Group("Lighting", {Camera()})})},
        {"Terrain.material.xml",
         Definition("Terrain", "TerrainShader",
                    {Group("Textures",
                           {Texture("baseLayer", "Base Layer", "MAP_TYPE_DIFFUSE0", "Blended by the vertex colour's red."),
                            Texture("secondLayer", "Second Layer", "MAP_TYPE_DIFFUSE1", "Blended by green."),
                            Texture("thirdLayer", "Third Layer", "MAP_TYPE_SPECULAR1", "Blended by blue."),
                            Normal(), Specular(),
                            Texture("detailMap", "Detail Map", "MAP_TYPE_NORMAL1", "Fine detail over all layers."),
                            LightMap(), ReflectionCube()}),
                     LightMappedLighting("1.0, 0.3, 16.0, 1.0"), Fresnel2("0.2, 1.0"),
                     Parameter("parallaxParams", "Parallax", "Vector3", "0.02, -0.01, 8.0", "Height shift and detail tiling.",
                               {Piece("Height Shift", "Shift along the view.", 2), Piece("Detail Tiling", "Detail repeats.")}),
                     TextureOffset(), Group("Lighting", {Camera(), AmbientLight(), DirectionalLight()})})},
        {"CarPaint.material.xml",
         Definition("CarPaint", "CarPaintShader",
                    {Group("Textures", {Diffuse(), Normal(), Specular(),
                                        Texture("flakeMap", "Flake Map", "MAP_TYPE_NORMAL1", "The metal flakes.")}),
                     Parameter("paintParams", "Paint", "Color", "0.6, 0.05, 0.05, 1.0", "The base coat's colour."),
                     Parameter("primSpecularParams", "Primary Highlight", "Vector3", "1.0, 32.0, 0.5", "The clear coat.",
                               {Piece("Strength", "Highlight strength."), Piece("Power", "Highlight sharpness."),
                                Piece("Gloss Map Weight", "How much the specular map counts.")}),
                     Group("Flakes",
                           {Parameter("secSpecularParams", "Flake Highlight", "Vector4", "0.5, 8.0, 16.0, 2.0",
                                      "The flakes' sparkle.",
                                      {Piece("Strength", "Sparkle strength."), Piece("Power", "Sparkle sharpness."),
                                       Piece("Tiling", "Flake map repeats."), Piece("Tint Falloff", "Centre to border.")}),
                            Parameter("secSpecularCenterTint", "Centre Tint", "Color", "1.0, 1.0, 1.0, 1.0",
                                      "The flakes' colour facing the eye."),
                            Parameter("secSpecularBorderTint", "Border Tint", "Color", "0.8, 0.3, 0.3, 1.0",
                                      "The flakes' colour at grazing angles.")}),
                     Parameter("reflectionParams", "Reflection", "Vector4", "0.3, 5.0, 0.05, 0.5",
                               "How much the paint reflects.",
                               {Piece("Strength", "Reflection at grazing angles."),
                                Piece("Fresnel Power", "How fast it falls off."), Piece("Bias", "Reflection facing the eye."),
                                Piece("Illumination", "Light from the environment.")}),
                     TextureOffset(), LightingBlock(true)})},
        {"Texture.material.xml", Definition("Texture", "TextureShader", {Diffuse()})},
        {"Parallax.material.xml",
         Definition("Parallax", "ParallaxShader",
                    {Group("Textures", {Diffuse(), Normal(), Specular(), LightMap(), ReflectionCube()}),
                     LightMappedLighting("1.0, 0.5, 16.0, 1.0"), Fresnel2("0.2, 1.0"),
                     Parameter("parallaxParams", "Parallax", "Vector3", "0.04, -0.02, 1.0",
                               "Height shift along the view (normal map alpha).",
                               {Piece("Scale", "Height scale."), Piece("Bias", "Height bias."), Piece("Steps", "Divides the shift.")}),
                     TextureOffset(), LightingBlock(true)})},
        {"Sky.material.xml",
         Definition("Sky", "SkyShader",
                    {Diffuse(), Parameter("speed", "Speed", "Float", "0.01", "How fast the sky drifts sideways.")})},
        {"BurnedMatch.material.xml",
         Definition("BurnedMatch", "BurnedMatchShader",
                    {Texture("woodMap", "Wood", "MAP_TYPE_DIFFUSE0", "The unburnt match."),
                     Texture("charredMap", "Charred", "MAP_TYPE_DIFFUSE1", "The burnt match."),
                     Parameter("diffMatchToFlame", "Glow", "Float", "0.0", "How close the flame is."),
                     Parameter("posMatchRoot", "Match Root", "Vector3", "0.0, 0.0, 0.0", "Where the match starts."),
                     Parameter("smoothHeight", "Smooth Height", "Float", "0.1", "Widens the charred zone.")})},
    };
}
} // namespace

// Stops at the first file that fails. Files written before it stay, so false can mean a partly
// filled folder. All texts are built before the first write.
bool WriteMaterialData(const SampleFolder& folder)
{
    for (const DefinitionFile& definition : StandardDefinitions())
    {
        if (!folder.WriteText(std::string(kDefinitionFolder) + definition.file, definition.text))
            return false;
    }
    return true;
}
