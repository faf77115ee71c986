/*
 * Each Update places the camera, optionally sways it, runs the base camera's update and then
 * writes eye, clip planes and depth of field into the shader material. The placement lives in
 * m_transform; the weave derives a second transform from it, and GetTransform picks one, so view
 * matrix, focus distance and eye position all follow the sway. The matrices are rebuilt on demand
 * behind dirty flags. The animation calls only edit the timeline; Update takes its result in
 * MODE_ANIMATED alone.
 */
#include "scene/cameras/ZMKCamera.h"

#include "foundation/math/Vector2.h"
#include "foundation/math/Vector4.h"
#include "input/InputController.h"
#include "render/cameras/CameraStack.h"
#include "render/cameras/FreeFlyController.h"
#include "render/screen/ScreenLayout.h"
#include "render/shaders/ShaderMaterial.h"
#include "scene/cameras/CameraManager.h"
#include "scene/cameras/TimelineCameraController.h"
#include "scene/materials/MaterialRegistry.h"

#include <cfloat>
#include <cmath>

namespace
{
constexpr float kFreeFlySpeed = 20.0f;
// The animated camera's film frame is 24 mm high; the bone's x scale is the focal length in mm.
constexpr float kFrameHeight = 24.0f;
constexpr const char* kDefaultName = "ZMKCamera";
} // namespace

ZMKCamera::ZMKCamera(const char* name)
    : Object(name != nullptr ? name : kDefaultName), m_freeFly(std::make_unique<FreeFlyController>(
                                                      FreeFlyController::InputSource(InputController::GetInstance(), &InputController::GetValue))),
      m_timeline(std::make_unique<TimelineCameraController>(SKELETON_FILE, CAMERA_BONE))
{
    m_near = DefaultNear;
    m_far = DefaultFar;
    m_freeFly->SetSpeed(kFreeFlySpeed);
    m_material = new ShaderMaterial(GetName());
    m_material->SetVector3("eyePosition", Vector3::Zero);
    m_material->SetFloat("cameraNearZ", m_near);
    m_material->SetFloat("cameraFarZ", m_far);
    CameraManager::GetInstance()->RegisterCamera(this);
}

ZMKCamera::~ZMKCamera()
{
    if (CameraManager* manager = CameraManager::FindInstance())
    {
        manager->UnregisterCamera(this);
    }
    // Runs whether or not the camera is published, and before Release, so that the registry is not
    // left listing a material this camera has given up.
    MaterialRegistry::GetInstance()->Unregister(m_material);
    m_material->Release();
}

Transform& ZMKCamera::GetTransform()
{
    return m_weaveEnabled ? m_weaveTransform : m_transform;
}

void ZMKCamera::SetTransform(const Transform& transform)
{
    m_transform = transform;
    MarkFrustumDirty();
    m_viewDirty = true;
    m_viewProjectionDirty = true;
}

const Matrix4& ZMKCamera::GetViewMatrix()
{
    if (m_viewDirty)
    {
        m_view = GetTransform().GetMatrix().Inverse();
        m_viewDirty = false;
    }
    return m_view;
}

const Matrix4& ZMKCamera::GetViewProjectionMatrix()
{
    if (m_viewProjectionDirty)
    {
        m_viewProjection = GetProjection() * GetViewMatrix();
        m_viewProjectionDirty = false;
    }
    return m_viewProjection;
}

void ZMKCamera::Update(float dt)
{
    if (m_mode == MODE_ANIMATED)
    {
        FollowTimeline(dt);
    }
    if (m_weaveEnabled)
    {
        UpdateWeave(dt);
    }
    SetFollowWindow(false);
    SetAspect(ScreenLayout::GetAspectRatio());
    PerspectiveCamera::Update(dt);
    // The weave, field of view and aspect can change without SetTransform, so both matrices are
    // marked stale every frame.
    m_viewDirty = true;
    m_viewProjectionDirty = true;
    WriteShaderParameters();
}

void ZMKCamera::FollowTimeline(float dt)
{
    m_timeline->Update(dt);
    // An end event may have switched the mode; the new mode's placement then stands.
    if (m_mode != MODE_ANIMATED)
    {
        return;
    }
    Transform placement = m_timeline->GetTransform();
    const float focalLength = placement.GetScale().x;
    // A focal length of 24 mm gives 2 * atan(0.5), about 53 degrees; 50 mm gives about 27 degrees.
    // The value passed on is in radians.
    SetFieldOfView(2.0f * std::atan(kFrameHeight / (2.0f * focalLength)));
    // The scale carried the lens, not a size; left in place it would stretch the camera's matrix
    // and the focus distance read from it.
    placement.SetScale(Vector3::One);
    SetTransform(placement);
}

// Sways the eye along the camera's own axes and keeps the rotation. m_weaveFrequency divides the
// time, so a larger value is slower: 0.6 repeats after 2 * pi * 0.6, about 3.8 seconds, and no
// component may be 0.
void ZMKCamera::UpdateWeave(float dt)
{
    m_weaveTime += dt;
    const Vector3 offset(m_weaveShift.x * std::sin(m_weaveTime / m_weaveFrequency.x),
                         m_weaveShift.y * std::sin(m_weaveTime / m_weaveFrequency.y),
                         m_weaveShift.z * std::sin(m_weaveTime / m_weaveFrequency.z));
    const Quaternion& rotation = m_transform.GetRotation();
    m_weaveTransform = Transform(m_transform.GetPosition() + rotation.Rotate(offset), rotation, m_transform.GetScale());
}

float ZMKCamera::FocusDistance()
{
    if (!m_autoDofDistance)
    {
        return m_dofFocusPlane;
    }
    const Vector3 toFocus = m_dofFocusPoint - GetTransform().GetPosition();
    // Depth along the view axis, not straight-line distance: for an unrotated, unscaled camera a
    // point offset by (3, 0, 4) is at 4, not 5. The absolute value makes the axis's sign
    // irrelevant.
    return std::fabs(toFocus.Dot(GetTransform().GetMatrix().GetColumn(2)));
}

void ZMKCamera::WriteShaderParameters()
{
    m_material->SetVector3("eyePosition", GetTransform().GetPosition());
    m_material->SetFloat("cameraNearZ", GetNear());
    m_material->SetFloat("cameraFarZ", GetFar());
    const float d = FocusDistance();
    // Each pair holds a start and a length. With the default settings and d = 60 the vector is
    // (12, 24, 84, 216): the near range runs from 12 to 36, the far one from 84 to 300. Absolute
    // settings are added to d instead of scaling it.
    const Vector4 dof = m_relativeDofDistances
                            ? Vector4(d * (1.0f + m_dofNearBlur), d * (m_dofNearFocus - m_dofNearBlur),
                                      d * (1.0f + m_dofFarFocus), d * (m_dofFarBlur - m_dofFarFocus))
                            : Vector4(d + m_dofNearBlur, m_dofNearFocus - m_dofNearBlur, d + m_dofFarFocus,
                                      m_dofFarBlur - m_dofFarFocus);
    m_material->SetVector4("cameraDofParams", dof);
    m_material->SetVector2("cameraDofIntensity", Vector2(m_dofOffset, m_dofMultiplier));
}

void ZMKCamera::SetControllerMode(std::uint32_t mode)
{
    if (mode != m_mode)
    {
        ApplyControllerMode(mode);
    }
}

void ZMKCamera::ApplyControllerMode(std::uint32_t mode)
{
    // Saved before m_mode changes, so that a return to Fixed restores the last fixed placement.
    // Applying Fixed while already Fixed saves and restores the same transform.
    if (m_mode == MODE_FIXED)
    {
        m_savedFixedTransform = m_transform;
    }
    m_mode = mode;
    switch (mode)
    {
    case MODE_FIXED:
        m_activeController = nullptr;
        SetTransform(m_savedFixedTransform);
        break;
    case MODE_FREE_FLY:
        m_activeController = m_freeFly.get();
        SetTransform(m_freeFly->GetTransform());
        break;
    case MODE_ANIMATED:
        m_activeController = m_timeline.get();
        break;
    default:
        break;
    }
}

void ZMKCamera::PlayAnimation(const String& file)
{
    m_timeline->ClearAnimations();
    m_timeline->SetTime(0.0f);
    m_timeline->AddClip(file, 0.0f, 1.0f, 1, false);
    // The zero step runs the timeline at once without advancing its clock. The mode is not touched
    // here, so the camera follows the clip only while MODE_ANIMATED is set.
    m_timeline->Update(0.0f);
}

void ZMKCamera::PlayAnimationReversed(const String& file)
{
    m_timeline->ClearAnimations();
    m_timeline->SetTime(0.0f);
    m_timeline->AddClip(file, 0.0f, 1.0f, 1, true);
    m_timeline->Update(0.0f);
}

void ZMKCamera::AddAnimation(const String& file, float start, float weight, int loopCount)
{
    // Exact comparison works because callers pass these two values unchanged. With the end at 10
    // and a blend time of 0.5 the clip starts at 10 or at 9.5, where it overlaps the previous one.
    if (start == -FLT_MAX)
    {
        start = m_timeline->GetEndTime();
    }
    else if (start == FLT_MAX)
    {
        start = m_timeline->GetEndTime() - m_timeline->GetBlendTime();
    }
    m_timeline->AddClip(file, start, weight, loopCount, false);
}

void ZMKCamera::StopAnimation()
{
    m_timeline->ClearAnimations();
    m_timeline->SetTime(0.0f);
}

void ZMKCamera::ClearAnimations()
{
    m_timeline->ClearAnimations();
}

void ZMKCamera::SetAnimationTime(float seconds)
{
    m_timeline->SetTime(seconds);
}

float ZMKCamera::GetAnimationTime() const
{
    return m_timeline->GetTime();
}

float ZMKCamera::GetAnimationStartTime() const
{
    return m_timeline->GetStartTime();
}

float ZMKCamera::GetAnimationEndTime() const
{
    return m_timeline->GetEndTime();
}

float ZMKCamera::GetBlendTime() const
{
    return m_timeline->GetBlendTime();
}

void ZMKCamera::SetBlendTime(float seconds)
{
    m_timeline->SetBlendTime(seconds);
}

void ZMKCamera::SetWeave(const Vector3& shift, const Vector3& frequency)
{
    m_weaveShift = shift;
    m_weaveFrequency = frequency;
}

bool ZMKCamera::IsCurrentViewCamera() const
{
    return CameraStack::GetInstance()->IsCurrentSceneCamera(this);
}

void ZMKCamera::SetPublished(bool published)
{
    m_published = published;
    if (published)
    {
        MaterialRegistry::GetInstance()->Register(m_material);
    }
    else
    {
        MaterialRegistry::GetInstance()->Unregister(m_material);
    }
}
