// The scene's camera animation and static meshes through the program's adapters over the model side, on
// the generated sample data: the main menu's camera flight moves the camera bone, the prop's meshes become
// a prop list.
#include "exe/pc/PcCameraAnimationServices.h"

#include "data/files/FileSystem.h"
#include "foundation/core/ServiceSlot.h"
#include "foundation/math/Transform.h"
#include "models/gr2/Gr2File.h"
#include "models/gr2/Gr2ResourceManager.h"
#include "models/gr2/Gr2Startup.h"
#include "scene/cameras/CameraSkeleton.h"
#include "scene/cameras/TimelineCameraController.h"
#include "scene/cameras/ZMKCamera.h"
#include "scene/renderables/PropList.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/models/gr2/ConversionTablesScope.h"
#include "tests/models/gr2/RecordingMaterialAssembly.h"
#include "tests/render/device/DeviceFixture.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/SampleData.h"
#include "world/stage/ModelStaticMeshServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::Contains;
using ::testing::HasSubstr;

namespace
{
// Opens a device, maps [CP] to the sample data and puts both adapters into their service slots, so
// the scene classes under test reach them without being handed them.
class PcModelServicesTest : public DeviceFixture
{
protected:
    PcModelServicesTest()
    {
        Open();
        FileSystem::GetInstance()->AddShortcut("[CP]", SampleDataPath("/DvdPc/Common").c_str());
        InitializeGr2();
        ServiceSlot<CameraAnimationServices>::Install(&m_cameras);
        ServiceSlot<StaticMeshServices>::Install(&m_meshes);
    }
    // Undoes the constructor in reverse. The slots are emptied here because the adapters they
    // point to are members, which are destroyed only after this body has run.
    ~PcModelServicesTest() override
    {
        ServiceSlot<StaticMeshServices>::Install(nullptr);
        ServiceSlot<CameraAnimationServices>::Install(nullptr);
        RestoreGr2RuntimeDefaults();
        FileSystem::GetInstance()->RemoveShortcut("[CP]");
    }

    // Members are destroyed in reverse order of declaration, so the conversion tables and the
    // material assembly outlive the two adapters declared after them.
    ConversionTablesScope m_tables;
    RecordingMaterialAssembly m_assembly;
    PcCameraAnimationServices m_cameras;
    ModelStaticMeshServices m_meshes;
};
} // namespace

TEST_F(PcModelServicesTest, TheMenusCameraFlightMovesTheCameraBone)
{
    TimelineCameraController timeline(ZMKCamera::SKELETON_FILE, ZMKCamera::CAMERA_BONE);
    timeline.AddClip("[CP]/Cameras/Intro_Cam_char_sel_01.gr2", 0.0f, 1.0f, 1, false);
    EXPECT_FLOAT_EQ(timeline.GetEndTime(), 2.0f);
    timeline.SetTime(1.0f);
    // The zero step keeps the time at the one second set above, so the pose read below is the one
    // at the clip's second key.
    timeline.Update(0.0f);
    // The clip's second key: (1.5, 1.2, 5) at one second.
    const Vector3 position = timeline.GetTransform().GetPosition();
    EXPECT_NEAR(position.x, 1.5f, 1e-4f);
    EXPECT_NEAR(position.y, 1.2f, 1e-4f);
    EXPECT_NEAR(position.z, 5.0f, 1e-4f);
    EXPECT_EQ(m_cameras.GetFilesLoaded(), 2) << "the skeleton and the clip";
    EXPECT_EQ(m_cameras.GetClipsPlayed(), 1);
    // One Update samples one pose; neither adding the clip nor setting the time counts as a
    // sample.
    EXPECT_EQ(m_cameras.GetPosesSampled(), 1);

    // The end time goes back to zero only if the first clip is gone, so the timeline is cleared
    // before the missing file is tried.
    timeline.ClearAnimations();
    timeline.AddClip("[CP]/Cameras/Missing.gr2", 0.0f, 1.0f, 1, false);
    EXPECT_FLOAT_EQ(timeline.GetEndTime(), 0.0f) << "a file that does not load adds no clip";
}

// The skeleton is held through the model-file cache's own loading: a missing file is named as the cache
// names it, and a file that cannot be read stays held, so the cache keeps it listed.
TEST_F(PcModelServicesTest, TheCameraSkeletonIsHeldAsTheCacheLoadsIt)
{
    LoadCameraSkeleton();
    EXPECT_EQ(m_cameras.GetFilesLoaded(), 1);
    // Released before [CP] is moved, so that the next load has to look for the file again.
    ReleaseCameraSkeleton();

    TemporaryFolder folder;
    FileSystem::GetInstance()->RemoveShortcut("[CP]");
    // The skeleton's path stays the same but now leads into an empty folder. The fixture's
    // destructor removes [CP] by name, so it also works for this new target.
    FileSystem::GetInstance()->AddShortcut("[CP]", folder.Path().string().c_str());
    {
        CapturedLog log;
        LoadCameraSkeleton();
        EXPECT_THAT(log.Messages(), Contains(HasSubstr("Gr2ResourceManager::LoadFile: File <[CP]/Cameras/CameraSkeleton.gr2> "
                                                       "could not be found!")));
    }
    ReleaseCameraSkeleton();

    // The same path now leads to a file that exists but has no model content, which is the second
    // way to fail.
    folder.WriteFile("Cameras/CameraSkeleton.gr2", "not a model file");
    {
        CapturedLog log;
        LoadCameraSkeleton();
    }
    // Asking for the stub takes a reference of its own, so the count is two: one held by the
    // skeleton and one by this test, given back below.
    Gr2File* listed = Gr2ResourceManager::GetInstance()->GetFileStub(ZMKCamera::SKELETON_FILE);
    EXPECT_EQ(listed->GetReferenceCount(), 2) << "the skeleton's and this test's";
    EXPECT_EQ(listed->fileInfo, nullptr);
    listed->Release();
    ReleaseCameraSkeleton();
    // Still one from the first load: neither the missing nor the unreadable file counts as loaded.
    EXPECT_EQ(m_cameras.GetFilesLoaded(), 1);
}

TEST_F(PcModelServicesTest, ThePropsMeshesBecomeAPropListWithDrawCalls)
{
    PropList props;
    // These checks are ASSERTs because the lines after them take the first element, which needs a
    // non-empty list.
    ASSERT_TRUE(props.Load("[CP]/Props/Chair.gr2"));
    ASSERT_FALSE(props.GetMeshes().empty());
    const PropList::PropMesh& chair = *props.GetMeshes().front();
    ASSERT_FALSE(chair.meshes.empty());
    EXPECT_NE(chair.meshes.front(), nullptr);
    ASSERT_FALSE(chair.drawCalls.front().empty());
    // Render returns how many prop meshes it drew, so equality means that none was skipped.
    EXPECT_EQ(props.Render(), props.GetMeshes().size());
    EXPECT_GT(m_meshes.GetMeshesLoaded(), 0);

    EXPECT_FALSE(props.Load("[CP]/Props/Missing.gr2"));
}
