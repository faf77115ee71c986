#pragma once

#include "data/serialization/Object.h"
#include "foundation/math/Vector3.h"
#include "render/cameras/PerspectiveCamera.h"

#include <cstdint>
#include <memory>

class CameraController;
class FreeFlyController;
class ShaderMaterial;
class TimelineCameraController;

// The camera every scene of the game is seen through: a perspective camera placed in one of three
// modes (Fixed keeps the transform it is given, Free Fly takes the free-fly controller's, Animated
// follows the timeline controller's camera bone, whose x scale is the lens's focal length in mm), with
// an optional hand-held weave and depth-of-field settings. Each Update writes "eyePosition",
// "cameraNearZ", "cameraFarZ", "cameraDofParams" and "cameraDofIntensity" into the camera's own shader
// material, which it can publish in the MaterialRegistry under its name. Every camera is registered
// with the CameraManager while it lives.
//
//   ZMKCamera camera("Intro:DefaultCamera");
//   camera.SetControllerMode(ZMKCamera::MODE_ANIMATED);
//   camera.PlayAnimation("[CP]/Cameras/Game_Intro_Cam.gr2");
//   camera.Update(dt);
class ZMKCamera : public PerspectiveCamera, public Object
{
public:
    OBJECT_CLASS_NAME(ZMKCamera)

    static constexpr std::uint32_t MODE_FIXED = 0;
    static constexpr std::uint32_t MODE_FREE_FLY = 1;
    static constexpr std::uint32_t MODE_ANIMATED = 2;
    static constexpr float DefaultNear = 1.5f;
    static constexpr float DefaultFar = 1500.0f;
    static constexpr const char* SKELETON_FILE = "[CP]/Cameras/CameraSkeleton.gr2";
    static constexpr const char* CAMERA_BONE = "jCamera";

    // Named "ZMKCamera" without a name.
    ZMKCamera() : ZMKCamera(nullptr) {}
    explicit ZMKCamera(const char* name);
    ~ZMKCamera() override;
    ZMKCamera(const ZMKCamera&) = delete;
    ZMKCamera& operator=(const ZMKCamera&) = delete;

    void Update(float dt) override;
    // The weave transform while the weave is on, else the camera's own.
    Transform& GetTransform() override;
    virtual void SetTransform(const Transform& transform);
    // Cached inverse of GetTransform's matrix; projection times view.
    const Matrix4& GetViewMatrix();
    const Matrix4& GetViewProjectionMatrix();

    // Nothing for the current mode.
    void SetControllerMode(std::uint32_t mode);
    std::uint32_t GetControllerMode() const { return m_mode; }
    CameraController* GetActiveController() const { return m_activeController; }
    FreeFlyController& GetFreeFlyController() { return *m_freeFly; }
    TimelineCameraController& GetTimelineController() { return *m_timeline; }

    // Releases every clip and sets the timeline's clock back to 0; its registered events stay.
    void StopAnimation();
    // Plays one clip from the timeline's start, forward or from its end backwards.
    void PlayAnimation(const String& file);
    void PlayAnimationReversed(const String& file);
    // A start of the lowest float appends the clip at the timeline's end; the highest float at the end
    // minus the blend time.
    void AddAnimation(const String& file, float start, float weight, int loopCount);
    void ClearAnimations();
    void SetAnimationTime(float seconds);
    float GetAnimationTime() const;
    float GetAnimationStartTime() const;
    float GetAnimationEndTime() const;
    float GetBlendTime() const;
    void SetBlendTime(float seconds);

    void SetWeaveEnabled(bool enabled) { m_weaveEnabled = enabled; }
    bool IsWeaveEnabled() const { return m_weaveEnabled; }
    void SetWeave(const Vector3& shift, const Vector3& frequency);
    const Vector3& GetWeaveShift() const { return m_weaveShift; }
    const Vector3& GetWeaveFrequency() const { return m_weaveFrequency; }

    // The focus point (with the automatic focus distance) and the blur's strength (the DOF multiplier).
    // The camera's own description fixes the point at (0, 20, 0) and names "DOF Multiplier" in Serialize
    // as the only other setter, but the minigames' descriptions set both here: applying a camera scene
    // gives the camera the scene's "DoF Target" and "DoF Strength" for the view, and the title card sets
    // the strength to 0. Their steps hold for what they do, so the camera offers the setter they call;
    // until a scene is applied the point stays (0, 20, 0).
    void SetDepthOfField(const Vector3& focusPoint, float strength)
    {
        m_dofFocusPoint = focusPoint;
        m_dofMultiplier = strength;
    }
    const Vector3& GetDofFocusPoint() const { return m_dofFocusPoint; }
    float GetDofMultiplier() const { return m_dofMultiplier; }

    ShaderMaterial* GetShaderMaterial() const { return m_material; }
    // Registers the material in the MaterialRegistry, or unregisters it.
    void SetPublished(bool published);
    bool IsPublished() const { return m_published; }
    // True while the CameraStack renders the view whose scene camera this is.
    bool IsCurrentViewCamera() const;

    void Serialize(Serializer& serializer) override;

private:
    void ApplyControllerMode(std::uint32_t mode);
    void FollowTimeline(float dt);
    void UpdateWeave(float dt);
    void WriteShaderParameters();
    float FocusDistance();

    CameraController* m_activeController = nullptr;
    std::unique_ptr<FreeFlyController> m_freeFly;
    std::unique_ptr<TimelineCameraController> m_timeline;
    std::uint32_t m_mode = MODE_FIXED;
    Transform m_savedFixedTransform;
    Transform m_weaveTransform;
    bool m_weaveEnabled = false;
    Vector3 m_weaveShift{0.02f, 0.05f, 0.025f};
    Vector3 m_weaveFrequency{0.6f, 1.2f, 0.4f};
    float m_weaveTime = 0.0f;
    Matrix4 m_view;
    bool m_viewDirty = true;
    Matrix4 m_viewProjection;
    bool m_viewProjectionDirty = true;
    ShaderMaterial* m_material = nullptr;
    bool m_published = false;
    bool m_autoDofDistance = true;
    bool m_relativeDofDistances = true;
    Vector3 m_dofFocusPoint{0.0f, 20.0f, 0.0f};
    float m_dofFocusPlane = 60.0f;
    float m_dofNearBlur = -0.8f;
    float m_dofNearFocus = -0.4f;
    float m_dofFarFocus = 0.4f;
    float m_dofFarBlur = 4.0f;
    float m_dofOffset = 0.0f;
    float m_dofMultiplier = 0.0f;
};
