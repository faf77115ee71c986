/*
 * Writes small prop models and their pose clips in the container format of the sample character,
 * and the cast file that goes with a prop. A model is a skeleton with, if a material is named, one
 * flat quad bound to its first bone. Clips go into files without skeleton or model and refer to
 * them by name, so model and bone names must match those of the model file. Everything is built in
 * a record writer and then serialised from the file root.
 */
#include "tools/sampledata/PropModelData.h"

#include "animation/curves/CurveFormatId.h"
#include "animation/skinning/VertexLayouts.h"
#include "modelfile/schema/FileInfoType.h"
#include "tools/modelwriter/ContainerWriter.h"
#include "tools/modelwriter/MeshTreeWriter.h"
#include "tools/samplecharacter/SampleCharacter.h"

namespace
{
// The quad's corners with normals up, as P_N records.
std::vector<std::uint8_t> PropQuadVertices(float halfWidth, float halfLength)
{
    // Four corners of six floats each, 96 bytes in all. x changes fastest, so the corners are 0
    // (-x, -z), 1 (+x, -z), 2 (-x, +z) and 3 (+x, +z), the order the quad's indices count on.
    std::vector<std::uint8_t> bytes;
    for (const float z : {-halfLength, halfLength})
    {
        for (const float x : {-halfWidth, halfWidth})
        {
            const float vertex[6] = {x, 0.0f, z, 0.0f, 1.0f, 0.0f};
            const auto* first = reinterpret_cast<const std::uint8_t*>(vertex);
            bytes.insert(bytes.end(), first, first + sizeof(vertex));
        }
    }
    return bytes;
}
} // namespace

std::vector<std::uint8_t> WritePropModel(const PropModelLayout& layout)
{
    CharacterTreeWriter records;
    unsigned char* rig = records.Skeleton(layout.model, layout.bones);
    unsigned char* model = records.Model(layout.model, rig);
    unsigned char* root = records.FileRoot({rig}, {model}, {});
    // Without a material the file holds just the skeleton and the model that uses it.
    if (layout.material != nullptr)
    {
        MeshTreeWriter meshes(records.Tree());
        MeshSpec quad;
        quad.name = layout.model;
        quad.vertexType = anim::vertex_layouts::P_N;
        quad.vertices = PropQuadVertices(layout.halfWidth, layout.halfLength);
        quad.vertexCount = 4;
        // Both triangles are wound so that the cross product of their edges points to +y, like the
        // stored normals: 0 to 2 runs along +z, 0 to 1 along +x, and z cross x is y.
        quad.indices16 = {0, 2, 1, 1, 2, 3};
        quad.materials = {layout.material};
        // The quad hangs on the first bone alone, so a layout with a material needs at least one
        // bone.
        quad.boneNames = {layout.bones.front().name};
        // The box reaches from 0 up to the thickness although the quad itself is flat at y = 0.
        quad.boneBoxes = {{{-layout.halfWidth, 0.0f, -layout.halfLength}, {layout.halfWidth, layout.thickness, layout.halfLength}}};
        meshes.BindMeshes(model, {meshes.Mesh(quad)});
        meshes.ListInRoot(root);
    }
    return WriteContainer(modelfile::FileInfoType, root, SampleCharacterLayout());
}

std::string PropCharacterDataXml(const std::string& dataName)
{
    // The name goes into the XML as it is, in the cast's path and in a section id, so it must not
    // hold characters that need escaping. The shadow member is present with intensity 0.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<Root><Section id=\"Cast\"><Section id=\"CastManager\">\n"
           "<Section id=\"Cast_0\"><T id=\"Name\" val=\"Characters/" + dataName +
           "\"/><I id=\"CastType\" val=\"1\"/>\n<Section id=\"Cast\"><Section id=\"" + dataName +
           "\">\n<Section id=\"Member_0\"><T id=\"Name\" val=\"CharacterShadow\"/>"
           "<T id=\"Type\" val=\"BlobShadowData\"/><I id=\"MemberType\" val=\"0\"/>\n"
           "<Section id=\"Object\"><F id=\"Intensity\" val=\"0\"/></Section></Section>\n"
           "</Section></Section></Section>\n</Section></Section></Root>\n";
}

std::vector<std::uint8_t> WritePropPoseClip(const char* model, const char* name, float seconds, const std::vector<CharacterBone>& bones)
{
    return WritePropPoseClips(model, {{name, seconds, bones}});
}

std::vector<std::uint8_t> WritePropPoseClips(const char* model, const std::vector<PropPoseClip>& clips)
{
    constexpr float frameStep = 1.0f / 30.0f;
    CharacterTreeWriter records;
    std::vector<const void*> made;
    for (const PropPoseClip& clip : clips)
    {
        std::vector<CharacterTrack> tracks;
        for (const CharacterBone& bone : clip.bones)
        {
            // One knot at time 0 with one three-part value: the bone keeps this position for the
            // whole clip. Only the position gets a curve, the last entry of the track stays null.
            const anim::curve2* place = records.Curve(anim::CurveFormatId::D3Constant32f, 0, 3, {0.0f},
                                                      {bone.position[0], bone.position[1], bone.position[2]});
            tracks.push_back({bone.name, place, nullptr});
        }
        // Each clip gets its own track group under the same model name, and the list keeps the
        // order in which the clips were given.
        made.push_back(records.Clip(clip.name, records.Group(model, tracks), clip.seconds, frameStep));
    }
    return WriteContainer(modelfile::FileInfoType, records.FileRoot({}, {}, made), SampleCharacterLayout());
}
