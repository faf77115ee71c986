/*
 * Each call adds a record to one tree and returns a raw pointer to it, which later calls take as
 * input: skeletons go into models, curves into tracks, tracks into groups, groups into animations,
 * and all of these into a file root. The methods that take a group or a clip change a record made
 * earlier, so Group or Animation comes first. Curves are built outside the tree, and only their
 * curve2 struct is copied into a track. All pointers handed out are good only while the fixture
 * lives.
 */
#pragma once

#include "animation/curves/CurveFormatId.h"
#include "animation/math/Matrix4Math.h"
#include "animation/motion/PeriodicLoop.h"
#include "animation/records/AnimationRecords.h"
#include "animation/transform/TransformMatrices.h"
#include "animation/transform/TransformParts.h"
#include "modelfile/schema/FileInfoType.h"
#include "modelfile/types/MemberSizes.h"
#include "tests/support/animation/CurveFixtures.h"
#include "tools/modelwriter/FileRootWriter.h"
#include "tools/modelwriter/TreeBuilder.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Skeletons, models, track groups and animations in memory, laid out by the model-file writer's tree
// builder in the host layout of the built-in definitions, as loaded files hold them: the animation fixture
// kit the animation and state-graph tests share. Skeletons get the inverse world matrices of their rest
// poses; curves come in the plain float format (any degree), as keyframes, constants and identities. The
// fixture owns every record and curve it made.
//
//   AnimationRecordFixture records;
//   skeleton* rig = records.Skeleton({{"Root", -1}, {"Head", 0}});
//   track_group* group = records.Group("Walk", {{"Head", records.Position({0, 1}, {1, 2, 3, 4, 5, 6})}});
//   animation* walk = records.Animation("Walk", {group}, 1.0f, 1.0f / 30);
namespace animation_fixtures
{
// The transform is relative to the parent, and parent is an index into the same bone list, -1 for
// a root. List a parent before its children, or the rest matrices treat the child as a root.
struct BoneSpec
{
    std::string name;
    std::int32_t parent = -1;
    modelfile::gr2_transform transform = modelfile::IdentityTransform;
    float lodError = 0;
};

// A transform track; curves left out are DaIdentity curves.
struct TrackSpec
{
    std::string name;
    const anim::curve2* position = nullptr;
    const anim::curve2* orientation = nullptr;
    const anim::curve2* scaleShear = nullptr;
    // Written to the track's Flags unchanged; it is not derived from which curves are given.
    std::int32_t flags = 0;
};

struct TextEntrySpec
{
    float time;
    std::string text;
};

// A track without entries is allowed: it gets a null array and a count of 0.
struct TextTrackSpec
{
    std::string name;
    std::vector<TextEntrySpec> entries;
};

// A vector track of the key reading the curve (of the dimension).
struct VectorTrackSpec
{
    std::string name;
    std::uint32_t key;
    // Needs a real curve: no identity stands in for null here, unlike in TrackSpec.
    const anim::curve2* curve;
    // Written beside the curve and not derived from it, so the caller keeps it equal to the
    // dimension the curve was made with.
    std::int32_t dimension = 1;
};

// SetTransform gets bare pointers without lengths, so the sizes are up to the caller: 3 floats of
// position, 4 of orientation with the scalar last ({0, 0, 0, 1} turns nothing) and 9 of
// scale-shear, a 3x3 matrix that defaults to identity.
inline modelfile::gr2_transform MakeTransform(std::vector<float> position, std::vector<float> orientation,
                                   std::vector<float> scaleShear = {1, 0, 0, 0, 1, 0, 0, 0, 1})
{
    modelfile::gr2_transform transform;
    anim::SetTransform(transform, position.data(), orientation.data(), scaleShear.data());
    return transform;
}

// Records are handled as raw bytes while they are filled, because the tree finds a member by its
// name in a type definition. The cast to an anim struct at the end of each method relies on that
// definition's host layout matching the struct.
class AnimationRecordFixture
{
public:
    // For tests that must set members no method here covers; the builder stays owned by the
    // fixture.
    TreeBuilder& Tree() { return m_tree; }

    // Bones go into one contiguous array in the order given, so a bone's index is its place in the
    // list. An empty list gives a skeleton with a null array and a count of 0.
    anim::skeleton* Skeleton(const std::vector<BoneSpec>& bones, std::int32_t lodType = anim::NoSkeletonLOD,
                       const std::string& name = "Rig")
    {
        unsigned char* rig = m_tree.Add(modelfile::SkeletonType);
        const auto count = static_cast<std::int32_t>(bones.size());
        unsigned char* array = count > 0 ? m_tree.AddArray(modelfile::BoneType, count) : nullptr;
        const std::int32_t stride = modelfile::GetTotalObjectSize(modelfile::BoneType);
        // Worked out for the whole list before the loop, since a bone's matrix depends on those of
        // its ancestors.
        const std::vector<float> inverses = InverseRestWorldMatrices(bones);
        for (std::int32_t b = 0; b < count; ++b)
        {
            unsigned char* record = array + b * stride;
            m_tree.SetString(record, modelfile::BoneType, "Name", bones[b].name);
            // Written unchecked: an index that the rest matrices refuse as a parent still reaches
            // the record, which is how a damaged skeleton can be made.
            m_tree.SetInt32(record, modelfile::BoneType, "ParentIndex", bones[b].parent);
            m_tree.SetBytes(record, modelfile::BoneType, "Transform", &bones[b].transform, sizeof(modelfile::gr2_transform));
            // Each matrix takes 16 floats, so bone 2 copies floats 32 to 47.
            m_tree.SetBytes(record, modelfile::BoneType, "InverseWorldTransform", inverses.data() + 16 * b, 16 * sizeof(float));
            // SetReal32 takes a list because a member may hold several floats: one here, three in
            // LoopTranslation.
            m_tree.SetReal32(record, modelfile::BoneType, "LODError", {bones[b].lodError});
        }
        m_tree.SetString(rig, modelfile::SkeletonType, "Name", name);
        m_tree.SetArray(rig, modelfile::SkeletonType, "Bones", array, count);
        m_tree.SetInt32(rig, modelfile::SkeletonType, "LODType", lodType);
        return reinterpret_cast<anim::skeleton*>(rig);
    }

    // The model refers to the rig instead of copying it, so later changes to the rig show through
    // the model, and the rig must live as long as the model is used.
    anim::model* Model(const anim::skeleton* rig, const std::string& name = "Model")
    {
        unsigned char* record = m_tree.Add(modelfile::ModelType);
        m_tree.SetString(record, modelfile::ModelType, "Name", name);
        m_tree.SetReference(record, modelfile::ModelType, "Skeleton", rig);
        m_tree.SetBytes(record, modelfile::ModelType, "InitialPlacement", &modelfile::IdentityTransform, sizeof(modelfile::gr2_transform));
        return reinterpret_cast<anim::model*>(record);
    }

    // A curve of the format over the knots and controls (see curve_fixtures::MakeCurve).
    const anim::curve2* Curve(std::int32_t format, std::int32_t degree, std::int32_t dimension, const std::vector<float>& knots,
                        const std::vector<float>& controls)
    {
        // The vector holds owning pointers, so when it grows only those move, and curve addresses
        // handed out earlier stay valid.
        m_curves.push_back(curve_fixtures::MakeCurve(format, degree, dimension, knots, controls));
        return m_curves.back().get();
    }

    // Uncompressed curves of degree 1 (one knot: a constant).
    const anim::curve2* Position(const std::vector<float>& knots, const std::vector<float>& controls)
    {
        // Three controls per knot: the knots {0, 1} take six floats.
        return Curve(anim::CurveFormatId::DaK32fC32f, 1, 3, knots, controls);
    }
    const anim::curve2* Orientation(const std::vector<float>& knots, const std::vector<float>& controls)
    {
        // Four controls per knot, a quaternion in the same order as in MakeTransform.
        return Curve(anim::CurveFormatId::DaK32fC32f, 1, 4, knots, controls);
    }
    const anim::curve2* ScaleShear(const std::vector<float>& knots, const std::vector<float>& controls)
    {
        // Nine controls per knot, a 3x3 matrix.
        return Curve(anim::CurveFormatId::DaK32fC32f, 1, 9, knots, controls);
    }
    // Made with dimension 3 even where SetCurve uses it in place of a missing orientation or
    // scale-shear curve. Each call adds another curve to the fixture.
    const anim::curve2* Identity() { return Curve(anim::CurveFormatId::DaIdentity, 0, 3, {}, {}); }
    // Plain float knots and controls of any degree.
    const anim::curve2* Spline(std::int32_t degree, std::int32_t dimension, const std::vector<float>& knots,
                         const std::vector<float>& controls)
    {
        return Curve(anim::CurveFormatId::DaK32fC32f, degree, dimension, knots, controls);
    }
    // One value per frame (no knot times).
    const anim::curve2* Keyframes(std::int32_t dimension, const std::vector<float>& controls)
    {
        return Curve(anim::CurveFormatId::DaKeyframes32f, 0, dimension, {}, controls);
    }
    // One value in the constant format of its dimension (3 and 4 have their own).
    const anim::curve2* Constant(const std::vector<float>& value)
    {
        const auto dimension = static_cast<std::int32_t>(value.size());
        // The number of values picks the format: {1, 2, 3} gives D3Constant32f, a quaternion
        // D4Constant32f, and any other count, such as the nine floats of a scale-shear,
        // DaConstant32f.
        const std::int32_t format = dimension == 3   ? anim::CurveFormatId::D3Constant32f
                                    : dimension == 4 ? anim::CurveFormatId::D4Constant32f
                                                     : anim::CurveFormatId::DaConstant32f;
        return Curve(format, 0, dimension, {0.0f}, value);
    }

    // Returns the first element of the array, or null for an empty list. The count is not part of
    // the result, so the caller has to store tracks.size() next to it, as Group does.
    anim::transform_track* Tracks(const std::vector<TrackSpec>& tracks)
    {
        const auto count = static_cast<std::int32_t>(tracks.size());
        if (count == 0)
            return nullptr;
        unsigned char* array = m_tree.AddArray(modelfile::TransformTrackType, count);
        const std::int32_t stride = modelfile::GetTotalObjectSize(modelfile::TransformTrackType);
        for (std::int32_t t = 0; t < count; ++t)
        {
            // The stride comes from the type definition, so track t starts t * stride bytes into
            // the array.
            unsigned char* record = array + t * stride;
            m_tree.SetString(record, modelfile::TransformTrackType, "Name", tracks[t].name);
            m_tree.SetInt32(record, modelfile::TransformTrackType, "Flags", tracks[t].flags);
            SetCurve(record, "PositionCurve", tracks[t].position);
            SetCurve(record, "OrientationCurve", tracks[t].orientation);
            SetCurve(record, "ScaleShearCurve", tracks[t].scaleShear);
        }
        return reinterpret_cast<anim::transform_track*>(array);
    }

    // Tracks keep the order given; nothing sorts them by name. The LOD errors carry a count of
    // their own, which is not compared with the number of tracks.
    anim::track_group* Group(const std::string& name, const std::vector<TrackSpec>& tracks, std::int32_t accumulationFlags = 0,
                       const std::vector<float>& lodErrors = {})
    {
        unsigned char* group = m_tree.Add(modelfile::TrackGroupType);
        m_tree.SetString(group, modelfile::TrackGroupType, "Name", name);
        m_tree.SetArray(group, modelfile::TrackGroupType, "TransformTracks", Tracks(tracks), static_cast<std::int32_t>(tracks.size()));
        // Without errors the member is not touched at all, so the group stays as the tree made it.
        if (!lodErrors.empty())
            m_tree.SetArray(group, modelfile::TrackGroupType, "TransformLODErrors",
                            m_tree.AddBytes(lodErrors.data(), lodErrors.size() * sizeof(float)),
                            static_cast<std::int32_t>(lodErrors.size()));
        m_tree.SetBytes(group, modelfile::TrackGroupType, "InitialPlacement", &modelfile::IdentityTransform, sizeof(modelfile::gr2_transform));
        m_tree.SetInt32(group, modelfile::TrackGroupType, "AccumulationFlags", accumulationFlags);
        return reinterpret_cast<anim::track_group*>(group);
    }

    // Vector tracks (name and key, without a curve) and text tracks (one entry each) of a group.
    void VectorTracks(anim::track_group* group, const std::vector<std::pair<std::string, std::uint32_t>>& tracks)
    {
        const auto count = static_cast<std::int32_t>(tracks.size());
        unsigned char* array = m_tree.AddArray(modelfile::VectorTrackType, count);
        for (std::int32_t t = 0; t < count; ++t)
        {
            // Steps by the struct's size, not by GetTotalObjectSize as the bones do, so
            // vector_track must be exactly as large as the definition's host layout.
            unsigned char* track = array + t * static_cast<std::int32_t>(sizeof(anim::vector_track));
            m_tree.SetString(track, modelfile::VectorTrackType, "Name", tracks[t].first);
            m_tree.SetBytes(track, modelfile::VectorTrackType, "TrackKey", &tracks[t].second, sizeof(std::uint32_t));
        }
        // Sets the whole list. CurveVectorTracks writes the same member, so for one group the
        // later of the two calls wins.
        m_tree.SetArray(reinterpret_cast<unsigned char*>(group), modelfile::TrackGroupType, "VectorTracks", array, count);
    }

    // Shorthand for TimedTextTracks: each name becomes a track with a single entry at time 0 whose
    // text is the name with " cue" added, so "Step" gives "Step cue".
    void TextTracks(anim::track_group* group, const std::vector<std::string>& names)
    {
        std::vector<TextTrackSpec> tracks;
        for (const std::string& name : names)
            tracks.push_back({name, {{0.0f, name + " cue"}}});
        TimedTextTracks(group, tracks);
    }

    // Text tracks of timed entries, in order, and vector tracks with their value curves.
    void TimedTextTracks(anim::track_group* group, const std::vector<TextTrackSpec>& tracks)
    {
        const auto count = static_cast<std::int32_t>(tracks.size());
        unsigned char* array = m_tree.AddArray(modelfile::TextTrackType, count);
        for (std::int32_t t = 0; t < count; ++t)
        {
            const TextTrackSpec& description = tracks[static_cast<std::size_t>(t)];
            const auto entries = static_cast<std::int32_t>(description.entries.size());
            // No array is asked for when a track has no entries; the null then goes into the track
            // with a count of 0.
            unsigned char* records = entries > 0 ? m_tree.AddArray(modelfile::TextTrackEntryType, entries) : nullptr;
            for (std::int32_t e = 0; e < entries; ++e)
            {
                unsigned char* entry = records + e * static_cast<std::int32_t>(sizeof(anim::text_track_entry));
                // Times are stored as given, neither sorted nor checked, so the caller lists
                // entries in the order the test needs.
                m_tree.SetReal32(entry, modelfile::TextTrackEntryType, "TimeStamp", {description.entries[static_cast<std::size_t>(e)].time});
                m_tree.SetString(entry, modelfile::TextTrackEntryType, "Text", description.entries[static_cast<std::size_t>(e)].text);
            }
            unsigned char* track = array + t * static_cast<std::int32_t>(sizeof(anim::text_track));
            m_tree.SetString(track, modelfile::TextTrackType, "Name", description.name);
            m_tree.SetArray(track, modelfile::TextTrackType, "Entries", records, entries);
        }
        // Replaces the group's text tracks, including those set by an earlier TextTracks call.
        m_tree.SetArray(reinterpret_cast<unsigned char*>(group), modelfile::TrackGroupType, "TextTracks", array, count);
    }

    // Does what VectorTracks does and also fills in the dimension and the value curve of each
    // track.
    void CurveVectorTracks(anim::track_group* group, const std::vector<VectorTrackSpec>& tracks)
    {
        const auto count = static_cast<std::int32_t>(tracks.size());
        unsigned char* array = m_tree.AddArray(modelfile::VectorTrackType, count);
        for (std::int32_t t = 0; t < count; ++t)
        {
            const VectorTrackSpec& description = tracks[static_cast<std::size_t>(t)];
            unsigned char* track = array + t * static_cast<std::int32_t>(sizeof(anim::vector_track));
            m_tree.SetString(track, modelfile::VectorTrackType, "Name", description.name);
            m_tree.SetBytes(track, modelfile::VectorTrackType, "TrackKey", &description.key, sizeof(std::uint32_t));
            m_tree.SetInt32(track, modelfile::VectorTrackType, "Dimension", description.dimension);
            // Copies the curve2 struct alone; whatever it points to stays with the curve, which
            // must therefore outlive the track.
            m_tree.SetBytes(track, modelfile::VectorTrackType, "ValueCurve", description.curve, sizeof(anim::curve2));
        }
        m_tree.SetArray(reinterpret_cast<unsigned char*>(group), modelfile::TrackGroupType, "VectorTracks", array, count);
    }

    // The values are copied into the tree and the group refers to that copy, so the caller's
    // struct may go. Changes made through the returned pointer reach the group.
    anim::periodic_loop* PeriodicLoop(anim::track_group* group, const anim::periodic_loop& values)
    {
        unsigned char* loop = m_tree.AddBytes(&values, sizeof(anim::periodic_loop));
        m_tree.SetReference(reinterpret_cast<unsigned char*>(group), modelfile::TrackGroupType, "PeriodicLoop", loop);
        return reinterpret_cast<anim::periodic_loop*>(loop);
    }

    // The group's root motion per loop when it has no periodic loop (fixed loop motion).
    void LoopTranslation(anim::track_group* group, float x, float y, float z)
    {
        m_tree.SetReal32(reinterpret_cast<unsigned char*>(group), modelfile::TrackGroupType, "LoopTranslation", {x, y, z});
    }

    // A clip of the duration (seconds) sampled in frames of the time step (0: none).
    anim::animation* Animation(const std::string& name, const std::vector<anim::track_group*>& groups, float duration = 1.0f,
                         float timeStep = 0.0f)
    {
        unsigned char* clip = m_tree.Add(modelfile::AnimationType);
        m_tree.SetString(clip, modelfile::AnimationType, "Name", name);
        m_tree.SetReal32(clip, modelfile::AnimationType, "Duration", {duration});
        m_tree.SetReal32(clip, modelfile::AnimationType, "TimeStep", {timeStep});
        // The clip refers to its groups and does not copy them: several clips can share one group,
        // and vector tracks, text tracks or a loop added to the group later still show in the
        // clip.
        m_tree.SetReferenceArray(clip, modelfile::AnimationType, "TrackGroups", std::vector<const void*>(groups.begin(), groups.end()));
        return reinterpret_cast<anim::animation*>(clip);
    }

    // Flags bit 0 makes controls of the clip loop loopCount times (0: for ever).
    void DefaultLoops(anim::animation* clip, std::int32_t flags, std::int32_t loopCount)
    {
        // Overwrites the whole Flags member, not just bit 0, so other flags have to be passed in
        // the same call.
        m_tree.SetInt32(reinterpret_cast<unsigned char*>(clip), modelfile::AnimationType, "Flags", flags);
        m_tree.SetInt32(reinterpret_cast<unsigned char*>(clip), modelfile::AnimationType, "DefaultLoopCount", loopCount);
    }

    // A file root (FileInfoType) listing the records, as the writer takes it.
    unsigned char* FileRoot(const std::vector<const void*>& skeletons, const std::vector<const void*>& models,
                            const std::vector<const void*>& animations)
    {
        // The root is added to the same tree as the fixture's records, so it too is gone once the
        // fixture is.
        return AddFileRoot(m_tree, skeletons, models, animations);
    }

    // The inverse of every bone's rest world matrix (16 floats per bone), parents before children. A
    // bone whose parent index does not come before it (the skeletons of damage tests have such) is taken
    // as a root.
    static std::vector<float> InverseRestWorldMatrices(const std::vector<BoneSpec>& bones)
    {
        // World matrices are built in list order and each is then inverted. For a root at the
        // origin, a bone 2 above it and a third bone 1 below that one, the world heights are 0, 2
        // and 1, so the inverses move by 0, -2 and -1.
        constexpr std::size_t Floats = 16;
        std::vector<float> world(bones.size() * Floats);
        std::vector<float> inverses(bones.size() * Floats);
        for (std::size_t b = 0; b < bones.size(); ++b)
        {
            float* matrix = world.data() + b * Floats;
            anim::BuildTransformMatrix(bones[b].transform, matrix);
            // A parent index below b means that the parent's world matrix is already finished; -1,
            // the bone itself and later bones are left out, and the local matrix then serves as
            // the world matrix. The product is written over its own first operand, so
            // Mat4AffineProduct has to allow that.
            if (bones[b].parent >= 0 && static_cast<std::size_t>(bones[b].parent) < b)
                anim::Mat4AffineProduct(matrix, matrix, world.data() + static_cast<std::size_t>(bones[b].parent) * Floats);
            anim::Mat4AffineInverse(inverses.data() + b * Floats, matrix);
        }
        return inverses;
    }

private:
    // The track gets the curve's struct by value, not a pointer to it, so one curve can serve
    // several tracks.
    void SetCurve(unsigned char* track, const char* member, const anim::curve2* curve)
    {
        // Null means identity, so a track always carries three usable curves.
        const anim::curve2* value = curve != nullptr ? curve : Identity();
        m_tree.SetBytes(track, modelfile::TransformTrackType, member, value, sizeof(anim::curve2));
    }

    TreeBuilder m_tree;
    // Keeps alive what the curve2 structs copied into the tree may still point to, so no entry can
    // be dropped before the tree is done with.
    std::vector<curve_fixtures::CurvePointer> m_curves;
};
} // namespace animation_fixtures
