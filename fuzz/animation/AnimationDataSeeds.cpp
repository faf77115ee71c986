// Writes the seed corpus of the animation data fuzz target into the folder named on the command line:
// model files written by the model-file writer in every layout the reader meets (native, big-endian,
// compressed sections, and a type tag that asks for the conversion to the built-in layout). They hold
// skeletons (bones with exporter properties, one behind a nested reference and one referring to itself),
// models sharing them, and animations whose track groups hold curves of every format (encoded by their own
// encoders), level-of-detail errors, vector and text tracks and a periodic loop; one with keyframed tracks
// and tracks sorted by name.
#include "animation/curves/CurveFormatId.h"
#include "fuzz/SeedCorpus.h"
#include "tests/animation/masks/BoneProperties.h"
#include "tests/support/animation/AnimationFileFixture.h"
#include "tests/support/animation/AnimationRecordFixture.h"

#include <string>
#include <vector>

using namespace anim;

using namespace animation_fixtures;

namespace
{
constexpr std::int32_t KnotCount = 4;
// A type tag other than the built-in layout's: the reader converts the root.
constexpr std::uint32_t OlderTypeTag = FileInfoTypeTag - 1;

// A transform track animating the bone of its name with curves of the formats.
struct TrackSeed
{
    const char* name;
    std::int32_t position;
    std::int32_t orientation;
    std::int32_t scaleShear;
};

class SeedFile
{
public:
    SeedFile() : m_properties(m_records) {}

    // The bones' errors fall in their order; the first bone holds the weight, the second a reference to
    // itself, the third the weight behind a nested reference.
    skeleton* Skeleton(const std::string& name, const std::vector<std::pair<const char*, std::int32_t>>& bones,
                       std::int32_t lodType)
    {
        std::vector<BoneSpec> rigBones;
        for (const auto& [boneName, parent] : bones)
        {
            gr2_transform rest = IdentityTransform;
            rest.Position[1] = static_cast<float>(rigBones.size());
            rest.Flags = HasPosition;
            rigBones.push_back({boneName, parent, rest, 4.0f - static_cast<float>(rigBones.size())});
        }
        skeleton* rig = m_records.Skeleton(rigBones, lodType, name);
        m_properties.Direct(rig->Bones[0], 0.25f);
        if (rig->BoneCount > 1)
            m_properties.Looped(rig->Bones[1]);
        if (rig->BoneCount > 2)
            m_properties.Nested(rig->Bones[2], 1);
        m_skeletons.push_back(rig);
        return rig;
    }

    void Model(const std::string& name, const skeleton* rig) { m_models.push_back(m_records.Model(rig, name)); }

    track_group* Group(const std::string& name, const std::vector<TrackSeed>& tracks, std::int32_t flags)
    {
        std::vector<TrackSpec> transformTracks;
        std::vector<float> errors;
        for (const TrackSeed& track : tracks)
        {
            const auto index = static_cast<std::int32_t>(transformTracks.size());
            transformTracks.push_back({track.name, Curve(track.position, 3), Curve(track.orientation, 4), Curve(track.scaleShear, 9),
                             index % 2 != 0 ? TrackKeepsOrientationSigns : 0});
            errors.push_back(0.5f * static_cast<float>(index));
        }
        track_group* group = m_records.Group(name, transformTracks, flags, errors);
        m_records.VectorTracks(group, {{"Blink", 0}});
        m_records.TextTracks(group, {"Sounds"});
        m_records.PeriodicLoop(group, {1, 0.5f, 0.25f, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
        return group;
    }

    void Animation(const std::string& name, const std::vector<track_group*>& groups)
    {
        m_animations.push_back(m_records.Animation(name, groups));
    }

    std::vector<std::uint8_t> Bytes(const AnimationFileFormat& format, std::uint32_t typeTag)
    {
        if (m_root == nullptr)
            m_root = m_records.FileRoot(m_skeletons, m_models, m_animations);
        ContainerWriterOptions options = AnimationFileOptions(format);
        options.typeTag = typeTag;
        return WriteContainer(FileInfoType, m_root, options);
    }

private:
    // A curve of the format made by its encoder; formats of any dimension get the part's.
    const curve2* Curve(std::int32_t format, std::int32_t dimension)
    {
        using namespace CurveFormatId;
        const bool anyDimension = format == DaKeyframes32f || format == DaK32fC32f || format == DaConstant32f ||
                                  format == DaK16uC16u || format == DaK8uC8u;
        if (!anyDimension)
        {
            m_curves.push_back(curve_fixtures::MakeSampleCurve(format, KnotCount));
            return m_curves.back().get();
        }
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
        return m_records.Curve(format, format == DaKeyframes32f ? 0 : 1, dimension, knots, controls);
    }

    AnimationRecordFixture m_records;
    BoneProperties m_properties;
    std::vector<curve_fixtures::CurvePointer> m_curves;
    std::vector<const void*> m_skeletons;
    std::vector<const void*> m_models;
    std::vector<const void*> m_animations;
    unsigned char* m_root = nullptr;
};

void Character(SeedFile& file)
{
    using namespace CurveFormatId;
    const skeleton* rig = file.Skeleton("Tamo", {{"Root", -1}, {"Spine", 0}, {"Head", 1}, {"Hand", 1}}, 1);
    file.Model("Tamo", rig);
    file.Model("Double", rig);
    track_group* body = file.Group("Tamo",
                                   {{"Root", DaK32fC32f, D4nK16uC15u, DaIdentity},
                                    {"Spine", D3K16uC16u, D4nK8uC7u, D9I3K16uC16u},
                                    {"Head", D3I1K32fC32f, D4Constant32f, D9I1K8uC8u},
                                    {"Tail", DaK8uC8u, DaK16uC16u, D9I3K8uC8u}},
                                   0);
    track_group* props = file.Group("Props", {{"Hand", D3Constant32f, DaIdentity, D9I1K16uC16u}}, 0);
    file.Animation("Wave", {body, props});
}

void KeyframedAndSorted(SeedFile& file)
{
    using namespace CurveFormatId;
    const skeleton* rig = file.Skeleton("Crowd", {{"Arm", -1}, {"Hip", 0}, {"Leg", 1}}, 0);
    file.Model("Crowd", rig);
    track_group* sorted = file.Group("Crowd",
                                     {{"Arm", DaKeyframes32f, DaK32fC32f, DaIdentity},
                                      {"Hip", D3I1K16uC16u, DaKeyframes32f, DaConstant32f},
                                      {"Leg", D3I1K8uC8u, D4nK16uC15u, DaK32fC32f}},
                                     TrackGroupTracksSorted);
    file.Animation("Cheer", {sorted});
    file.Animation("Empty", {});
}
} // namespace

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    struct Content
    {
        const char* name;
        void (*build)(SeedFile&);
    };
    const Content contents[] = {{"character", &Character}, {"keyframed-sorted", &KeyframedAndSorted}};
    bool written = true;
    for (const Content& content : contents)
    {
        SeedFile file;
        content.build(file);
        for (const AnimationFileFormat& format : AnimationFileFormats)
        {
            const std::vector<std::uint8_t> bytes = file.Bytes(format, FileInfoTypeTag);
            written = WriteSeedFile(std::string(folder) + "/" + content.name + "-" + format.name, bytes.data(), bytes.size()) &&
                      written;
        }
        const std::vector<std::uint8_t> older = file.Bytes(AnimationFileFormats[0], OlderTypeTag);
        written = WriteSeedFile(std::string(folder) + "/" + content.name + "-older-type-tag", older.data(), older.size()) &&
                  written;
    }
    return written ? 0 : 1;
}
