/*
 * Pins down how a scene answers for its camera and how it is stored. The read-outs take a
 * first-person flag, pick one of two camera setups and blend its static key frame into its
 * animation key frame by the elapsed time. Small scenes built in code check the defaults, the
 * easing and the fallback from first to third person. Further tests record the order of the
 * serialised values and send a scene through XML and back, comparing the copy field by field.
 */
#include "data/files/MemoryOutputStream.h"
#include "data/serialization/XmlSerializerToObject.h"
#include "minigames/framework/scenes/Scene.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/data/serialization/RecordingSerializer.h"
#include "tools/xmlwriter/XmlSerializerFromObject.h"

#include "data/files/File.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
// A scene whose third-person setup blends from (0, 0, 0) to (10, 20, -4) over 3 s.
Scene BlendingScene()
{
    // The static key frame and the key frame time keep their defaults, so the blend starts at the
    // origin with a field of view of 45 and takes 3 s to reach 65.
    Scene scene;
    CameraSetup& setup = scene.GetThirdPersonSetup();
    setup.useKeyFrame = true;
    setup.animationKeyFrame.position = Vector3(10.0f, 20.0f, -4.0f);
    setup.animationKeyFrame.orientation = Vector3(90.0f, -30.0f, 0.0f);
    setup.animationKeyFrame.fieldOfView = 65.0f;
    return scene;
}

// The value names and section marks of a recording, without the hints.
std::vector<std::string> ValueNames(const RecordingSerializer& recording)
{
    // A value is recorded as type, space, name, equals sign and content. In "F32 Turning Speed="
    // the space is at 3 and the equals sign at 17, so 17 - 3 - 1 = 13 characters from position 4
    // give the name. Section marks are kept whole, since they show the nesting.
    std::vector<std::string> names;
    bool inHint = false;
    for (const std::string& call : recording.calls)
    {
        // A hint's own fields: its type, then its data in a section of their own.
        if (call.rfind("Hint", 0) == 0 || inHint)
        {
            // Skipping starts at the hint and stops with the first "End", which belongs to the
            // hint and is dropped too. Without this the hint's "End" would look like the end of a
            // section of the scene.
            inHint = call != "End";
            continue;
        }
        if (call.rfind("Begin ", 0) == 0 || call == "End")
            names.push_back(call);
        else
            names.push_back(call.substr(call.find(' ') + 1, call.find('=') - call.find(' ') - 1));
    }
    return names;
}
} // namespace

TEST(SceneTest, NewScenesHaveTheDocumentedDefaults)
{
    Scene scene;
    EXPECT_EQ(scene.GetClassName(), std::string("Scene"));
    // First-person support is off in a new scene, so both rounds are answered by the third-person
    // setup; the two setups' own key frame times are therefore read directly below.
    for (const bool firstPerson : {false, true})
    {
        EXPECT_EQ(scene.GetFieldOfView(firstPerson), 45.0f);
        EXPECT_EQ(scene.GetClippingDistance(firstPerson), 1.0f);
        EXPECT_EQ(scene.GetDofStrength(firstPerson), 0.0f);
    }
    EXPECT_EQ(scene.GetThirdPersonSetup().keyFrameTime, 3.0f);
    EXPECT_EQ(scene.GetFirstPersonSetup().keyFrameTime, 3.0f);
    EXPECT_EQ(scene.GetMaxLeftTurn(), 75.0f);
    EXPECT_EQ(scene.GetMaxRightTurn(), 75.0f);
    EXPECT_EQ(scene.GetMaxUpTilt(), 40.0f);
    EXPECT_EQ(scene.GetMaxDownTilt(), 40.0f);
    EXPECT_FLOAT_EQ(scene.GetTurningSpeed(), 0.2f);
    EXPECT_TRUE(scene.GetOverridePlayerData());
    EXPECT_FALSE(scene.SupportsFirstPerson());
    EXPECT_FALSE(scene.IsChanged());
    EXPECT_EQ(scene.GetPlacementPosition(Scene::HOST), Vector3());
}

TEST(SceneTest, KeyFrameValuesEaseFromTheStaticToTheAnimationKeyFrame)
{
    struct Case
    {
        float keyFrameTime;
        float time;
        float blend;
    };
    // The blend follows half a cosine wave: after 0.75 of 3 s it is (1 - cos(45°)) / 2 =
    // 0.1464466, at half time 0.5, and past the end it stays at 1. A key frame time of zero or
    // less counts as already finished, so the animation key frame holds from the start.
    const Case cases[] = {
        {3.0f, 0.0f, 0.0f}, {3.0f, 1.5f, 0.5f}, {3.0f, 3.0f, 1.0f}, {3.0f, 7.0f, 1.0f},
        {3.0f, 0.75f, 0.1464466f}, {0.0f, 0.0f, 1.0f}, {-1.0f, 0.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        // A fresh scene starts each case at time zero.
        Scene scene = BlendingScene();
        scene.GetThirdPersonSetup().keyFrameTime = c.keyFrameTime;
        scene.AdvanceTime(c.time);
        SCOPED_TRACE(testing::Message() << "key frame time " << c.keyFrameTime << ", time " << c.time);
        EXPECT_NEAR(scene.GetBlend(c.keyFrameTime), c.blend, 1e-6f);
        const Vector3 position = scene.GetCameraPosition(false);
        EXPECT_NEAR(position.x, 10.0f * c.blend, 1e-5f);
        EXPECT_NEAR(position.y, 20.0f * c.blend, 1e-5f);
        EXPECT_NEAR(position.z, -4.0f * c.blend, 1e-5f);
        EXPECT_NEAR(scene.GetCameraOrientation(false).x, 90.0f * c.blend, 1e-4f);
        EXPECT_NEAR(scene.GetCameraOrientation(false).y, -30.0f * c.blend, 1e-4f);
        // The 20 is the way from the default 45 to the animation key frame's 65; half way through
        // the result is 55.
        EXPECT_NEAR(scene.GetFieldOfView(false), 45.0f + 20.0f * c.blend, 1e-4f);
        // Both key frames hold the default clipping distance, so blending must leave it at 1.
        EXPECT_EQ(scene.GetClippingDistance(false), 1.0f);
    }

    // Without "Use key frame" the static key frame holds at any time; ResetTime starts the blend again.
    Scene scene = BlendingScene();
    scene.AdvanceTime(2.0f);
    scene.ResetTime();
    EXPECT_EQ(scene.GetCameraPosition(false), Vector3());
    scene.AdvanceTime(1.5f);
    // At 1.5 s the blend would stand at (5, 10, -2); with the key frame switched off the read-outs
    // drop back to the static values at once.
    scene.GetThirdPersonSetup().useKeyFrame = false;
    EXPECT_EQ(scene.GetCameraPosition(false), Vector3());
    EXPECT_EQ(scene.GetFieldOfView(false), 45.0f);
}

TEST(SceneTest, FirstPersonReadOutsFallBackToTheThirdPersonWithoutSupport)
{
    Scene scene = BlendingScene();
    scene.GetThirdPersonSetup().animationFile = "[PP]/Cameras/Third.gr2";
    scene.GetFirstPersonSetup().animationFile = "[PP]/Cameras/First.gr2";
    // The 70 differs from the third person's 65 and the default 45, so the read-out tells which
    // setup has answered.
    scene.GetFirstPersonSetup().staticKeyFrame.fieldOfView = 70.0f;
    // After the full 3 s the third person stands exactly on its animation key frame, which allows
    // the exact comparisons below.
    scene.AdvanceTime(3.0f);

    EXPECT_EQ(scene.GetAnimationFile(true), String("[PP]/Cameras/Third.gr2"));
    EXPECT_TRUE(scene.UsesKeyFrame(true));
    EXPECT_EQ(scene.GetCameraPosition(true), Vector3(10.0f, 20.0f, -4.0f));
    EXPECT_EQ(scene.GetFieldOfView(true), 65.0f);
    // Writing falls back like reading does: the position goes into the third person's static key
    // frame and the first-person setup stays untouched.
    scene.SetCameraPosition(Vector3(1.0f, 2.0f, 3.0f), true);
    EXPECT_EQ(scene.GetThirdPersonSetup().staticKeyFrame.position, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(scene.GetFirstPersonSetup().staticKeyFrame.position, Vector3());

    // With support the first-person setup answers, and the third person keeps its own.
    CameraSetup& firstPerson = scene.GetFirstPersonSetup();
    firstPerson.useKeyFrame = false;
    // The copy keeps the elapsed 3 s along with both setups.
    Scene supporting = scene;
    supporting.GetFirstPersonSetup() = firstPerson;
    // Supports First Person is a serialised value only.
    TemporaryFolder folder;
    folder.WriteFile("FirstPerson.xml", "<Root><Section id=\"Scene\"><Section id=\"First Person View\">"
                                        "<Bool id=\"Supports First Person\" val=\"1\"/></Section></Section></Root>");
    File file(String((folder / "FirstPerson.xml").c_str()), 1);
    XmlSerializerToObject reader(file, 0);
    // The name equals the id of the outer section in the XML, just as both scenes of the round
    // trip below share one name.
    supporting.SetName("Scene");
    SerializeObject(reader, supporting);
    ASSERT_TRUE(supporting.SupportsFirstPerson());
    // The XML holds nothing but the support flag, so the clip and the field of view set before the
    // reading must survive it.
    EXPECT_EQ(supporting.GetAnimationFile(true), String("[PP]/Cameras/First.gr2"));
    EXPECT_FALSE(supporting.UsesKeyFrame(true));
    EXPECT_EQ(supporting.GetFieldOfView(true), 70.0f);
    supporting.SetCameraPosition(Vector3(5.0f, 5.0f, 5.0f), true);
    EXPECT_EQ(supporting.GetFirstPersonSetup().staticKeyFrame.position, Vector3(5.0f, 5.0f, 5.0f));
    // The third person's static position is (1, 2, 3) by now, but its blend has ended, so the
    // camera still stands on the animation key frame.
    EXPECT_EQ(supporting.GetCameraPosition(false), Vector3(10.0f, 20.0f, -4.0f));
}

TEST(SceneTest, SerializesItsGroupsInOrderWithTipsAndRangesAndMarksItselfChanged)
{
    Scene scene;
    RecordingSerializer recording;
    scene.Serialize(recording);
    // Serialising marks the scene as changed even when the serializer merely records the values.
    EXPECT_TRUE(scene.IsChanged());

    const std::vector<std::string> keyFrame = {"Camera Position", "Camera Orientation", "Field of View",
                                               "Clipping Distance", "DoF Strength", "DoF Target"};
    std::vector<std::string> expected = {"Begin First Person View", "Supports First Person", "Animation File"};
    expected.insert(expected.end(), keyFrame.begin(), keyFrame.end());
    for (const char* name : {"Max. Left Turn", "Max. Right Turn", "Max. Up Tilt", "Max. Down Tilt",
                             "Absolute Orientation", "Turning Speed", "Begin Animation Key Frame", "Use key frame",
                             "Key Frame Time"})
        expected.push_back(name);
    expected.insert(expected.end(), keyFrame.begin(), keyFrame.end());
    // The first "End" closes the animation key frame, which is nested in the view, and the second
    // closes the view itself.
    for (const char* name : {"End", "End", "Begin Third Person View", "Animation File"})
        expected.push_back(name);
    expected.insert(expected.end(), keyFrame.begin(), keyFrame.end());
    for (const char* name : {"Begin Animation Key Frame", "Use key frame", "Key Frame Time"})
        expected.push_back(name);
    expected.insert(expected.end(), keyFrame.begin(), keyFrame.end());
    for (const char* name : {"End", "End", "Override Player Data", "Player 1 Position", "Player 2 Position",
                             "Host Position", "Player 1 Orientation", "Player 2 Orientation", "Host Orientation",
                             "Player 1 Mirroring", "Player 2 Mirroring", "Host Mirroring", "Lighting Setup",
                             "Alt Lighting Setup FP", "Player Switching", "Enable FP Fade-In", "Track Camera"})
        expected.push_back(name);
    EXPECT_EQ(ValueNames(recording), expected);

    // Every value carries a tool tip; the head limits and the turning speed a range as well; the
    // third person's animation key frame has the short tips.
    const std::string all = [&] {
        std::string joined;
        for (const std::string& call : recording.calls)
            joined += call + "\n";
        return joined;
    }();
    // The count follows from the list above: 22 values in the first-person view, 15 in the
    // third-person view and 15 of the scene itself make 52 tips, and the four head limits and the
    // turning speed add 5 ranges.
    EXPECT_EQ(std::count(recording.calls.begin(), recording.calls.end(), "Hint 0"), 57);
    EXPECT_NE(all.find("Maximally allowed downwards tilt of the head in degrees."), std::string::npos);
    // The expected number is formatted through String as well, so the test does not depend on how
    // many digits a float is written with.
    EXPECT_EQ(std::count(recording.calls.begin(), recording.calls.end(), "F32 Max=" + std::string(String(90.0f).GetCString())), 4);
    EXPECT_EQ(std::count(recording.calls.begin(), recording.calls.end(), "F32 Max=" + std::string(String(1.0f).GetCString())), 1);
    EXPECT_NE(all.find("The camera position."), std::string::npos);
    EXPECT_NE(all.find("Should the host track (look into) the camera?"), std::string::npos);
}

TEST(SceneTest, AnXmlRoundTripKeepsEveryField)
{
    Scene written = BlendingScene();
    written.SetName("SCENE_INTRO");
    CameraSetup& firstPerson = written.GetFirstPersonSetup();
    firstPerson.animationFile = "[CP]/Cameras/Game_Intro_Cam.gr2";
    // The braces fill the members in the order of their declaration; reordering members of the
    // same type would still compile but put the values elsewhere.
    firstPerson.staticKeyFrame = {Vector3(1, 2, 3), Vector3(4, 5, 6), 50.0f, 0.5f, Vector3(7, 8, 9), 0.25f};
    firstPerson.maxLeftTurn = 10.0f;
    firstPerson.maxRightTurn = 20.0f;
    firstPerson.maxUpTilt = 30.0f;
    firstPerson.maxDownTilt = 35.0f;
    firstPerson.absoluteOrientation = true;
    firstPerson.turningSpeed = 0.75f;
    written.GetThirdPersonSetup().animationKeyFrame.dofTarget = Vector3(-1, -2, -3);
    written.SetPlacementPosition(Scene::PLAYER_TWO, Vector3(-2.5f, 0.0f, 1.0f));

    MemoryOutputStream stream;
    {
        // The writer's life ends with this block, so whatever it writes on destruction is in the
        // stream before the data is read.
        XmlSerializerFromObject writer(&stream);
        SerializeObject(writer, written);
    }
    TemporaryFolder folder;
    // The text is built from pointer and length, so the stream's data needs no terminating zero.
    folder.WriteFile("Scene.xml", std::string(reinterpret_cast<const char*>(stream.GetData()), stream.Tell()));
    File file(String((folder / "Scene.xml").c_str()), 1);
    XmlSerializerToObject reader(file, 0);
    // The target starts from the defaults, and the values set above differ from them, so a field
    // lost on the way shows up as a mismatch.
    Scene read;
    read.SetName("SCENE_INTRO");
    SerializeObject(reader, read);

    EXPECT_TRUE(read.IsChanged());
    const CameraSetup& a = written.GetFirstPersonSetup();
    const CameraSetup& b = read.GetFirstPersonSetup();
    EXPECT_EQ(b.animationFile, a.animationFile);
    EXPECT_EQ(b.staticKeyFrame.position, a.staticKeyFrame.position);
    EXPECT_EQ(b.staticKeyFrame.orientation, a.staticKeyFrame.orientation);
    EXPECT_EQ(b.staticKeyFrame.fieldOfView, a.staticKeyFrame.fieldOfView);
    EXPECT_EQ(b.staticKeyFrame.clippingDistance, a.staticKeyFrame.clippingDistance);
    EXPECT_EQ(b.staticKeyFrame.dofTarget, a.staticKeyFrame.dofTarget);
    EXPECT_EQ(b.staticKeyFrame.dofStrength, a.staticKeyFrame.dofStrength);
    // Numbers such as 10, 0.75 and -2.5 have exact binary forms, which is why the floats can be
    // compared without a tolerance after passing through text.
    EXPECT_EQ(b.maxLeftTurn, 10.0f);
    EXPECT_EQ(b.maxRightTurn, 20.0f);
    EXPECT_EQ(b.maxUpTilt, 30.0f);
    EXPECT_EQ(b.maxDownTilt, 35.0f);
    EXPECT_TRUE(b.absoluteOrientation);
    EXPECT_EQ(b.turningSpeed, 0.75f);
    EXPECT_TRUE(read.UsesKeyFrame(false));
    EXPECT_EQ(read.GetThirdPersonSetup().animationKeyFrame.position, Vector3(10.0f, 20.0f, -4.0f));
    EXPECT_EQ(read.GetThirdPersonSetup().animationKeyFrame.dofTarget, Vector3(-1, -2, -3));
    EXPECT_EQ(read.GetThirdPersonSetup().animationKeyFrame.fieldOfView, 65.0f);
    EXPECT_EQ(read.GetPlacementPosition(Scene::PLAYER_TWO), Vector3(-2.5f, 0.0f, 1.0f));
}
