// Writes the seed corpus of the animation data fuzz target into the folder named on the command line:
// model-file trees made by the model-file writer's tree builder in one image with their definitions: a
// root with skeletons (bones with exporter properties), models sharing them, and animations whose track
// groups hold curves of every format (encoded by their own encoders), level-of-detail errors, vector and
// text tracks and a periodic loop; one with keyframed tracks and tracks sorted by name.
#include "animation/curves/CurveFormat.h"
#include "animation/curves/CurveFormatId.h"
#include "fuzz/SeedCorpus.h"
#include "modelfile/schema/CurveRecordType.h"
#include "modelfile/schema/FileInfoType.h"
#include "modelfile/types/MemberSizes.h"
#include "modelfile/types/TransformRecord.h"
#include "modelfile/types/UnalignedAccess.h"
#include "tests/animation/curves/CurveFixtures.h"
#include "tests/modelfile/conversion/TreeConversionFuzzInput.h"
#include "tools/modelwriter/TreeBuilder.h"

#include <string>
#include <vector>

namespace
{
constexpr std::size_t ImageCapacity = 1 << 17;
constexpr std::int32_t KnotCount = 4;

struct BoneSeed
{
    const char* name;
    std::int32_t parent;
    float upperBody; // below 0: no property
};

class AnimationTree
{
public:
    AnimationTree() : m_tree(ImageCapacity)
    {
        m_rootType = m_tree.AddDefinitionTree(FileInfoType);
        m_root = m_tree.Add(FileInfoType);
        m_properties = m_tree.AddDefinition(PropertiesType);
    }

    unsigned char* Skeleton(const std::string& name, const std::vector<BoneSeed>& bones, std::int32_t lodType)
    {
        unsigned char* rig = m_tree.Add(SkeletonType);
        unsigned char* array = m_tree.AddArray(BoneType, static_cast<std::int32_t>(bones.size()));
        const std::size_t stride = static_cast<std::size_t>(GetTotalObjectSize(BoneType));
        for (std::size_t b = 0; b < bones.size(); ++b)
        {
            unsigned char* record = array + b * stride;
            m_tree.SetString(record, BoneType, "Name", bones[b].name);
            m_tree.SetInt32(record, BoneType, "ParentIndex", bones[b].parent);
            gr2_transform rest = IdentityTransform;
            rest.Position[1] = static_cast<float>(b);
            rest.Flags = HasPosition;
            m_tree.SetBytes(record, BoneType, "Transform", &rest, sizeof(rest));
            m_tree.SetReal32(record, BoneType, "LODError", {4.0f - static_cast<float>(b)});
            if (bones[b].upperBody >= 0)
            {
                unsigned char* properties = m_tree.Add(m_properties);
                m_tree.SetReal32(properties, m_properties, "UpperBody", {bones[b].upperBody});
                m_tree.SetVariant(record, BoneType, "ExtendedData", m_properties, properties);
            }
        }
        m_tree.SetString(rig, SkeletonType, "Name", name);
        m_tree.SetArray(rig, SkeletonType, "Bones", array, static_cast<std::int32_t>(bones.size()));
        m_tree.SetInt32(rig, SkeletonType, "LODType", lodType);
        m_skeletons.push_back(rig);
        return rig;
    }

    void Model(const std::string& name, unsigned char* rig)
    {
        unsigned char* record = m_tree.Add(ModelType);
        m_tree.SetString(record, ModelType, "Name", name);
        m_tree.SetReference(record, ModelType, "Skeleton", rig);
        m_tree.SetBytes(record, ModelType, "InitialPlacement", &IdentityTransform, sizeof(gr2_transform));
        m_models.push_back(record);
    }

    // A track group whose track t animates the bone named tracks[t] with curves of the formats.
    struct TrackSeed
    {
        const char* name;
        std::int32_t position;
        std::int32_t orientation;
        std::int32_t scaleShear;
    };

    unsigned char* Group(const std::string& name, const std::vector<TrackSeed>& tracks, std::int32_t flags)
    {
        unsigned char* group = m_tree.Add(TrackGroupType);
        const auto count = static_cast<std::int32_t>(tracks.size());
        unsigned char* array = m_tree.AddArray(TransformTrackType, count);
        const std::size_t stride = static_cast<std::size_t>(GetTotalObjectSize(TransformTrackType));
        std::vector<float> errors;
        for (std::size_t t = 0; t < tracks.size(); ++t)
        {
            unsigned char* track = array + t * stride;
            m_tree.SetString(track, TransformTrackType, "Name", tracks[t].name);
            m_tree.SetInt32(track, TransformTrackType, "Flags", static_cast<std::int32_t>(t % 2));
            Curve(track, "PositionCurve", tracks[t].position, 3);
            Curve(track, "OrientationCurve", tracks[t].orientation, 4);
            Curve(track, "ScaleShearCurve", tracks[t].scaleShear, 9);
            errors.push_back(0.5f * static_cast<float>(t));
        }
        m_tree.SetString(group, TrackGroupType, "Name", name);
        m_tree.SetArray(group, TrackGroupType, "TransformTracks", array, count);
        m_tree.SetArray(group, TrackGroupType, "TransformLODErrors", m_tree.AddBytes(errors.data(), errors.size() * sizeof(float)),
                        count);
        m_tree.SetBytes(group, TrackGroupType, "InitialPlacement", &IdentityTransform, sizeof(gr2_transform));
        m_tree.SetInt32(group, TrackGroupType, "AccumulationFlags", flags);
        VectorAndTextTracks(group);
        unsigned char* loop = m_tree.Add(PeriodicLoopType);
        m_tree.SetReal32(loop, PeriodicLoopType, "Radius", {1});
        m_tree.SetReal32(loop, PeriodicLoopType, "Axis", {0, 0, 1});
        m_tree.SetReference(group, TrackGroupType, "PeriodicLoop", loop);
        return group;
    }

    void Animation(const std::string& name, const std::vector<const void*>& groups)
    {
        unsigned char* clip = m_tree.Add(AnimationType);
        m_tree.SetString(clip, AnimationType, "Name", name);
        m_tree.SetReal32(clip, AnimationType, "Duration", {1});
        m_tree.SetReferenceArray(clip, AnimationType, "TrackGroups", groups);
        m_animations.push_back(clip);
    }

    std::vector<std::uint8_t> Input()
    {
        m_tree.SetReferenceArray(m_root, FileInfoType, "Skeletons", m_skeletons);
        m_tree.SetReferenceArray(m_root, FileInfoType, "Models", m_models);
        m_tree.SetReferenceArray(m_root, FileInfoType, "Animations", m_animations);
        return WriteTreeConversionFuzzInput(m_tree, m_rootType, m_root);
    }

private:
    static inline const DataTypeMember PropertiesType[] = {{StringMember, "Exporter"}, {Real32Member, "UpperBody"}, {}};

    // A curve of the format made by its encoder (formats of any dimension with the part's), copied into
    // the image member by member.
    static curve_fixtures::CurvePointer EncodedCurve(std::int32_t format, std::int32_t dimension)
    {
        using namespace CurveFormatId;
        const bool anyDimension = format == DaKeyframes32f || format == DaK32fC32f || format == DaConstant32f ||
                                  format == DaK16uC16u || format == DaK8uC8u;
        if (!anyDimension)
            return curve_fixtures::MakeSampleCurve(format, KnotCount);
        const std::int32_t knotCount = format == DaConstant32f ? 1 : KnotCount;
        std::vector<float> knots;
        std::vector<float> controls;
        for (std::int32_t k = 0; k < knotCount; ++k)
        {
            if (format != DaKeyframes32f)
                knots.push_back(0.25f * static_cast<float>(k));
            for (std::int32_t i = 0; i < dimension; ++i)
                controls.push_back(i == dimension - 1 ? 1.0f : 0.1f * static_cast<float>(k + i));
        }
        return curve_fixtures::MakeCurve(format, format == DaKeyframes32f ? 0 : 1, dimension, knots, controls);
    }

    void Curve(unsigned char* track, const char* member, std::int32_t format, std::int32_t dimension)
    {
        const curve_fixtures::CurvePointer curve = EncodedCurve(format, dimension);
        const DataTypeMember* definition = CurveFormatDefinition(format);
        unsigned char* data = m_tree.Add(definition);
        const unsigned char* source = curve->Data();
        for (const DataTypeMember* field = definition; !field->IsEnd(); source += MemberByteSize(*field), field = field->Next())
        {
            if (field->Type() != ReferenceToArrayMember)
            {
                m_tree.SetBytes(data, definition, field->Name(), source, static_cast<std::size_t>(MemberByteSize(*field)));
                continue;
            }
            const auto count = LoadUnaligned<std::int32_t>(source);
            const auto* elements = LoadUnaligned<const unsigned char*>(source + sizeof(std::int32_t));
            const auto size = static_cast<std::size_t>(count) * static_cast<std::size_t>(GetTotalObjectSize(field->ReferenceType()));
            m_tree.SetArray(data, definition, field->Name(), count > 0 ? m_tree.AddBytes(elements, size) : nullptr, count);
        }
        m_tree.SetVariant(m_tree.MemberAddress(track, TransformTrackType, member), Curve2Type, CurveDataMemberName,
                          m_tree.AddDefinitionTree(definition), data);
    }

    void VectorAndTextTracks(unsigned char* group)
    {
        unsigned char* vector = m_tree.Add(VectorTrackType);
        m_tree.SetString(vector, VectorTrackType, "Name", "Blink");
        m_tree.SetInt32(vector, VectorTrackType, "Dimension", 3);
        m_tree.SetArray(group, TrackGroupType, "VectorTracks", vector, 1);
        unsigned char* entry = m_tree.Add(TextTrackEntryType);
        m_tree.SetString(entry, TextTrackEntryType, "Text", "Step");
        unsigned char* text = m_tree.Add(TextTrackType);
        m_tree.SetString(text, TextTrackType, "Name", "Sounds");
        m_tree.SetArray(text, TextTrackType, "Entries", entry, 1);
        m_tree.SetArray(group, TrackGroupType, "TextTracks", text, 1);
    }

    TreeBuilder m_tree;
    DataTypeMember* m_rootType;
    unsigned char* m_root;
    DataTypeMember* m_properties;
    std::vector<const void*> m_skeletons;
    std::vector<const void*> m_models;
    std::vector<const void*> m_animations;
};

std::vector<std::uint8_t> Character()
{
    using namespace CurveFormatId;
    AnimationTree tree;
    unsigned char* rig = tree.Skeleton("Tamo", {{"Root", -1, 0.25f}, {"Spine", 0, -1}, {"Head", 1, 1}, {"Hand", 1, -1}}, 1);
    tree.Model("Tamo", rig);
    tree.Model("Double", rig);
    const unsigned char* body = tree.Group("Tamo", {{"Root", DaK32fC32f, D4nK16uC15u, DaIdentity},
                                                    {"Spine", D3K16uC16u, D4nK8uC7u, D9I3K16uC16u},
                                                    {"Head", D3I1K32fC32f, D4Constant32f, D9I1K8uC8u},
                                                    {"Tail", DaK8uC8u, DaK16uC16u, D9I3K8uC8u}},
                                         0);
    const unsigned char* props = tree.Group("Props", {{"Hand", D3Constant32f, DaIdentity, D9I1K16uC16u}}, 0);
    tree.Animation("Wave", {body, props});
    return tree.Input();
}

std::vector<std::uint8_t> KeyframedAndSorted()
{
    using namespace CurveFormatId;
    AnimationTree tree;
    unsigned char* rig = tree.Skeleton("Crowd", {{"Arm", -1, 0.5f}, {"Hip", 0, 0.75f}, {"Leg", 1, 1}}, 0);
    tree.Model("Crowd", rig);
    const unsigned char* sorted = tree.Group("Crowd", {{"Arm", DaKeyframes32f, DaK32fC32f, DaIdentity},
                                                       {"Hip", D3I1K16uC16u, DaKeyframes32f, DaConstant32f},
                                                       {"Leg", D3I1K8uC8u, D4nK16uC15u, DaK32fC32f}},
                                          2);
    tree.Animation("Cheer", {sorted});
    tree.Animation("Empty", {});
    return tree.Input();
}
} // namespace

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    const std::vector<std::uint8_t> character = Character();
    const std::vector<std::uint8_t> keyframed = KeyframedAndSorted();
    const bool written = WriteSeedFile(std::string(folder) + "/character", character.data(), character.size()) &&
                         WriteSeedFile(std::string(folder) + "/keyframed-sorted", keyframed.data(), keyframed.size());
    return written ? 0 : 1;
}
