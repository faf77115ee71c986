/*
 * Builds model files in memory and writes them below the data folder. For the camera files a
 * TreeBuilder makes typed records, whose members are set by name and which are linked up to one
 * FileInfoType root; the prop takes its ready tree from SampleModelTree. WriteFile then turns a
 * root into container bytes and gives them to the folder. The clips fit the skeleton by name only:
 * the track group bears the model's name and the track the bone's, so both sides use the same
 * constants.
 */
#include "tools/sampledata/SampleModels.h"

#include "animation/curves/Curve.h"
#include "animation/curves/CurveBuilder.h"
#include "animation/curves/CurveFormat.h"
#include "animation/curves/CurveFormatId.h"
#include "modelfile/schema/CurveRecordType.h"
#include "modelfile/schema/FileInfoType.h"
#include "modelfile/types/MemberSizes.h"
#include "modelfile/types/TransformRecord.h"
#include "tools/modelwriter/ContainerWriter.h"
#include "tools/modelwriter/SampleModelTree.h"
#include "tools/modelwriter/TreeBuilder.h"
#include "tools/sampledata/SampleFolder.h"

#include <string>
#include <vector>

using namespace anim;
using namespace modelfile;

namespace
{
constexpr const char* CameraFolder = "DvdPc/Common/Cameras/";
constexpr const char* CameraBone = "jCamera";
// The camera skeleton's model: a clip plays on a model through the track group of the model's name.
constexpr const char* CameraModel = "CameraSkeleton";
// The camera clips carry the lens's focal length in millimetres in the x scale of the camera bone.
constexpr float FocalLengthMillimetres = 24.0f;
constexpr float FramesPerSecond = 30.0f;

// WriteProp sets the same two options on top of the sample tree's own, so a change of the layout
// has to be made in both places.
ContainerWriterOptions ShippedLayout()
{
    ContainerWriterOptions options;
    options.pointerWidth = PointerWidth32;
    options.sectionCompression = {2, 2, 2};
    return options;
}

bool WriteFile(const SampleFolder& folder, const std::string& path, const DataTypeMember* type, const void* root,
               const ContainerWriterOptions& options)
{
    const std::vector<std::uint8_t> bytes = WriteContainer(type, root, options);
    return folder.WriteBytes(path, bytes);
}

// The transform is handed over as raw bytes, so the named member has to be laid out exactly as
// gr2_transform.
void SetTransform(TreeBuilder& tree, unsigned char* record, const DataTypeMember* type, const char* name,
                  const gr2_transform& transform)
{
    tree.SetBytes(record, type, name, &transform, sizeof(transform));
}

bool WriteCameraSkeleton(const SampleFolder& folder)
{
    TreeBuilder tree;
    unsigned char* root = tree.Add(FileInfoType);
    unsigned char* skeleton = tree.Add(SkeletonType);
    unsigned char* bones = tree.AddArray(BoneType, 2);
    // The bones lie one after the other, so the second starts one whole BoneType object after the
    // first. The step comes from the type description, as the records have no C++ struct here.
    unsigned char* camera = bones + GetTotalObjectSize(BoneType);
    tree.SetString(skeleton, SkeletonType, "Name", CameraModel);
    tree.SetArray(skeleton, SkeletonType, "Bones", bones, 2);
    tree.SetString(bones, BoneType, "Name", "Root");
    // -1 marks a bone without a parent; the camera bone's 0 below is the index of this root bone
    // in the array.
    tree.SetInt32(bones, BoneType, "ParentIndex", -1);
    SetTransform(tree, bones, BoneType, "Transform", IdentityTransform);
    tree.SetString(camera, BoneType, "Name", CameraBone);
    tree.SetInt32(camera, BoneType, "ParentIndex", 0);
    SetTransform(tree, camera, BoneType, "Transform", IdentityTransform);
    unsigned char* model = tree.Add(ModelType);
    tree.SetString(model, ModelType, "Name", CameraModel);
    tree.SetReference(model, ModelType, "Skeleton", skeleton);
    SetTransform(tree, model, ModelType, "InitialPlacement", IdentityTransform);
    tree.SetString(root, FileInfoType, "FromFileName", "CameraSkeleton.max");
    // The same skeleton record is referenced by the model and listed at the root; it exists once
    // in the tree.
    tree.SetReferenceArray(root, FileInfoType, "Skeletons", {skeleton});
    tree.SetReferenceArray(root, FileInfoType, "Models", {model});
    return WriteFile(folder, std::string(CameraFolder) + "CameraSkeleton.gr2", FileInfoType, root, ShippedLayout());
}

// A linear curve of keyframed floats through the key values, one knot per second.
class LinearCurve
{
public:
    // The number of values must be a multiple of the dimension: 9 floats of dimension 3 make 3
    // knots, at 0, 1 and 2 seconds. The 1 given to BeginCurve is the degree, which makes the curve
    // linear between the knots.
    LinearCurve(std::int32_t dimension, std::vector<float> controls)
        : m_controls(std::move(controls))
    {
        const auto knotCount = static_cast<std::int32_t>(m_controls.size()) / dimension;
        for (std::int32_t knot = 0; knot < knotCount; ++knot)
            m_knots.push_back(static_cast<float>(knot));
        curve_builder* builder = BeginCurve(CurveFormatDefinition(CurveFormatId::DaK32fC32f), 1, dimension, knotCount);
        PushCurveKnotArray(builder, m_knots.data());
        PushCurveControlArray(builder, m_controls.data());
        m_curve = EndCurve(builder);
    }
    ~LinearCurve() { FreeCurve(m_curve); }
    // The object owns the curve that EndCurve returned and frees it; a copy would free the same
    // curve a second time.
    LinearCurve(const LinearCurve&) = delete;
    LinearCurve& operator=(const LinearCurve&) = delete;

    void SetInto(TreeBuilder& tree, unsigned char* track, const char* name) const
    {
        // Passes on pointers into the curve. In WriteCameraClip the curves are locals that live
        // until WriteFile has returned, so the data is still there when the container is built.
        tree.SetVariant(tree.MemberAddress(track, TransformTrackType, name), Curve2Type, CurveDataMemberName,
                        m_curve->Definition(), m_curve->Data());
    }

private:
    std::vector<float> m_knots;
    std::vector<float> m_controls;
    curve2* m_curve = nullptr;
};

bool WriteCameraClip(const SampleFolder& folder, const std::string& directory, const char* name, float duration,
                     float height)
{
    TreeBuilder tree;
    // Three keys of x, y, z: the camera moves from x 0 to 3 and from z 6 to 4, and rises by 0.5 in
    // the last second. The keys do not follow the duration, so a clip of 1.5 s ends between the
    // second and the third.
    const LinearCurve position(3, {0.0f, height, 6.0f, 1.5f, height, 5.0f, 3.0f, height + 0.5f, 4.0f});
    // Two quaternions with w last: no turn, then sin and cos of 7.5 degrees in y and w, which is a
    // turn of 15 degrees about the y axis after one second.
    const LinearCurve orientation(4, {0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.13052619f, 0.0f, 0.99144486f});
    // Each key is a 3 x 3 matrix of nine values. Only the first, the x scale, differs from the
    // identity, and both keys are alike, so the focal length stays constant.
    const LinearCurve scale(9, {FocalLengthMillimetres, 0, 0, 0, 1, 0, 0, 0, 1, FocalLengthMillimetres, 0, 0, 0, 1, 0, 0, 0, 1});
    unsigned char* track = tree.Add(TransformTrackType);
    tree.SetString(track, TransformTrackType, "Name", CameraBone);
    position.SetInto(tree, track, "PositionCurve");
    orientation.SetInto(tree, track, "OrientationCurve");
    scale.SetInto(tree, track, "ScaleShearCurve");
    unsigned char* trackGroup = tree.Add(TrackGroupType);
    tree.SetString(trackGroup, TrackGroupType, "Name", CameraModel);
    tree.SetArray(trackGroup, TrackGroupType, "TransformTracks", track, 1);
    SetTransform(tree, trackGroup, TrackGroupType, "InitialPlacement", IdentityTransform);
    unsigned char* animation = tree.Add(AnimationType);
    tree.SetString(animation, AnimationType, "Name", name);
    tree.SetReal32(animation, AnimationType, "Duration", {duration});
    tree.SetReal32(animation, AnimationType, "TimeStep", {1.0f / FramesPerSecond});
    tree.SetReal32(animation, AnimationType, "Oversampling", {1.0f});
    tree.SetReferenceArray(animation, AnimationType, "TrackGroups", {trackGroup});
    unsigned char* root = tree.Add(FileInfoType);
    tree.SetString(root, FileInfoType, "FromFileName", std::string(name) + ".max");
    // The track group is listed at the root as well as in the animation; both refer to one record.
    tree.SetReferenceArray(root, FileInfoType, "TrackGroups", {trackGroup});
    tree.SetReferenceArray(root, FileInfoType, "Animations", {animation});
    return WriteFile(folder, directory + name + ".gr2", FileInfoType, root, ShippedLayout());
}

bool WriteProp(const SampleFolder& folder, const std::string& path)
{
    SampleModelTree sample;
    // Starts from the options that belong to the sample tree and changes only the layout, which is
    // why ShippedLayout is not used here.
    ContainerWriterOptions options = sample.Options();
    options.pointerWidth = PointerWidth32;
    options.sectionCompression = {2, 2, 2};
    return WriteFile(folder, path, sample.RootType(), sample.Root(), options);
}
} // namespace

bool WriteSampleModels(const SampleFolder& folder)
{
    const std::string cameras(CameraFolder);
    // The developer states' test data: a static and an animated model.
    const std::string testData = "DvdPc/Common/TestData/";
    // The first file that fails ends the chain, and the later ones are not written. The numbers
    // after a clip's name are its duration in seconds and the camera's starting height.
    return WriteCameraSkeleton(folder) && WriteCameraClip(folder, cameras, "Game_Intro_Cam", 2.0f, 1.6f) &&
           WriteCameraClip(folder, cameras, "Intro_Cam_char_sel_01", 2.0f, 1.2f) &&
           WriteCameraClip(folder, cameras, "Intro_Cam_char_sel_02", 2.0f, 1.4f) &&
           WriteCameraClip(folder, cameras, "Intro_Cam_char_sel_03", 1.5f, 1.3f) &&
           WriteCameraClip(folder, cameras, "Intro_Cam_Game_01", 3.0f, 1.5f) &&
           WriteProp(folder, "DvdPc/Common/Props/Chair.gr2") &&
           WriteProp(folder, testData + "StaticModels/TestChair.gr2") &&
           WriteCameraClip(folder, testData + "AnimatedModels/", "TestFlight", 1.0f, 1.0f);
}
