/*
 * Generates two stages and an audience as small stand-alone files: models, clips, XML settings,
 * pictures and silent sounds. Models are built as record trees, mostly from standing quads on a
 * two-bone rig, and then serialised into containers; the XML comes from nested string helpers. The
 * files refer to each other by name, so a bone, texture or sound name changed in one place must
 * change in the others. Writing runs through chains of "written &&", which skip all later writes
 * once one fails.
 */
#include "tools/sampledata/StageData.h"

#include "animation/curves/CurveFormatId.h"
#include "animation/skinning/VertexLayouts.h"
#include "modelfile/schema/FileInfoType.h"
#include "tools/modelwriter/ContainerWriter.h"
#include "tools/modelwriter/MeshTreeWriter.h"
#include "tools/samplecharacter/CharacterTreeWriter.h"
#include "tools/samplecharacter/SampleCharacter.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleImages.h"
#include "tools/wavwriter/WavWriter.h"

#include <string>
#include <utility>
#include <vector>

using namespace anim;
using modelfile::FileInfoType;

namespace
{
constexpr const char* kEnvironments = "DvdPc/Common/Environments/";
constexpr const char* kAudience = "DvdPc/Common/Characters/Audience/";
constexpr const char* kRootBone = "Root";
// At a step of 1/30 second a clip of this length spans 15 frames.
constexpr float kStageClipSeconds = 0.5f;
constexpr float kStageFrameStep = 1.0f / 30.0f;
constexpr WavWriter::Format kCrowdFormat{22050, 1};
constexpr std::int32_t kStagePictureEdge = 32;

// The folder's text writer takes a string, so binary containers go through this copy. Building it
// from iterators keeps zero bytes.
std::string Bytes(const std::vector<std::uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// One quad of the given half size standing in the x-y plane at the height, as P_N records.
std::vector<std::uint8_t> StandingQuad(float halfWidth, float height, float z)
{
    std::vector<std::uint8_t> bytes;
    // The loops give the corners in the order bottom left, bottom right, top left, top right. The
    // indices in WriteQuadModel count on this order.
    for (const float y : {0.0f, height})
    {
        for (const float x : {-halfWidth, halfWidth})
        {
            // Position first, then the normal towards -z: six floats or 24 bytes a vertex, 96
            // bytes for the quad.
            const float vertex[6] = {x, y, z, 0.0f, 0.0f, -1.0f};
            const auto* first = reinterpret_cast<const std::uint8_t*>(vertex);
            bytes.insert(bytes.end(), first, first + sizeof(vertex));
        }
    }
    return bytes;
}

struct QuadMesh
{
    std::string name;
    std::string material;
    float halfWidth;
    float height;
    float z;
};

// A model of one root bone with a standing quad per mesh (none for a bare skeleton).
std::string WriteQuadModel(const std::string& modelName, const std::vector<QuadMesh>& quads)
{
    CharacterTreeWriter records;
    // The number after each bone name is the parent's index, -1 for the root. Every model gets the
    // "Head" bone, also those without a body, because the spectator clips move a bone of that
    // name; its height of 1.6 is the rest height in those clips.
    unsigned char* rig = records.Skeleton(modelName, {{kRootBone, -1, {0.0f, 0.0f, 0.0f}}, {"Head", 0, {0.0f, 1.6f, 0.0f}}});
    unsigned char* model = records.Model(modelName, rig);
    unsigned char* root = records.FileRoot({rig}, {model}, {});
    // With no quads the file holds just the rig and the model, which is how the audience's shared
    // skeleton is made.
    if (!quads.empty())
    {
        MeshTreeWriter meshes(records.Tree());
        std::vector<const unsigned char*> made;
        for (const QuadMesh& quad : quads)
        {
            MeshSpec mesh;
            mesh.name = quad.name;
            mesh.vertexType = vertex_layouts::P_N;
            mesh.vertices = StandingQuad(quad.halfWidth, quad.height, quad.z);
            mesh.vertexCount = 4;
            // Both triangles wind so that their cross product points to -z, the same way as the
            // stored normals. Changing the order of one triangle would turn it away from the
            // other.
            mesh.indices16 = {0, 2, 1, 1, 2, 3};
            mesh.materials = {quad.material};
            mesh.boneNames = {kRootBone};
            // The quad is flat, so the box is given 0.01 of depth to keep it from having no
            // volume.
            mesh.boneBoxes = {{{-quad.halfWidth, 0.0f, quad.z}, {quad.halfWidth, quad.height, quad.z + 0.01f}}};
            made.push_back(meshes.Mesh(mesh));
        }
        // The root was made before there were meshes, so they are bound to the model and entered
        // in the root afterwards, and both must happen before the container is written.
        meshes.BindMeshes(model, made);
        meshes.ListInRoot(root);
    }
    return Bytes(WriteContainer(FileInfoType, root, SampleCharacterLayout()));
}

// A clip of the spectator model: the head nodding down and up, or standing still.
std::string WriteSpectatorClip(const char* name, float nod)
{
    CharacterTreeWriter records;
    // A single knot holding the head at its height in the rig, for a clip without movement.
    const curve2* rest = records.Curve(CurveFormatId::D3Constant32f, 0, 3, {0.0f}, {0.0f, 1.6f, 0.0f});
    // Three knots with three values each: the head's position at 0, 0.25 and 0.5 seconds. A nod of
    // 0.4 gives heights of 1.6, 1.2 and 1.6. The last position equals the first, so the clip can
    // repeat without a jump.
    const curve2* move = records.Curve(CurveFormatId::DaK32fC32f, 1, 3, {0.0f, 0.5f * kStageClipSeconds, kStageClipSeconds},
                                       {0.0f, 1.6f, 0.0f, 0.0f, 1.6f - nod, 0.0f, 0.0f, 1.6f, 0.0f});
    // A nod of exactly zero picks the resting curve. The group's name and the bone's name match
    // the "Spectator" models and their "Head" bone.
    unsigned char* clip =
        records.Clip(name, records.Group("Spectator", {{"Head", nod != 0.0f ? move : rest, nullptr}}), kStageClipSeconds,
                     kStageFrameStep);
    return Bytes(WriteContainer(FileInfoType, records.FileRoot({}, {}, {clip}), SampleCharacterLayout()));
}

} // namespace

// The seats: the rows in every section, and a bone that is no seat.
std::string WriteAudienceLocatorModel(const std::vector<int>& rows, int seatsPerRow)
{
    // The root must stay first, because every bone added below names index 0 as its parent. Rows
    // {1, 2, 6, 7, 9} with 4 seats make 60 seats in three sections, so 62 bones with the root and
    // the target.
    std::vector<CharacterBone> bones = {{kRootBone, -1, {0.0f, 0.0f, 0.0f}}};
    const struct
    {
        const char* section;
        float x;
    } sections[] = {{"NE", 20.0f}, {"NW", -20.0f}, {"S", 0.0f}};
    for (const auto& section : sections)
    {
        for (const int row : rows)
        {
            for (int seat = 0; seat < seatsPerRow; ++seat)
            {
                // The name carries section, seat and row, with the seat before the row. Seat 2 of
                // row 6 in "NW" is "placeholder_NW_2_6_0" and stands at x = -20 + 4 = -16, y = 4.8
                // and z = 30 + 9 = 39: higher rows are further up and further back.
                const std::string name = std::string("placeholder_") + section.section + "_" + std::to_string(seat) +
                                         "_" + std::to_string(row) + "_0";
                bones.push_back({name, 0, {section.x + 2.0f * static_cast<float>(seat), 0.8f * static_cast<float>(row),
                                           30.0f + 1.5f * static_cast<float>(row)}});
            }
        }
    }
    bones.push_back({"Camera_Target", 0, {0.0f, 0.0f, 0.0f}});
    CharacterTreeWriter records;
    unsigned char* rig = records.Skeleton("AudienceLocators", bones);
    unsigned char* model = records.Model("AudienceLocators", rig);
    return Bytes(WriteContainer(FileInfoType, records.FileRoot({rig}, {model}, {}), SampleCharacterLayout()));
}

namespace
{
std::string CastFile(const std::string& castName, int castType, const std::string& members)
{
    // The inner section takes the part of the cast's name after the last slash, "Lights" for
    // "Stage/Lights"; a name without a slash is used whole, as rfind's npos plus one is 0. The
    // members go in unescaped, so they must already be XML. LightsFile searches for the closing
    // tags on the last line, so their spelling and order matter there.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Root><Section id=\"Cast\"><Section id=\"CastManager\">\n"
           "<Section id=\"Cast_0\"><T id=\"Name\" val=\"" +
           castName + "\"/><I id=\"CastType\" val=\"" + std::to_string(castType) + "\"/>\n<Section id=\"Cast\"><Section id=\"" +
           castName.substr(castName.rfind('/') + 1) + "\">\n" + members +
           "</Section></Section></Section>\n</Section></Section></Root>\n";
}

// Member index, name, class, 0 for a member the cast already has (found by name) or 1 for one it makes.
std::string Member(int index, const std::string& name, const std::string& type, int memberType, const std::string& values)
{
    // The values are inserted as finished XML; an empty text leaves the object section without
    // entries. Callers number the members from 0 within each cast.
    return "<Section id=\"Member_" + std::to_string(index) + "\"><T id=\"Name\" val=\"" + name + "\"/><T id=\"Type\" val=\"" +
           type + "\"/><I id=\"MemberType\" val=\"" + std::to_string(memberType) + "\"/>\n<Section id=\"Object\">\n" +
           values + "</Section></Section>\n";
}

std::string LightsFile()
{
    const std::string lights = CastFile(
        "Stage/Lights", 0,
        Member(0, "KeyLight", "DirectionalLight", 1, "") + Member(1, "FillLight", "AmbientLight", 1, ""));
    // The second cast of the same file. CastFile writes one cast and has used "Cast_0" for it, so
    // this one is spelled out as "Cast_1".
    const std::string setups =
        "<Section id=\"Cast_1\"><T id=\"Name\" val=\"Stage/Lights/LightingSetups\"/><I id=\"CastType\" val=\"0\"/>\n"
        "<Section id=\"Cast\"><Section id=\"LightingSetups\">\n" +
        Member(0, "Show", "LightingSetup", 1, "") + Member(1, "Finale", "LightingSetup", 1, "") +
        "</Section></Section></Section>\n";
    // The last match is the end of the cast manager, so the second cast lands beside the first and
    // not inside it. Should CastFile's ending change, nothing would be found and the substr from
    // npos below would throw std::out_of_range.
    const std::size_t end = lights.rfind("</Section></Section></Root>");
    return lights.substr(0, end) + setups + lights.substr(end);
}

std::string AudienceSettings(const std::string& definition)
{
    // The definition is the path of the audience's XML file, written separately by WriteAudience.
    // Member type 0 means that the cast already has its "Audience" member, which these values then
    // set.
    return CastFile("Stage/Audience", 1,
                    Member(0, "Audience", "Audience", 0,
                           "<Bool id=\"Enabled?\" val=\"1\"/>\n<T id=\"Definition\" val=\"" + definition +
                               "\"/>\n<V3 id=\"Position Randomization\" x=\"0.1\" y=\"0.1\" z=\"0.1\"/>\n"
                               "<V3 id=\"Scale Randomization\" x=\"0.05\" y=\"0.1\" z=\"0.05\"/>\n"
                               "<F id=\"Anim. Offset Randomization\" val=\"1\"/>\n<F id=\"Anim. Speed Randomization\" val=\"0.1\"/>\n"));
}

std::string SoundSettings()
{
    return CastFile("Stage/Sound", 1,
                    Member(0, "SoundSettings", "SoundSettings", 0,
                           "<F id=\"Reverb Decay Time\" val=\"1.5\"/>\n<F id=\"Reverb Pre Delay\" val=\"0.02\"/>\n"
                           "<F id=\"Reverb Damping\" val=\"0.5\"/>\n<F id=\"Dry Level\" val=\"0.9\"/>\n"
                           "<F id=\"Wet Level\" val=\"0.3\"/>\n"));
}

std::string EnvironmentFile(const char* intensities)
{
    return CastFile("Stage/Environment", 0, Member(0, "StageEnvironment", "StageEnvironment", 1, intensities));
}

std::string AudienceDefinition()
{
    const std::string base = "[CHAR_BASE]/Audience/";
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Audience>\n";
    text += "  <AudienceLocator>" + base + "AudienceLocators.gr2</AudienceLocator>\n";
    // Each spectator has two textures, whatever its number of variations. Their names,
    // "SpectatorA1_diff.tga" and so on, are those of the pictures WriteAudience draws.
    for (const auto& [name, variations] : {std::pair{"SpectatorA", "3"}, std::pair{"SpectatorB", "2"}})
    {
        text += std::string("  <AudienceMember type=\"dynamic\" mesh=\"") + base + name + ".gr2\" skeleton=\"" + base +
                "Skeleton.gr2\" variations=\"" + variations + "\">\n";
        for (const char* variant : {"1", "2"})
            text += "    <AudienceTexture>" + base + "Textures/" + name + variant + "_diff.tga</AudienceTexture>\n";
        text += "  </AudienceMember>\n";
    }
    text += "  <AudienceMember type=\"static\" mesh=\"" + base + "Banner.gr2\">\n    <AudienceTexture>" + base +
            "Textures/Banner_diff.tga</AudienceTexture>\n  </AudienceMember>\n";
    text += "  <AudienceMember type=\"plane\"/>\n";
    text += "  <Animation idle=\"" + base + "Animation/Idle.gr2\" start=\"" + base + "Animation/Start.gr2\" loop=\"" +
            base + "Animation/Loop.gr2\" end=\"" + base + "Animation/End.gr2\"/>\n";
    // The same labels name the sounds in WriteAudience; a label added to one list needs its entry
    // in the other.
    for (const char* label : {"clap_small", "clap_med", "clap_big", "clap_big_loop", "clap_big_outside", "whisper", "noise"})
    {
        // True for "clap_big_loop" by its name and for "noise" by the exception; the other five
        // play once.
        const bool loop = std::string(label).find("loop") != std::string::npos || std::string(label) == "noise";
        text += std::string("  <Audio label=\"") + label + "\" loop=\"" + (loop ? "true" : "false") + "\">[PP]/Common/Audio/Crowd/" +
                label + ".wav</Audio>\n";
    }
    return text + "</Audience>\n";
}

bool WriteModel(const SampleFolder& folder, const std::string& common, const std::string& path, const std::string& bytes)
{
    return folder.WriteText(common + path, bytes);
}

bool WritePicture(const SampleFolder& folder, const std::string& path, std::uint8_t red, std::uint8_t green)
{
    // Red and green are constant and tell the pictures apart; only blue varies, with the product
    // of both directions, so that the picture is not one flat colour.
    return WriteTgaPicture(folder, path, kStagePictureEdge, kStagePictureEdge,
                           [red, green](float u, float v) { return Color32(red, green, PictureByte(u * v), 255); });
}

bool WriteMainStage(const SampleFolder& folder)
{
    const std::string f = std::string(kEnvironments) + "MainStage/";
    const std::string b = f + "MainStage";
    const std::string emptyMaterials = "";
    // Mesh name, material, half width, height and z. The quads stand at different depths, the
    // three reflection stairs at 12, 13 and 14, so none lies in the plane of another.
    const std::vector<QuadMesh> stage = {{"Main_Stairs", "TEXTWALL_Main_Stairs", 6.0f, 2.0f, 8.0f},
                                         {"Side_Cylinders", "TEXTWALL_Side_Cylinders", 1.0f, 4.0f, 10.0f},
                                         {"Reflection1_Stairs", "TEXTWALL_Reflection1_Stairs", 3.0f, 1.0f, 12.0f},
                                         {"Reflection2_Stairs", "TEXTWALL_Reflection2_Stairs", 3.0f, 1.0f, 13.0f},
                                         {"Reflection3_Stairs", "TEXTWALL_Reflection3_Stairs", 3.0f, 1.0f, 14.0f},
                                         {"Floor", "Floor", 10.0f, 0.1f, 5.0f}};
    bool written = folder.WriteText(b + ".Lights.xml", LightsFile()) &&
                   folder.WriteText(b + ".Reflections.xml",
                                    CastFile("Stage/Reflections", 0, Member(0, "Mirrors", "MirrorMapper", 1, ""))) &&
                   folder.WriteText(b + ".Fx.xml", CastFile("Stage/Fx", 0, Member(0, "Shaft", "LightShaft", 1, ""))) &&
                   folder.WriteText(b + ".Sound.xml", SoundSettings()) &&
                   folder.WriteText(b + ".Materials.xml", CastFile("Stage/Materials", 1, emptyMaterials)) &&
                   folder.WriteText(b + ".Audience.xml", AudienceSettings("[CHAR_BASE]/Audience/Audience.xml")) &&
                   folder.WriteText(b + ".Environment.xml", EnvironmentFile("")) &&
                   WriteModel(folder, kEnvironments, "MainStage/MainStage.gr2",
                              WriteQuadModel("MainStage", stage)) &&
                   WritePicture(folder, f + "Textures/Screens/ZMK_diffa.tga", 40, 200) &&
                   WriteDefaultTextures(folder, f + "Textures/");
    // A failure above skips the loop, and one inside ends it. Each pass writes a material file and
    // a model under the same base name, such as "Reflection1"; the mirror stands at z = -8, across
    // the origin from the stage's own quads.
    for (int v = 1; written && v <= 3; ++v)
    {
        const std::string variant = "Reflection" + std::to_string(v);
        const std::vector<QuadMesh> mirror = {{variant + "_Mirror", variant, 6.0f, 2.0f, -8.0f}};
        written = folder.WriteText(f + "Reflection/" + variant + ".Materials.xml",
                                   CastFile("Stage/" + variant + "Materials", 1, emptyMaterials)) &&
                  WriteModel(folder, kEnvironments, "MainStage/Reflection/" + variant + ".gr2",
                             WriteQuadModel(variant, mirror));
    }
    // The minigame's set shares the main stage's folder but has its own file prefix. Its
    // environment file states two intensities, where the main stage's leaves the object empty.
    const std::string a = f + "StageMinigame";
    const std::vector<QuadMesh> desk = {{"Desk", "Desk", 1.5f, 1.0f, 3.0f}};
    return written &&
           folder.WriteText(a + ".Environment.xml",
                            EnvironmentFile("<F id=\"Reflection Intensity\" val=\"0.6\"/>\n"
                                            "<F id=\"Illumination Intensity\" val=\"0.8\"/>\n")) &&
           folder.WriteText(a + ".Materials.xml", CastFile("Stage/StageMinigameMaterials", 1, emptyMaterials)) &&
           WriteModel(folder, kEnvironments, "MainStage/StageMinigame.gr2",
                      WriteQuadModel("StageMinigame", desk));
}

bool WriteOutdoorStage(const SampleFolder& folder)
{
    const std::string b = std::string(kEnvironments) + "Outdoor/Outdoor";
    const std::vector<QuadMesh> meadow = {{"Meadow", "Meadow", 20.0f, 0.1f, 10.0f}};
    // A smaller set than the main stage's: one light, materials, environment and a single-quad
    // model, without sound, audience, effects or reflections.
    return folder.WriteText(b + ".Lights.xml", CastFile("Stage/Lights", 0, Member(0, "Sun", "DirectionalLight", 1, ""))) &&
           folder.WriteText(b + ".Materials.xml", CastFile("Stage/Materials", 1, "")) &&
           folder.WriteText(b + ".Environment.xml", EnvironmentFile("")) &&
           WriteModel(folder, kEnvironments, "Outdoor/Outdoor.gr2",
                      WriteQuadModel("Outdoor", meadow));
}

bool WriteAudience(const SampleFolder& folder)
{
    const std::string base = kAudience;
    const std::vector<QuadMesh> bodyA = {{"BodyA", "SpectatorA", 0.3f, 1.7f, 0.0f}};
    const std::vector<QuadMesh> bodyB = {{"BodyB", "SpectatorB", 0.35f, 1.6f, 0.0f}};
    const std::vector<QuadMesh> banner = {{"Banner", "Banner", 2.0f, 1.0f, 0.0f}};
    // The skeleton and both bodies are written under the model name "Spectator", the name the
    // clips' track group uses too. The file names must agree with the paths AudienceDefinition
    // puts together.
    bool written = folder.WriteText(base + "Audience.xml", AudienceDefinition()) &&
                   folder.WriteText(base + "Audience.Materials.xml", CastFile("Audience/Materials", 1, "")) &&
                   WriteModel(folder, kAudience, "AudienceLocators.gr2",
                              WriteAudienceLocatorModel({1, 2, 6, 7, 9}, 4)) &&
                   WriteModel(folder, kAudience, "Skeleton.gr2", WriteQuadModel("Spectator", {})) &&
                   WriteModel(folder, kAudience, "SpectatorA.gr2",
                              WriteQuadModel("Spectator", bodyA)) &&
                   WriteModel(folder, kAudience, "SpectatorB.gr2",
                              WriteQuadModel("Spectator", bodyB)) &&
                   WriteModel(folder, kAudience, "Banner.gr2",
                              WriteQuadModel("Banner", banner));
    // The second value is how far the head dips; zero makes "Idle" stand still.
    const std::pair<const char*, float> clips[] = {{"Idle", 0.0f}, {"Start", 0.2f}, {"Loop", 0.4f}, {"End", 0.2f}};
    for (const auto& [name, nod] : clips)
        written = written && WriteModel(folder, kAudience, std::string("Animation/") + name + ".gr2",
                                        WriteSpectatorClip(name, nod));
    written = written && WriteDefaultTextures(folder, base + "Textures/");
    // The red shade tells the textures apart: 60, 100, 140, 180 and 220. There is no room for a
    // sixth, as 260 wraps to 4 in a byte.
    std::uint8_t shade = 60;
    for (const char* texture : {"SpectatorA1", "SpectatorA2", "SpectatorB1", "SpectatorB2", "Banner"})
    {
        written = written && WritePicture(folder, base + "Textures/" + texture + "_diff.tga", shade, 120);
        shade = static_cast<std::uint8_t>(shade + 40);
    }
    // WAV bytes travel in a string as well, so the text writer serves for them. Every sound is 1.5
    // seconds of silence, looping or not.
    for (const char* sound : {"clap_small", "clap_med", "clap_big", "clap_big_loop", "clap_big_outside", "whisper", "noise"})
        written = written && folder.WriteText(std::string("DvdPc/Common/Audio/Crowd/") + sound + ".wav",
                                              WavWriter::Silence(kCrowdFormat, 1500));
    return written;
}
} // namespace

bool WriteStageData(const SampleFolder& folder)
{
    // The main stage comes first and the audience last, although the stage's settings already name
    // the audience's definition: that is only a path in a text, so the order is free.
    return WriteMainStage(folder) && WriteOutdoorStage(folder) && WriteAudience(folder);
}
