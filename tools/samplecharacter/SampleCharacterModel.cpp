/*
 * Writes the sample character's model file: the skeleton, a model and, if asked for, a skinned
 * mesh made of one box per chosen bone. WriteSampleCharacterModelFile walks the skeleton, gives
 * each chosen bone the next mesh bone index and lets SkinnedBody add its box. SkinnedBody gathers
 * vertices and, per material, indices, from which the vertex bytes, triangle groups and bone boxes
 * are derived once all boxes are in. Two numberings run side by side: skeleton bones index the
 * bone list and rest positions, mesh bones index the vertex bindings and bone boxes, and
 * skeletonBones maps the second to the first.
 */
#include "tools/samplecharacter/SampleCharacter.h"

#include "animation/skinning/VertexLayouts.h"
#include "modelfile/schema/FileInfoType.h"
#include "modelfile/types/ScalarTypes.h"
#include "tools/modelwriter/MeshTreeWriter.h"
#include "tools/samplecharacter/CharacterTreeWriter.h"
#include "tools/samplecharacter/SampleCharacterSkeleton.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

using namespace anim;
using namespace modelfile;

namespace
{
using Vector = std::array<float, 3>;

constexpr const char* Clothes = "Clothes";
constexpr const char* Skin = "Skin";
constexpr std::int32_t ClothesMaterial = 0;
constexpr std::int32_t SkinMaterial = 1;
// Bones without children reach this far beyond their start, up the parent's direction.
constexpr float LeafLength = 0.06f;
constexpr float ThicknessPerLength = 0.3f;
// With ThickestHalfWidth this bounds the box: a 0.2 long segment gets 0.06, a 0.5 long one is cut
// from 0.15 to 0.08, and a very short one still gets 0.008.
constexpr float ThinnestHalfWidth = 0.008f;
constexpr float ThickestHalfWidth = 0.08f;
// A vertex at a bone's start leans on the parent bone by this much (none at its end).
constexpr float ParentShare = 0.3f;
// A weight is a byte, with 255 standing for 1.
constexpr float FullWeight = 255.0f;
constexpr std::int32_t FacesPerBox = 6;
constexpr std::int32_t CornersPerFace = 4;
constexpr std::int32_t DeformableVertexSection = 3;
constexpr std::int32_t DeformableIndexSection = 4;

// One vertex of the P W4 I4 N Tg UV layout the skinning routines take.
struct SkinnedVertex
{
    // VertexBytes writes the fields in this order without gaps, 12 + 4 + 4 + 12 + 12 + 8 = 52
    // bytes per vertex, so a change here must be matched there and in the layout the mesh names.
    Vector position;
    std::array<std::uint8_t, 4> weights;
    std::array<std::uint8_t, 4> bones;
    Vector normal;
    Vector tangent;
    std::array<float, 2> uv;
};

// Bones wear skin from the neck up and on the hands; clothes elsewhere.
bool WearsSkin(const std::string& name)
{
    // Matches anywhere in the name, with case: "bjLeftHand" wears skin, "bjLeftForearm" does not.
    for (const char* part : {"Neck", "Head", "Jaw", "Eye", "Hand", "Thumb", "Index", "Middle", "Ring", "Pinky"})
        if (name.find(part) != std::string::npos)
            return true;
    return false;
}

Vector Position(std::int32_t bone)
{
    const std::vector<float> place = SampleCharacterRestPosition(bone);
    return {place[0], place[1], place[2]};
}

// The far end of a bone's segment: the mean of its children's starts, or a short way on for a leaf.
Vector SegmentEnd(std::int32_t bone)
{
    const std::vector<CharacterBone>& bones = SampleCharacterBones();
    Vector sum{};
    std::int32_t children = 0;
    // Twist bones are left out so that they do not pull the mean off the limb, and a bone with no
    // other children counts as a leaf. Children count whether or not they carry a box themselves.
    for (std::size_t c = 0; c < bones.size(); ++c)
        if (bones[c].parent == bone && bones[c].name.find("Twist") == std::string::npos)
        {
            const Vector child = Position(static_cast<std::int32_t>(c));
            for (std::size_t axis = 0; axis < 3; ++axis)
                sum[axis] += child[axis];
            ++children;
        }
    const Vector start = Position(bone);
    // With child starts at (0, 1, 0) and (0.2, 1, 0) the end is (0.1, 1, 0).
    if (children > 0)
        return {sum[0] / children, sum[1] / children, sum[2] / children};
    const float* offset = bones[static_cast<std::size_t>(bone)].position.data();
    // The smallest positive float stands in for a zero length, so a leaf lying on its parent gets
    // its own start as the end instead of a division by zero.
    const float length = std::max(std::sqrt(offset[0] * offset[0] + offset[1] * offset[1] + offset[2] * offset[2]),
                                  std::numeric_limits<float>::min());
    return {start[0] + LeafLength * offset[0] / length, start[1] + LeafLength * offset[1] / length,
            start[2] + LeafLength * offset[2] / length};
}

class SkinnedBody
{
public:
    // The box around a bone's segment, its vertices bound to the bone (mesh bone index) and, near its
    // start, to the parent's.
    void AddBox(std::int32_t bone, std::int32_t meshBone, std::int32_t meshParent, std::int32_t material)
    {
        const Vector start = Position(bone);
        const Vector end = SegmentEnd(bone);
        float length = 0.0f;
        for (std::size_t axis = 0; axis < 3; ++axis)
            length += (end[axis] - start[axis]) * (end[axis] - start[axis]);
        // length still holds the squared distance here, hence the root.
        const float half = std::clamp(std::sqrt(length) * ThicknessPerLength, ThinnestHalfWidth, ThickestHalfWidth);
        Vector low{}, high{};
        for (std::size_t axis = 0; axis < 3; ++axis)
        {
            // The box follows the model's axes, not the bone, and is padded on all sides, so its
            // corners reach past both ends of the segment. Bind clamps for that reason.
            low[axis] = std::min(start[axis], end[axis]) - half;
            high[axis] = std::max(start[axis], end[axis]) + half;
        }
        for (std::int32_t face = 0; face < FacesPerBox; ++face)
            AddFace(face, low, high, start, end, meshBone, meshParent, material);
    }

    std::vector<std::uint8_t> VertexBytes() const
    {
        std::vector<std::uint8_t> bytes;
        for (const SkinnedVertex& vertex : m_vertices)
        {
            Append(bytes, vertex.position.data(), sizeof(vertex.position));
            Append(bytes, vertex.weights.data(), sizeof(vertex.weights));
            Append(bytes, vertex.bones.data(), sizeof(vertex.bones));
            Append(bytes, vertex.normal.data(), sizeof(vertex.normal));
            Append(bytes, vertex.tangent.data(), sizeof(vertex.tangent));
            Append(bytes, vertex.uv.data(), sizeof(vertex.uv));
        }
        return bytes;
    }

    std::int32_t VertexCount() const { return static_cast<std::int32_t>(m_vertices.size()); }
    // The triangles of the material groups one after the other, clothes first.
    std::vector<std::uint16_t> Indices() const
    {
        // Must keep the same material order as Groups, which gives the triangle ranges within this
        // list.
        std::vector<std::uint16_t> indices = m_indices[ClothesMaterial];
        indices.insert(indices.end(), m_indices[SkinMaterial].begin(), m_indices[SkinMaterial].end());
        return indices;
    }
    std::vector<TriangleGroupSpec> Groups() const
    {
        const auto clothes = static_cast<std::int32_t>(m_indices[ClothesMaterial].size() / 3);
        const auto skin = static_cast<std::int32_t>(m_indices[SkinMaterial].size() / 3);
        // Each entry is material, first triangle and triangle count. A box has 12 triangles, so
        // two clothed boxes and one skin box give {0, 0, 24} and {1, 24, 12}.
        return {{ClothesMaterial, 0, clothes}, {SkinMaterial, clothes, skin}};
    }

    // Per mesh bone, the box around its vertices in the bone's space (an empty box for a bone no vertex
    // leans on).
    std::vector<BoneBoxSpec> Boxes(const std::vector<std::int32_t>& skeletonBones) const
    {
        std::vector<BoneBoxSpec> boxes(skeletonBones.size());
        std::vector<bool> used(skeletonBones.size(), false);
        for (const SkinnedVertex& vertex : m_vertices)
            for (std::size_t influence = 0; influence < vertex.bones.size(); ++influence)
            {
                // Unused influences name bone 0 with weight 0; without this test they would
                // stretch the box of mesh bone 0 over the whole body.
                if (vertex.weights[influence] == 0)
                    continue;
                const std::size_t meshBone = vertex.bones[influence];
                const Vector origin = Position(skeletonBones[meshBone]);
                BoneBoxSpec& box = boxes[meshBone];
                for (std::size_t axis = 0; axis < 3; ++axis)
                {
                    // Bone space is reached by a shift alone, with no rotation applied.
                    const float local = vertex.position[axis] - origin[axis];
                    // The first vertex sets the box outright. Starting from the initial values
                    // would pull in a point that no vertex has.
                    box.min[axis] = used[meshBone] ? std::min(box.min[axis], local) : local;
                    box.max[axis] = used[meshBone] ? std::max(box.max[axis], local) : local;
                }
                used[meshBone] = true;
            }
        return boxes;
    }

private:
    static void Append(std::vector<std::uint8_t>& bytes, const void* data, std::size_t size)
    {
        const auto* begin = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), begin, begin + size);
    }

    // Face f: axis f / 2, on the high side when f is odd.
    void AddFace(std::int32_t face, const Vector& low, const Vector& high, const Vector& start, const Vector& end,
                 std::int32_t meshBone, std::int32_t meshParent, std::int32_t material)
    {
        const auto axis = static_cast<std::size_t>(face / 2);
        const bool highSide = face % 2 == 1;
        // Going round the axes cyclically makes u, v and the face's axis right-handed, which is
        // what lets one pair of corner orders serve all three axes. Face 3 is the high side of y,
        // with u = z and v = x.
        const std::size_t u = (axis + 1) % 3;
        const std::size_t v = (axis + 2) % 3;
        constexpr std::array<std::array<float, 2>, CornersPerFace> Corners = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
        // Indices are 16 bits wide, so the body can hold 65536 vertices; at 24 per box that is
        // 2730 boxes. Corners are not shared between faces, since each face has its own normal.
        const auto first = static_cast<std::uint16_t>(m_vertices.size());
        for (const auto& corner : Corners)
        {
            SkinnedVertex vertex{};
            vertex.position[axis] = highSide ? high[axis] : low[axis];
            vertex.position[u] = corner[0] > 0 ? high[u] : low[u];
            vertex.position[v] = corner[1] > 0 ? high[v] : low[v];
            vertex.normal[axis] = highSide ? 1.0f : -1.0f;
            vertex.tangent[u] = 1.0f;
            vertex.uv = {corner[0], corner[1]};
            Bind(vertex, start, end, meshBone, meshParent);
            m_vertices.push_back(vertex);
        }
        // Counter-clockwise seen from outside.
        const std::array<std::uint16_t, 6> lowOrder = {0, 2, 1, 0, 3, 2};
        const std::array<std::uint16_t, 6> highOrder = {0, 1, 2, 0, 2, 3};
        for (const std::uint16_t corner : highSide ? highOrder : lowOrder)
            m_indices[material].push_back(static_cast<std::uint16_t>(first + corner));
    }

    static void Bind(SkinnedVertex& vertex, const Vector& start, const Vector& end, std::int32_t meshBone,
                     std::int32_t meshParent)
    {
        float along = 0.0f, length = 0.0f;
        for (std::size_t axis = 0; axis < 3; ++axis)
        {
            along += (vertex.position[axis] - start[axis]) * (end[axis] - start[axis]);
            length += (end[axis] - start[axis]) * (end[axis] - start[axis]);
        }
        // The vertex's place along the segment, from 0 at the start to 1 at the end, clamped for
        // the padded corners. A segment without length counts as the end, so nothing leans on the
        // parent.
        const float t = length > 0.0f ? std::clamp(along / length, 0.0f, 1.0f) : 1.0f;
        const float parent = meshParent >= 0 ? ParentShare * (1.0f - t) : 0.0f;
        // At the start 0.3 * 255 rounds to 77, leaving 178 for the bone itself; halfway it is 38
        // and 217.
        const auto parentWeight = static_cast<std::uint8_t>(std::lround(parent * FullWeight));
        // Mesh bone indices must fit in a byte. A missing parent is written as bone 0, harmless
        // because its weight is 0.
        vertex.bones = {static_cast<std::uint8_t>(meshBone), static_cast<std::uint8_t>(std::max(meshParent, 0)), 0, 0};
        // Taking the bone's own weight as the remainder keeps the sum at exactly 255 whatever the
        // rounding did.
        vertex.weights = {static_cast<std::uint8_t>(FullWeight - parentWeight), parentWeight, 0, 0};
    }

    std::vector<SkinnedVertex> m_vertices;
    // Indexed by material, so ClothesMaterial and SkinMaterial must stay 0 and 1.
    std::array<std::vector<std::uint16_t>, 2> m_indices;
};
} // namespace

std::vector<std::uint8_t> WriteSampleCharacterModel(const ContainerWriterOptions& options)
{
    return WriteSampleCharacterModelFile({SampleCharacterName, true, {}}, options);
}

std::vector<std::uint8_t> WriteSampleCharacterModelFile(const SampleModelLayout& layout, const ContainerWriterOptions& options)
{
    CharacterTreeWriter records;
    unsigned char* rig = records.Skeleton(SampleCharacterName, SampleCharacterBones());
    // Without meshes the layout's name is not used, and the file holds just the skeleton and the
    // model.
    unsigned char* character = records.Model(layout.meshes ? layout.name : SampleCharacterName, rig);
    if (!layout.meshes)
        return WriteContainer(FileInfoType, records.FileRoot({rig}, {character}, {}), options);

    // Every bone but the root, the centre of gravity and the fingers (or those the layout names) carries a
    // box; the mesh is bound to those bones in skeleton order. The hand's box stands for its fingers, which
    // keeps the mesh small enough to skin every frame of a long headless run.
    const std::vector<CharacterBone>& bones = SampleCharacterBones();
    // The layout's parts are matched as substrings. Naming parts replaces the default rule
    // entirely, so finger bones can then carry boxes too.
    const auto carries = [&layout](const std::string& bone) {
        if (layout.meshBoneParts.empty())
            return !IsSampleCharacterFingerBone(bone);
        for (const std::string& part : layout.meshBoneParts)
            if (bone.find(part) != std::string::npos)
                return true;
        return false;
    };
    std::vector<std::int32_t> skeletonBones;
    // Stays -1 for bones without a box.
    std::vector<std::int32_t> meshBoneOf(bones.size(), -1);
    MeshSpec mesh;
    mesh.name = layout.name;
    mesh.vertexType = vertex_layouts::P_W4_I4_N_Tg_UV;
    mesh.materials = {Clothes, Skin};
    SkinnedBody body;
    // Starts at 1 to pass over the root. The centre of gravity is skipped even when the layout
    // names it.
    for (std::size_t b = 1; b < bones.size(); ++b)
    {
        if (!carries(bones[b].name) || bones[b].name == SampleCharacterCogBone)
            continue;
        const std::int32_t parent = bones[b].parent;
        // Relies on parents coming before their children in the skeleton. A parent without a box
        // gives -1, and the child's vertices then hang fully on their own bone.
        const std::int32_t meshParent = parent >= 0 ? meshBoneOf[static_cast<std::size_t>(parent)] : -1;
        // Taken before the push_back below, so it is the position the bone is about to get in
        // skeletonBones and boneNames; those two lists must grow together.
        meshBoneOf[b] = static_cast<std::int32_t>(skeletonBones.size());
        body.AddBox(static_cast<std::int32_t>(b), meshBoneOf[b], meshParent,
                    WearsSkin(bones[b].name) ? SkinMaterial : ClothesMaterial);
        skeletonBones.push_back(static_cast<std::int32_t>(b));
        mesh.boneNames.push_back(bones[b].name);
    }
    mesh.vertices = body.VertexBytes();
    mesh.vertexCount = body.VertexCount();
    mesh.indices16 = body.Indices();
    mesh.groups = body.Groups();
    mesh.boneBoxes = body.Boxes(skeletonBones);

    // Works on the same tree as records, so mesh, skeleton and model end up in one container.
    MeshTreeWriter meshes(records.Tree());
    unsigned char* meshRecord = meshes.Mesh(mesh);
    meshes.BindMeshes(character, {meshRecord});
    unsigned char* root = records.FileRoot({rig}, {character}, {});
    // Needs the finished root, so it follows FileRoot.
    meshes.ListInRoot(root);
    // The skinned vertices and their indices go to the deformable sections, as exporters place them.
    ContainerWriterOptions sections = options;
    sections.sectionOfType.emplace(vertex_layouts::P_W4_I4_N_Tg_UV, DeformableVertexSection);
    sections.sectionOfType.emplace(Int16Type, DeformableIndexSection);
    return WriteContainer(FileInfoType, root, sections);
}
