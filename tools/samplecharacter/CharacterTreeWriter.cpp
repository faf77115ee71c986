/*
 * Makes the records of a character in one TreeBuilder with host pointers and no image. Later
 * records point at earlier ones, so the calls run from Skeleton to Model and from Curve through
 * Group to Clip, with FileRoot last. Tracks point straight into the curves that m_curves owns, so
 * the tree depends on this object staying alive until it has been written.
 */
#include "tools/samplecharacter/CharacterTreeWriter.h"

#include "animation/curves/Curve.h"
#include "animation/curves/CurveBuilder.h"
#include "animation/curves/CurveFormat.h"
#include "animation/curves/CurveFormatId.h"
#include "animation/math/Matrix4Math.h"
#include "animation/transform/TransformMatrices.h"
#include "animation/transform/TransformParts.h"
#include "modelfile/schema/CurveRecordType.h"
#include "modelfile/schema/FileInfoType.h"
#include "modelfile/types/MemberSizes.h"
#include "modelfile/types/TransformRecord.h"
#include "tools/modelwriter/FileRootWriter.h"

using namespace anim;
using namespace modelfile;

namespace
{
constexpr std::size_t MatrixFloats = 16;
constexpr std::int32_t LoopingClip = 1;
constexpr std::int32_t LoopForever = 0;
constexpr float Unrotated[4] = {0.0f, 0.0f, 0.0f, 1.0f};
constexpr float Unscaled[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
} // namespace

void CharacterTreeWriter::CurveDeleter::operator()(curve2* curve) const
{
    FreeCurve(curve);
}

CharacterTreeWriter::CharacterTreeWriter()
{
    // With no knots and no controls the knot count works out as 0 / 3 = 0, so the dimension must
    // not be 0 even here. m_curves owns the result; m_identity only borrows it.
    m_identity = Curve(CurveFormatId::DaIdentity, 0, 3, {}, {});
}

CharacterTreeWriter::~CharacterTreeWriter() = default;

unsigned char* CharacterTreeWriter::Skeleton(const std::string& name, const std::vector<CharacterBone>& bones)
{
    const auto count = static_cast<std::int32_t>(bones.size());
    unsigned char* array = m_tree.AddArray(BoneType, count);
    // Has to match the element size AddArray used for m_tree's pointer width, the host's.
    const auto stride = static_cast<std::size_t>(GetTotalObjectSize(BoneType));
    std::vector<float> world(bones.size() * MatrixFloats);
    for (std::size_t b = 0; b < bones.size(); ++b)
    {
        gr2_transform rest;
        SetTransform(rest, bones[b].position.data(), Unrotated, Unscaled);
        float* matrix = world.data() + b * MatrixFloats;
        BuildTransformMatrix(rest, matrix);
        // Parents must come before their children, as the parent's world matrix is read from the
        // entries already filled. A bone 0.5 above a parent at height 1 gets world height 1.5, and
        // its inverse moves by -1.5. A negative parent marks a root, whose local matrix is its
        // world matrix.
        if (bones[b].parent >= 0)
            Mat4AffineProduct(matrix, matrix, world.data() + static_cast<std::size_t>(bones[b].parent) * MatrixFloats);
        float inverse[MatrixFloats];
        Mat4AffineInverse(inverse, matrix);
        unsigned char* record = array + b * stride;
        m_tree.SetString(record, BoneType, "Name", bones[b].name);
        m_tree.SetInt32(record, BoneType, "ParentIndex", bones[b].parent);
        // The struct goes in byte for byte, so gr2_transform has to match the member's layout.
        m_tree.SetBytes(record, BoneType, "Transform", &rest, sizeof(rest));
        m_tree.SetBytes(record, BoneType, "InverseWorldTransform", inverse, sizeof(inverse));
    }
    unsigned char* rig = m_tree.Add(SkeletonType);
    m_tree.SetString(rig, SkeletonType, "Name", name);
    m_tree.SetArray(rig, SkeletonType, "Bones", array, count);
    return rig;
}

unsigned char* CharacterTreeWriter::Model(const std::string& name, const unsigned char* skeleton)
{
    unsigned char* record = m_tree.Add(ModelType);
    m_tree.SetString(record, ModelType, "Name", name);
    m_tree.SetReference(record, ModelType, "Skeleton", skeleton);
    // The zero-filled record is no identity transform, which needs ones in its rotation and scale.
    m_tree.SetBytes(record, ModelType, "InitialPlacement", &IdentityTransform, sizeof(gr2_transform));
    return record;
}

const curve2* CharacterTreeWriter::Curve(std::int32_t format, std::int32_t degree, std::int32_t dimension,
                                         const std::vector<float>& knots, const std::vector<float>& controls)
{
    // Without knots, 8 controls of dimension 4 count as 2 knots. The pushes below pass bare
    // pointers, so the builder can go only by this count and the dimension for the array lengths.
    const auto knotCount = static_cast<std::int32_t>(knots.empty() ? controls.size() / static_cast<std::size_t>(dimension)
                                                                   : knots.size());
    curve_builder* builder = BeginCurve(CurveFormatDefinition(format), degree, dimension, knotCount);
    if (!knots.empty())
        PushCurveKnotArray(builder, knots.data());
    if (!controls.empty())
        PushCurveControlArray(builder, controls.data());
    // The curve itself stays put when the vector grows, so pointers returned earlier remain valid.
    m_curves.emplace_back(EndCurve(builder));
    return m_curves.back().get();
}

void CharacterTreeWriter::SetCurve(unsigned char* track, const char* member, const curve2* curve)
{
    const curve2* value = curve != nullptr ? curve : m_identity;
    // The curve is a record nested in the track: its address is found first, then treated as a
    // Curve2Type record whose variant member is set. Definition and data are pointed at, not
    // copied.
    m_tree.SetVariant(m_tree.MemberAddress(track, TransformTrackType, member), Curve2Type, CurveDataMemberName,
                      value->Definition(), value->Data());
}

unsigned char* CharacterTreeWriter::Group(const std::string& name, const std::vector<CharacterTrack>& tracks)
{
    const auto count = static_cast<std::int32_t>(tracks.size());
    unsigned char* array = m_tree.AddArray(TransformTrackType, count);
    const auto stride = static_cast<std::size_t>(GetTotalObjectSize(TransformTrackType));
    for (std::size_t t = 0; t < tracks.size(); ++t)
    {
        unsigned char* track = array + t * stride;
        m_tree.SetString(track, TransformTrackType, "Name", tracks[t].name);
        SetCurve(track, "PositionCurve", tracks[t].position);
        SetCurve(track, "OrientationCurve", tracks[t].orientation);
        // SetCurve turns null into the identity curve; without this call the member would keep the
        // null pointers of the zero fill.
        SetCurve(track, "ScaleShearCurve", nullptr);
    }
    unsigned char* group = m_tree.Add(TrackGroupType);
    m_tree.SetString(group, TrackGroupType, "Name", name);
    m_tree.SetArray(group, TrackGroupType, "TransformTracks", array, count);
    m_tree.SetBytes(group, TrackGroupType, "InitialPlacement", &IdentityTransform, sizeof(gr2_transform));
    return group;
}

unsigned char* CharacterTreeWriter::Clip(const std::string& name, const unsigned char* group, float seconds, float timeStep)
{
    unsigned char* clip = m_tree.Add(AnimationType);
    m_tree.SetString(clip, AnimationType, "Name", name);
    m_tree.SetReal32(clip, AnimationType, "Duration", {seconds});
    m_tree.SetReal32(clip, AnimationType, "TimeStep", {timeStep});
    m_tree.SetReal32(clip, AnimationType, "Oversampling", {1.0f});
    m_tree.SetInt32(clip, AnimationType, "Flags", LoopingClip);
    m_tree.SetInt32(clip, AnimationType, "DefaultLoopCount", LoopForever);
    // Even a single group goes through a pointer table, here of one slot, because the member is an
    // array of references.
    m_tree.SetReferenceArray(clip, AnimationType, "TrackGroups", {group});
    return clip;
}

unsigned char* CharacterTreeWriter::FileRoot(const std::vector<const void*>& skeletons,
                                             const std::vector<const void*>& models,
                                             const std::vector<const void*>& clips)
{
    return AddFileRoot(m_tree, skeletons, models, clips);
}
