/*
 * Writes the title card's wording pictures, its models, animation, materials and default textures,
 * and the silent voice-overs, in that order, and stops at the first failure. The model files are
 * built in memory as a tree of records, turned into bytes by WriteContainer and then written into
 * the card's folder. Skeleton, meshes and animation are tied together by name through the shared
 * model and bone constants, and the text element finds its material through the name
 * "Titlecard_Text" in the materials file.
 */
#include "tools/sampledata/TitleCardData.h"

#include "animation/curves/CurveFormatId.h"
#include "animation/skinning/VertexLayouts.h"
#include "modelfile/schema/FileInfoType.h"
#include "tools/modelwriter/ContainerWriter.h"
#include "tools/modelwriter/MeshTreeWriter.h"
#include "tools/samplecharacter/CharacterTreeWriter.h"
#include "tools/samplecharacter/SampleCharacter.h"
#include "tools/sampledata/MiniGameTitles.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleImages.h"
#include "tools/wavwriter/WavWriter.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr const char* kTitleCardVoiceFolder = "DvdPc/Common/MiniGames/Common/VoiceOvers/";
constexpr WavWriter::Format kTitleCardVoiceFormat{22050, 1};
constexpr std::int32_t kTitleCardVoiceMilliseconds = 100;
constexpr const char* kTitleCardFolder = "DvdPc/Common/Gui/Titlecard/";
constexpr const char* kTitleCardModel = "Titlecard";
constexpr const char* kTitleCardBone = "Root";
// The card turns in once in this time.
constexpr float kTitleCardSeconds = 1.0f;
// One step of a thirtieth of a second divides the one-second clip into 30 steps.
constexpr float kTitleCardFrameStep = 1.0f / 30.0f;
// The text element's material, which shows the wording and then the minigame's title.
constexpr const char* kTitleCardMaterials = R"(<?xml version="1.0" encoding="utf-8"?>
<Root><Section id="Cast"><Section id="CastManager">
<Section id="Cast_0"><T id="Name" val="Titlecard/Materials"/><I id="CastType" val="1"/>
<Section id="Cast"><Section id="Materials">
<Section id="Member_0"><T id="Name" val="Titlecard_Text"/><T id="Type" val="Material"/><I id="MemberType" val="1"/>
<Section id="Object">
<Bool id="Register Material" val="1"/><String id="ShaderMaterial Name" val="Titlecard_Text"/>
</Section></Section>
</Section></Section></Section>
</Section></Section></Root>
)";

bool WriteTitleCardFile(const SampleFolder& folder, const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    return folder.WriteBytes(kTitleCardFolder + name, bytes);
}

// A quad of P_N records in the card's plane, its centre raised by the height.
std::vector<std::uint8_t> TitleCardQuad(float halfWidth, float halfHeight, float height)
{
    std::vector<std::uint8_t> bytes;
    // The lower edge comes first, and each edge runs from -x to +x: vertex 0 is lower left, 1
    // lower right, 2 upper left and 3 upper right. The index list in TitleCardMesh depends on this
    // order.
    for (const float y : {height - halfHeight, height + halfHeight})
    {
        for (const float x : {-halfWidth, halfWidth})
        {
            // Three floats of position, then the normal along -z. That makes 24 bytes a vertex and
            // 96 for the quad, which has to match the P_N layout and the vertex count of 4 set in
            // TitleCardMesh.
            const float vertex[6] = {x, y, 0.0f, 0.0f, 0.0f, -1.0f};
            const auto* first = reinterpret_cast<const std::uint8_t*>(vertex);
            bytes.insert(bytes.end(), first, first + sizeof(vertex));
        }
    }
    return bytes;
}

MeshSpec TitleCardMesh(const char* name, const char* material, float halfWidth, float halfHeight, float height)
{
    MeshSpec mesh;
    mesh.name = name;
    mesh.vertexType = anim::vertex_layouts::P_N;
    mesh.vertices = TitleCardQuad(halfWidth, halfHeight, height);
    mesh.vertexCount = 4;
    // Two triangles sharing the diagonal from vertex 1 to vertex 2. Both wind so that their
    // right-hand normal points along -z, like the normals stored in the vertices; swapping two
    // indices would turn a triangle away from its normal.
    mesh.indices16 = {0, 2, 1, 1, 2, 3};
    mesh.materials = {material};
    mesh.boneNames = {kTitleCardBone};
    // The box has the same extents as the quad and no depth. For the text element, with half
    // height 0.75 and height -0.5, y runs from -1.25 to 0.25.
    mesh.boneBoxes = {{{-halfWidth, height - halfHeight, 0.0f}, {halfWidth, height + halfHeight, 0.0f}}};
    return mesh;
}

// The card's skeleton (one bone), and with meshes the card "geoCardShape" and its text element.
std::vector<std::uint8_t> WriteTitleCardModel(bool withMeshes)
{
    CharacterTreeWriter records;
    unsigned char* rig = records.Skeleton(kTitleCardModel, {{kTitleCardBone, -1, {0.0f, 0.0f, 0.0f}}});
    unsigned char* model = records.Model(kTitleCardModel, rig);
    unsigned char* root = records.FileRoot({rig}, {model}, {});
    if (withMeshes)
    {
        // The mesh writer works on the same tree as the skeleton and model, so the meshes can
        // refer to these records. Binding and listing must both be done before WriteContainer
        // below turns the tree into bytes.
        MeshTreeWriter meshes(records.Tree());
        meshes.BindMeshes(model, {meshes.Mesh(TitleCardMesh("geoCardShape", "Titlecard_Card", 4.0f, 2.25f, 0.0f)),
                                  meshes.Mesh(TitleCardMesh("geoTextElementShape", "Titlecard_Text", 3.0f, 0.75f, -0.5f))});
        meshes.ListInRoot(root);
    }
    return WriteContainer(modelfile::FileInfoType, root, SampleCharacterLayout());
}

// "nextGame": the card's bone moving in from below.
std::vector<std::uint8_t> WriteTitleCardAnimation()
{
    CharacterTreeWriter records;
    // Two keys of three values each: the position (0, -4, 0) at 0 seconds and the origin at
    // kTitleCardSeconds. The last key equals the bone's rest position in the skeleton, so the card
    // ends where the model without animation shows it.
    const anim::curve2* rise = records.Curve(anim::CurveFormatId::DaK32fC32f, 1, 3, {0.0f, kTitleCardSeconds},
                                             {0.0f, -4.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    unsigned char* clip = records.Clip("nextGame", records.Group(kTitleCardModel, {{kTitleCardBone, rise, nullptr}}),
                                       kTitleCardSeconds, kTitleCardFrameStep);
    return WriteContainer(modelfile::FileInfoType, records.FileRoot({}, {}, {clip}), SampleCharacterLayout());
}

bool WriteTitleCardModels(const SampleFolder& folder)
{
    return WriteTitleCardFile(folder, "skeleton.gr2", WriteTitleCardModel(false)) &&
           WriteTitleCardFile(folder, "titleCards.gr2", WriteTitleCardModel(true)) &&
           WriteTitleCardFile(folder, "nextGame.gr2", WriteTitleCardAnimation()) &&
           folder.WriteText(std::string(kTitleCardFolder) + "Titlecard.Materials.xml", kTitleCardMaterials) &&
           WriteDefaultTextures(folder, std::string(kTitleCardFolder) + "Textures/");
}

// The format must hold exactly one conversion for an int: "Game%02d.tga" with 7 gives
// "Game07.tga". A result longer than 63 characters is cut off.
std::string TitleCardNumbered(const char* format, std::int32_t number)
{
    char name[64];
    std::snprintf(name, sizeof(name), format, number);
    return name;
}

// "<prefix>_01.wav" to "<prefix>_<count>.wav".
bool WriteVoices(const SampleFolder& folder, const char* prefix, std::int32_t count)
{
    // The silence is the same for every file, so it is made once and written count times. A count
    // of 0 writes nothing and still returns true.
    const std::string silence = WavWriter::Silence(kTitleCardVoiceFormat, kTitleCardVoiceMilliseconds);
    for (std::int32_t k = 1; k <= count; ++k)
    {
        if (!folder.WriteText(kTitleCardVoiceFolder + std::string(prefix) + TitleCardNumbered("_%02d.wav", k), silence))
            return false;
    }
    return true;
}
} // namespace

bool WriteTitleCardData(const SampleFolder& folder)
{
    // The 15 games here go with the 15 numbered lines each of GAMENR and GEN_1STGAME below; the
    // numbers are separate literals, so another game means changing them together.
    for (std::int32_t game = 1; game <= 15; ++game)
    {
        if (!WriteTitleCardWording(folder, TitleCardNumbered("Game%02d.tga", game)))
            return false;
    }
    for (const char* name : {"NextGame.tga", "Matchball.tga", "GameTie.tga", "GameIntro.tga", "GameLogo.tga"})
    {
        if (!WriteTitleCardWording(folder, name))
            return false;
    }
    return WriteTitleCardModels(folder) && WriteVoices(folder, "GAMENR", 15) && WriteVoices(folder, "GEN_1STGAME", 15) &&
           WriteVoices(folder, "GEN_GAMINTRO", 21) && WriteVoices(folder, "MATCHGAME", 6) &&
           WriteVoices(folder, "FINALDEC", 6) && WriteVoices(folder, "GEN_GAMENAME", 25);
}
