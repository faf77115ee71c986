/*
 * Checks ZMKCamera inside a started scene: its modes, lens, depth of field, sway, cached matrices,
 * data and place in the camera stack. Each test sets up a camera, runs Update or reads XML into
 * it, then looks at the camera, its shader material or the shared registry and stacks. Flights
 * come from the fake animation services, which always pose the one bone written by
 * SetFlightFocalLength. Layout, input and stacks are shared, so tests that change them put them
 * back.
 */
#include "scene/cameras/ZMKCamera.h"

#include "data/serialization/Factory.h"
#include "foundation/math/Vector2.h"
#include "foundation/math/Vector4.h"
#include "input/InputController.h"
#include "input/InputMapper.h"
#include "render/cameras/CameraStack.h"
#include "render/cameras/CameraView.h"
#include "render/cameras/FreeFlyController.h"
#include "render/screen/ScreenLayout.h"
#include "render/shaders/MatrixStack.h"
#include "render/shaders/ShaderMaterial.h"
#include "scene/cameras/TimelineCameraController.h"
#include "scene/materials/MaterialRegistry.h"
#include "tests/data/serialization/ReadFromXml.h"
#include "tests/data/serialization/RecordingSerializer.h"
#include "tests/scene/StartedSceneFixture.h"
#include "tests/scene/cameras/FakeCameraAnimation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

using ::testing::Contains;

namespace
{
const char* const kFlight = "[CP]/Cameras/Flight.gr2";

// A camera skeleton and one flight whose bone stands at (1, 2, 3), turned, with a focal length; the
// scene's start-up around it.
class ZMKCameraTest : public StartedSceneFixture
{
protected:
    // The letterbox setting is global. It is saved before a test can change it and restored by the
    // destructor, or it would leak into later tests.
    ZMKCameraTest() : m_letterbox(ScreenLayout::GetLetterbox())
    {
        m_animation.skeletons[ZMKCamera::SKELETON_FILE] = {"jCamera"};
        SetFlightFocalLength(24.0f);
    }
    ~ZMKCameraTest() override { ScreenLayout::SetLetterbox(m_letterbox); }

    void SetFlightFocalLength(float millimetres)
    {
        // The focal length travels as the bone's x scale. The scale stands last in the product, so
        // it applies first and leaves the translation at (1, 2, 3). Assigning the entry again
        // changes the flight for controls that already point at it.
        m_animation.clips[kFlight] = {2.0f, Matrix4::Translation(Vector3(1.0f, 2.0f, 3.0f)) *
                                                Matrix4::Rotation(Quaternion(Vector3(0.0f, 1.0f, 0.0f), 0.5f)) *
                                                Matrix4::Scaling(Vector3(millimetres, 1.0f, 1.0f))};
    }

    static void Read(Object& object, const std::string& xml) { ReadFromXml(object, xml); }

    static Vector4 Vector4Of(const ShaderMaterial& material, const char* name)
    {
        // Starts from -1 so that a parameter never written cannot pass for one written as 0.
        Vector4 value(-1.0f, -1.0f, -1.0f, -1.0f);
        EXPECT_TRUE(material.GetVector4(name, value)) << name;
        return value;
    }

    FakeCameraAnimation m_animation;
    bool m_letterbox;
};

TEST_F(ZMKCameraTest, FirstFixedUpdateWritesTheCameraParameters)
{
    std::unique_ptr<Object> created(Factory::Create(ObjectRegistry::Get(), "ZMKCamera", false));
    auto* camera = dynamic_cast<ZMKCamera*>(created.get());
    ASSERT_NE(camera, nullptr);
    // A camera made by the factory has its type name as its name until another is set.
    EXPECT_EQ(camera->GetName(), String("ZMKCamera"));
    camera->Update(0.016f);

    const ShaderMaterial& material = *camera->GetShaderMaterial();
    Vector3 eye(-1.0f, -1.0f, -1.0f);
    float nearZ = 0.0f, farZ = 0.0f;
    Vector2 intensity(-1.0f, -1.0f);
    EXPECT_TRUE(material.GetVector3("eyePosition", eye));
    EXPECT_TRUE(material.GetFloat("cameraNearZ", nearZ));
    EXPECT_TRUE(material.GetFloat("cameraFarZ", farZ));
    EXPECT_TRUE(material.GetVector2("cameraDofIntensity", intensity));
    EXPECT_EQ(eye, Vector3::Zero);
    EXPECT_FLOAT_EQ(nearZ, 1.5f);
    EXPECT_FLOAT_EQ(farZ, 1500.0f);
    // The focus distance is measured along the view axis. An unturned camera at the origin sees
    // the focus point (0, 20, 0) straight to its side, at a depth of 0, and the relative distances
    // are multiples of that depth.
    EXPECT_EQ(Vector4Of(material, "cameraDofParams"), Vector4(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(intensity, Vector2(0.0f, 0.0f));
}

TEST_F(ZMKCameraTest, DepthOfFieldFollowsTheFocusSettings)
{
    ZMKCamera camera("Dof");
    // Looking along +y puts the focus point (0, 20, 0) at a distance of 20 along the view axis.
    camera.SetTransform(Transform(Vector3::Zero, Quaternion(Vector3(1.0f, 0.0f, 0.0f), -1.5707964f), Vector3::One));
    camera.Update(0.0f);
    const Vector4 relative = Vector4Of(*camera.GetShaderMaterial(), "cameraDofParams");
    // Each value is a share of the distance 20: 0.2, 0.4, 1.4 and 3.6 times 20 give 4, 8, 28 and
    // 72.
    EXPECT_NEAR(relative.x, 4.0f, 1e-4f);
    EXPECT_NEAR(relative.y, 8.0f, 1e-4f);
    EXPECT_NEAR(relative.z, 28.0f, 1e-4f);
    EXPECT_NEAR(relative.w, 72.0f, 1e-4f);

    Read(camera, R"(<Root><B id="Auto DOF distance?" val="0"/><B id="Relative distances?" val="0"/>
                    <F id="DOF Offset" val="0.25"/><F id="DOF Multiplier" val="2"/></Root>)");
    camera.Update(0.0f);
    const Vector4 absolute = Vector4Of(*camera.GetShaderMaterial(), "cameraDofParams");
    // With both switches off, neither the focus point nor the distance scales the result: 0.4 and
    // 3.6 stand as they are, where the relative case had 20 times as much, 8 and 72.
    EXPECT_FLOAT_EQ(absolute.x, 59.2f);
    EXPECT_FLOAT_EQ(absolute.y, 0.4f);
    EXPECT_FLOAT_EQ(absolute.z, 60.4f);
    EXPECT_FLOAT_EQ(absolute.w, 3.6f);
    Vector2 intensity;
    camera.GetShaderMaterial()->GetVector2("cameraDofIntensity", intensity);
    // The offset goes to x and the multiplier to y; both were 0 before the read.
    EXPECT_EQ(intensity, Vector2(0.25f, 2.0f));
}

TEST_F(ZMKCameraTest, ModeChangesRestoreOrTakeThePlacement)
{
    ZMKCamera camera("Modes");
    const Transform fixed = Transform::FromPosition(Vector3(5.0f, 6.0f, 7.0f));
    camera.SetTransform(fixed);
    camera.GetFreeFlyController().SetPosition(Vector3(9.0f, 0.0f, 0.0f));
    // A step of zero seconds brings the controller's transform up to date with the position just
    // set, without flying anywhere.
    camera.GetFreeFlyController().Update(0.0f);

    camera.SetControllerMode(ZMKCamera::MODE_ANIMATED);
    camera.PlayAnimation(kFlight);
    camera.Update(0.1f);
    EXPECT_NE(camera.GetTransform(), fixed);
    EXPECT_EQ(camera.GetActiveController(), &camera.GetTimelineController());
    camera.SetControllerMode(ZMKCamera::MODE_FIXED);
    // The animation has overwritten the camera's transform by now, so the placement from before
    // has to come from a copy kept for the fixed mode.
    EXPECT_EQ(camera.GetTransform(), fixed);
    EXPECT_EQ(camera.GetActiveController(), nullptr);

    camera.SetControllerMode(ZMKCamera::MODE_FREE_FLY);
    // Entering free flight takes over the controller's placement at once, before any update.
    EXPECT_EQ(camera.GetTransform(), camera.GetFreeFlyController().GetTransform());
    // The same mode applies nothing again.
    camera.SetTransform(fixed);
    camera.SetControllerMode(ZMKCamera::MODE_FREE_FLY);
    // Setting the current mode again must do nothing; otherwise the controller's placement would
    // replace the one just given.
    EXPECT_EQ(camera.GetTransform(), fixed);
}

TEST_F(ZMKCameraTest, AnimatedModeReadsTheFocalLengthFromTheBoneScale)
{
    struct Case
    {
        float focalLength, fieldOfView;
    };
    // The expected angles are 2 x atan(12 / focal length): 2 x atan(0.5) = 0.9272952 for 24, and 2
    // x atan(1) = 1.5707964 for 12.
    for (const Case c : {Case{24.0f, 0.9272952f}, Case{12.0f, 1.5707964f}})
    {
        SetFlightFocalLength(c.focalLength);
        ZMKCamera camera("Animated");
        camera.SetControllerMode(ZMKCamera::MODE_ANIMATED);
        camera.PlayAnimation(kFlight);
        camera.Update(0.5f);
        EXPECT_NEAR(camera.GetFieldOfView(), c.fieldOfView, 1e-5f) << c.focalLength;
        EXPECT_NEAR(camera.GetTransform().GetPosition().z, 3.0f, 1e-5f);
        // The focal length is taken out of the scale after it is read. If it stayed, the camera's
        // transform would be stretched 24 or 12 times along x.
        EXPECT_NEAR(camera.GetTransform().GetScale().x, 1.0f, 1e-6f);
        EXPECT_FLOAT_EQ(camera.GetAnimationTime(), 0.5f);
    }
}

TEST_F(ZMKCameraTest, WeaveSwaysTheEyeByTheRotatedOffset)
{
    ZMKCamera camera("Weave");
    const Quaternion turn = Quaternion(Vector3(0.0f, 0.0f, 1.0f), 1.5707964f);
    camera.SetTransform(Transform(Vector3(1.0f, 1.0f, 1.0f), turn, Vector3::One));
    camera.SetWeaveEnabled(true);
    const float t = 0.7f;
    camera.Update(t);
    // Each axis sways with its own size and period, so the eye does not simply swing along one
    // line.
    const Vector3 offset(0.02f * std::sin(t / 0.6f), 0.05f * std::sin(t / 1.2f), 0.025f * std::sin(t / 0.4f));
    // The sway belongs to the camera's own axes. The quarter turn about z trades its x and y
    // parts, so an offset added without the rotation would miss in both.
    const Vector3 expected = Vector3(1.0f, 1.0f, 1.0f) + turn.Rotate(offset);
    Vector3 eye;
    camera.GetShaderMaterial()->GetVector3("eyePosition", eye);
    EXPECT_NEAR(eye.x, expected.x, 1e-6f);
    EXPECT_NEAR(eye.y, expected.y, 1e-6f);
    EXPECT_NEAR(eye.z, expected.z, 1e-6f);
    // The view looks through the swayed placement, and so does what the camera stack draws with.
    EXPECT_NEAR(camera.GetViewMatrix().Inverse().GetTranslation().x, expected.x, 1e-5f);
    MatrixStack matrices;
    // Pushing a camera hands its view to the installed matrix stack. This one is local, so the
    // instance is cleared again before it goes out of scope.
    MatrixStack::SetInstance(&matrices);
    CameraStack& stack = *CameraStack::GetInstance();
    stack.Push(&camera);
    // Read while the camera is still on the stack, since popping it ends its turn as the drawing
    // camera.
    const Vector3 drawnEye = matrices.GetView().Inverse().GetTranslation();
    stack.Pop();
    MatrixStack::SetInstance(nullptr);
    EXPECT_NEAR(drawnEye.x, expected.x, 1e-5f);
    EXPECT_NEAR(drawnEye.z, expected.z, 1e-5f);
}

TEST_F(ZMKCameraTest, AspectAndCachedMatricesFollowTheLayout)
{
    ZMKCamera camera("Aspect");
    ScreenLayout::SetLetterbox(true);
    camera.SetTransform(Transform::FromPosition(Vector3(0.0f, 0.0f, -10.0f)));
    camera.Update(0.0f);
    EXPECT_FLOAT_EQ(camera.GetAspect(), ScreenLayout::ASPECT_RATIO);
    EXPECT_FALSE(camera.IsFollowingWindow());
    // The view is the inverse of the placement, and the projection stands to its left.
    // Letterboxing fixes the aspect, so the projection does not depend on the window.
    const Matrix4 expected = camera.GetProjection() * Transform::FromPosition(Vector3(0.0f, 0.0f, -10.0f)).GetMatrix().Inverse();
    EXPECT_EQ(camera.GetViewProjectionMatrix(), expected);
    // A new placement invalidates the caches.
    camera.SetTransform(Transform());
    // No update runs in between: SetTransform itself must mark the cached matrices as stale. At
    // the identity placement the view is the identity, which leaves the projection alone in the
    // product.
    EXPECT_EQ(camera.GetViewMatrix(), Matrix4::Identity);
    EXPECT_EQ(camera.GetViewProjectionMatrix(), camera.GetProjection());
}

TEST_F(ZMKCameraTest, FreeFlyFliesByTheInputControllersActions)
{
    // Answers one forward rate for any player; registered with the input controller for the test.
    class ForwardMapper final : public InputMapper
    {
    public:
        float GetValue(std::uint32_t id, std::int32_t, std::int32_t) override
        {
            // The other actions are answered as unmapped, so just the forward rate moves the
            // controller.
            return id == FreeFlyController::ACTION_MOVE_FORWARD_RATE ? 0.5f : INPUT_VALUE_UNMAPPED;
        }
    };
    InputController& input = *InputController::GetInstance();
    // The input controller is shared, so the mapper is taken out again once the single step is
    // done.
    input.RegisterInputMapper("ZMKCameraTest", new ForwardMapper());

    ZMKCamera camera("FreeFly");
    camera.SetControllerMode(ZMKCamera::MODE_FREE_FLY);
    // Steps the controller directly, not through the camera, so the check below concerns the
    // controller's own position.
    camera.GetActiveController()->Update(1.0f);
    input.UnregisterInputMapper("ZMKCameraTest");

    // 0.5 x the camera's free-fly speed of 20 over one second, along -Z.
    EXPECT_EQ(camera.GetFreeFlyController().GetPosition(), Vector3(0.0f, 0.0f, -10.0f));
}

TEST_F(ZMKCameraTest, SerializeSteersFreeFlyAndPublishesTheRenamedMaterial)
{
    ZMKCamera camera("Data");
    Read(camera, R"(<Root><V id="Translation" x="3" y="0" z="0"/></Root>)");
    // In fixed mode a translation read from data changes neither the camera nor the free-fly
    // controller.
    EXPECT_EQ(camera.GetTransform().GetPosition(), Vector3::Zero);
    EXPECT_EQ(camera.GetFreeFlyController().GetPosition(), Vector3::Zero);

    // Mode 1 is free flight, and from here on the translation read in goes to the controller.
    EXPECT_TRUE(ReadFromXml(camera, R"(<Root><U id="Controller Mode" val="1"/></Root>)"))
        << "a mode read in asks the editor view to be rebuilt";
    Read(camera, R"(<Root><V id="Translation" x="3" y="4" z="5"/><F id="Field of View" val="90"/></Root>)");
    EXPECT_EQ(camera.GetFreeFlyController().GetPosition(), Vector3(3.0f, 4.0f, 5.0f));
    // The camera itself has not followed yet: reading steers the controller, and the camera's
    // transform is not set by the read.
    EXPECT_NE(camera.GetTransform().GetPosition(), Vector3(3.0f, 4.0f, 5.0f));
    EXPECT_NEAR(camera.GetFieldOfView(), 1.5707964f, 1e-6f);

    // Name and publishing arrive in the same read, and the material must end up in the registry
    // under the new name.
    Read(camera, R"(<Root><B id="Publish this Camera" val="1"/><S id="Shader Material Name" val="stateCamera"/></Root>)");
    EXPECT_TRUE(camera.IsPublished());
    EXPECT_EQ(MaterialRegistry::GetInstance()->Find("stateCamera"), camera.GetShaderMaterial());
    Read(camera, R"(<Root><B id="Publish this Camera" val="0"/></Root>)");
    // Taking the publishing back removes the entry, so the lookup by name finds nothing.
    EXPECT_EQ(MaterialRegistry::GetInstance()->Find("stateCamera"), nullptr);
}

TEST_F(ZMKCameraTest, TheEditorOffersTheModesAndShowsTheFieldOfViewInDegrees)
{
    ZMKCamera camera("Lens");
    // Degrees are radians times 180 over 3.1415927, and back, in that order of operations.
    Read(camera, R"(<Root><F id="Field of View" val="1"/></Root>)");
    // The comparison is exact, so even a changed order of the same operations could fail it in the
    // last bit.
    EXPECT_EQ(camera.GetFieldOfView(), 1.0f * 3.1415927f / 180.0f);
    camera.SetFieldOfView(0.19f);
    RecordingSerializer writer;
    camera.Serialize(writer);
    // The expected text is built with the same float formula and the same String conversion, so
    // rounding agrees on both sides.
    EXPECT_THAT(writer.calls, Contains(std::string("F32 Field of View=") + String(0.19f * 180.0f / 3.1415927f).GetCString()));

    // The choice list of the modes comes before the mode: each choice's name followed by its value.
    const auto mode = std::find(writer.calls.begin(), writer.calls.end(), "U32 Controller Mode=0");
    ASSERT_NE(mode, writer.calls.end());
    const std::pair<std::string, std::string> choices[] = {{"Fixed", "0"}, {"Free Fly", "1"}, {"Animated", "2"}};
    for (const auto& [name, value] : choices)
    {
        // The search stops at the mode's entry, so a choice written after it counts as missing.
        const auto key = std::find(writer.calls.begin(), mode, "String Key=" + name);
        // A missing name leaves key at mode, and key + 1 then lies beyond it. The assertion stops
        // the test there, before the next line reads an entry that is not the choice's value.
        ASSERT_LT(key + 1, mode) << name;
        EXPECT_EQ(*(key + 1), "String Value=" + value);
    }
}

TEST_F(ZMKCameraTest, AddAnimationPlacesClipsAtTheTimelineEnd)
{
    ZMKCamera camera("Clips");
    // The flight lasts 2 seconds, so this clip runs from 1 to 3.
    camera.AddAnimation(kFlight, 1.0f, 1.0f, 1);
    // -FLT_MAX means right after the last clip: from 3 to 5, with no overlap.
    camera.AddAnimation(kFlight, -FLT_MAX, 1.0f, 1);
    EXPECT_FLOAT_EQ(camera.GetAnimationEndTime(), 5.0f);
    // FLT_MAX also appends, but starts 0.5 early so that the clips can cross-fade: from 4.5 to
    // 6.5.
    camera.AddAnimation(kFlight, FLT_MAX, 1.0f, 1);
    EXPECT_FLOAT_EQ(camera.GetAnimationEndTime(), 6.5f);
    EXPECT_FLOAT_EQ(camera.GetAnimationStartTime(), 1.0f);

    camera.PlayAnimationReversed(kFlight);
    // Playing replaces the whole timeline, so the end falls from 6.5 to the 2 seconds of one
    // flight starting at 0.
    EXPECT_FLOAT_EQ(camera.GetAnimationEndTime(), 2.0f);
    EXPECT_FLOAT_EQ(m_animation.ControlOf(kFlight)->speed, -1.0f);
}
TEST_F(ZMKCameraTest, IsTheCurrentViewCameraOnlyWhileItsViewIsRendered)
{
    ZMKCamera camera("Viewed");
    ZMKCamera other("Other");
    CameraStack& stack = *CameraStack::GetInstance();
    CameraView first{&camera, nullptr, {}};
    CameraView second{&other, nullptr, {}};
    stack.SetViewCount(2);
    stack.SetView(0, &first);
    stack.SetView(1, &second);
    stack.SetCurrentViewIndex(0);
    // The answer depends on the current view index, not merely on being the scene camera of some
    // view.
    EXPECT_TRUE(camera.IsCurrentViewCamera());
    EXPECT_FALSE(other.IsCurrentViewCamera());
    stack.SetCurrentViewIndex(1);
    EXPECT_FALSE(camera.IsCurrentViewCamera());
    EXPECT_TRUE(other.IsCurrentViewCamera());
    // The shared stack holds the addresses of the local views, so it has to let go of them before
    // they leave scope. This also sets up the case without any view, which must answer no.
    stack.Shutdown();
    EXPECT_FALSE(other.IsCurrentViewCamera()) << "no view at all";
}
} // namespace
