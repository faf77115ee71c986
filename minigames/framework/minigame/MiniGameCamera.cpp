#include "minigames/framework/minigame/MiniGame.h"

#include "foundation/math/Matrix4.h"
#include "foundation/math/Quaternion.h"
#include "foundation/math/Scalar.h"
#include "input/InputController.h"
#include "minigames/framework/scenes/Scene.h"
#include "models/animated/MeshGroupAnimator.h"
#include "models/sampling/LocalPose.h"
#include "foundation/math/Vector2.h"
#include "scene/cameras/ZMKCamera.h"
#include "world/characters/Character.h"
#include "world/characters/CharacterBones.h"
#include "world/players/Player.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;
constexpr const char* kHeadBone = "bjHead";
constexpr float kHeadRaise = 2.0f;
constexpr std::uint32_t kLookX = 0x40574036u;
constexpr std::uint32_t kLookY = 0x40574037u;
// Below this angle between the camera and its target a camera without look input has stopped.
constexpr float kRestAngle = 0.0872665f;
constexpr float kMovingTurningSpeed = 0.1f;
constexpr float kLookingTurningSpeed = 0.5f;
// The moderator turns the head at most 36 degrees towards the camera.
constexpr float kMaxHeadTurn = 0.6283185f;

float LookValue(std::uint32_t action)
{
    return std::clamp(InputController::GetInstance()->GetValue(action, MiniGame::ANY_CONTROLLER, 0), -1.0f, 1.0f);
}

Quaternion FromDegrees(float yaw, float pitch, float roll)
{
    return Quaternion::FromEulerAnglesYXZ(yaw * kRadiansPerDegree, pitch * kRadiansPerDegree, roll * kRadiansPerDegree);
}

// The world matrix of the character's bone; false when the character has no such bone.
bool BoneWorldMatrix(const Character& character, const char* bone, Matrix4& world)
{
    Matrix4 local;
    if (!CharacterBoneMatrix(&character, FindCharacterBone(&character, bone), local))
        return false;
    world = character.GetTransform().GetMatrix() * local;
    return true;
}
} // namespace

void MiniGame::UpdateCamera(Scene& scene, float dt)
{
    // A game can be initialised before its show has a camera to lend it (the manager's camera comes
    // with SetCamera): there is nothing to steer then, and the camera would be a null pointer.
    if (m_camera == nullptr)
        return;
    const bool firstPerson = IsFirstPersonView();
    if (!scene.GetAnimationFile(firstPerson).IsEmpty())
    {
        m_camera->SetControllerMode(ZMKCamera::MODE_ANIMATED);
        m_camera->SetNear(scene.GetClippingDistance(firstPerson));
        m_camera->SetDepthOfField(scene.GetDofTarget(firstPerson), scene.GetDofStrength(firstPerson));
        return;
    }
    m_camera->SetControllerMode(ZMKCamera::MODE_FIXED);
    Transform transform;
    // Without player 1's arms or their head bone there is no head to look from: the third-person camera.
    if (!(firstPerson && scene.SupportsFirstPerson() && PlaceFirstPersonCamera(scene, dt, transform)))
    {
        const Vector3 orientation = scene.GetCameraOrientation(false);
        transform.SetPosition(scene.GetCameraPosition(false));
        transform.SetRotation(FromDegrees(orientation.x, orientation.y, orientation.z));
    }
    m_camera->SetTransform(transform);
    m_camera->SetFieldOfView(scene.GetFieldOfView(firstPerson) * kRadiansPerDegree);
    m_camera->SetNear(scene.GetClippingDistance(firstPerson));
    m_camera->SetDepthOfField(scene.GetDofTarget(firstPerson), scene.GetDofStrength(firstPerson));
}

bool MiniGame::PlaceFirstPersonCamera(const Scene& scene, float dt, Transform& transform)
{
    const Player* first = GetPlayer(0);
    Matrix4 head;
    if (first == nullptr || first->GetArms() == nullptr || !BoneWorldMatrix(*first->GetArms(), kHeadBone, head))
        return false;
    transform.SetPosition(head.GetTranslation() + Vector3(0.0f, kHeadRaise, 0.0f) + scene.GetCameraPosition(true));
    const Vector4 facing4 = head.Transform(Vector4(0.0f, 1.0f, -1.0f, 0.0f));
    const Vector3 facing(facing4.x, facing4.y, facing4.z);
    const float headPitch =
        -(std::atan2(facing.y, std::sqrt(facing.x * facing.x + facing.z * facing.z)) * kDegreesPerRadian - 45.0f);
    const float headYaw = std::atan2(facing.x, facing.z) * kDegreesPerRadian;

    const float lookX = LookValue(kLookX);
    const float lookY = LookValue(kLookY);
    const bool absolute = scene.GetAbsoluteOrientation();
    const Vector3 orientation = scene.GetCameraOrientation(true);
    const float yaw = (absolute ? 0.0f : headYaw) + orientation.x +
                      lookX * (lookX > 0.0f ? scene.GetMaxRightTurn() : scene.GetMaxLeftTurn());
    const float pitch = (absolute ? 0.0f : headPitch) + orientation.y +
                        lookY * (lookY > 0.0f ? scene.GetMaxDownTilt() : scene.GetMaxUpTilt());
    const Quaternion target = FromDegrees(yaw, pitch, orientation.z);

    const Quaternion current = m_camera->GetTransform().GetRotation();
    const bool looking = FloatDiffers(lookX, 0.0f) || FloatDiffers(lookY, 0.0f);
    if (looking)
        m_cameraMoving = true;
    else if (current.AngleTo(target) < kRestAngle)
        m_cameraMoving = false;
    if (!m_smoothFirstPersonCamera)
    {
        transform.SetRotation(target);
        m_smoothFirstPersonCamera = true;
        return true;
    }
    // A speed outside [0, 1] would leave the blend undefined.
    const float speed = std::clamp(scene.GetTurningSpeed(), 0.0f, 1.0f);
    const float k = looking ? std::max(kLookingTurningSpeed, speed)
                    : m_cameraMoving ? std::max(kMovingTurningSpeed, speed)
                                     : speed;
    const float fraction = 1.0f - std::pow(1.0f - k, 10.0f * dt);
    Quaternion blended;
    blended.Slerp(fraction, current, target);
    blended.Normalize();
    transform.SetRotation(blended);
    return true;
}

void MiniGame::TrackCamera(Character& character, float dt)
{
    MeshGroupAnimator* animator = character.GetAnimator();
    // A moderator whose model has not loaded has no animator and so no pose to turn.
    if (animator == nullptr)
        return;
    const std::int32_t bone = FindCharacterBone(&character, kHeadBone);
    // A moderator without a head has no bone to turn: writing it would index past the pose, so the
    // animated pose stays.
    if (bone < 0)
        return;
    Quaternion target;
    Matrix4 head;
    // Without a camera (see UpdateCamera) there is nothing to look at: the head turns back to rest.
    if (m_currentScene->GetTrackCamera() && m_camera != nullptr && BoneWorldMatrix(character, kHeadBone, head))
    {
        const Vector4 facing = head.Transform(Vector4(0.0f, 0.0f, -1.0f, 0.0f));
        Vector2 right(-facing.z, facing.x);
        const Vector3 offset = m_camera->GetTransform().GetPosition() - character.GetTransform().GetPosition();
        Vector2 toCamera(offset.x, offset.z);
        // With the camera straight above the moderator, or the head facing straight up or down, a vector
        // has no length and no direction: normalised it would turn the head rotation into NaN, so the head
        // then turns back to rest. The clamp keeps rounding from taking acos outside its domain.
        if (right.Normalize() > 0.0f && toCamera.Normalize() > 0.0f)
        {
            const float cosine = std::clamp(right.x * toCamera.x + right.y * toCamera.y, -1.0f, 1.0f);
            const float angle = std::clamp(std::numbers::pi_v<float> / 2.0f - std::acos(cosine), -kMaxHeadTurn, kMaxHeadTurn);
            target = Quaternion(Vector3(0.0f, 0.0f, 1.0f), angle);
        }
    }
    m_moderatorHeadRotation.Slerp(1.0f - std::pow(0.5f, 10.0f * dt), m_moderatorHeadRotation, target);
    m_moderatorHeadRotation.Normalize();
    LocalPose& local = *animator->GetLocalPose();
    Transform transform;
    local.GetBoneTransform(bone, transform);
    transform.SetRotation(m_moderatorHeadRotation * transform.GetRotation());
    local.SetBoneTransform(bone, transform);
}
