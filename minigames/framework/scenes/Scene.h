#pragma once

#include "data/serialization/Object.h"
#include "minigames/framework/scenes/CameraSetup.h"

#include <array>
#include <cstdint>

// One named camera shot of a minigame, kept in the minigame's "Scenes" and the shared "GlobalScenes"
// data sets: the third-person view and, where the scene offers it, a first-person view, with the key
// frames the camera blends between; where the two players and the host stand, face and whether they are
// mirrored; the lighting setup; and a few switches. Every serialisation (load, save, editor change) sets
// the changed flag; the minigame clears it once it has applied the scene.
//
// Read-outs that take firstPerson answer from the first-person setup only when firstPerson is set and
// the scene supports the first person, otherwise from the third-person setup. Key-frame values blend from
// the static to the animation key frame over the setup's key frame time when the setup uses its key
// frame (GetBlend).
//
//   scene->AdvanceTime(dt);
//   camera.SetPosition(scene->GetCameraPosition(firstPerson));
class Scene : public Object
{
public:
    OBJECT_CLASS_NAME(Scene)

    // Placement slots.
    static constexpr std::int32_t PLAYER_ONE = 0;
    static constexpr std::int32_t PLAYER_TWO = 1;
    static constexpr std::int32_t HOST = 2;
    static constexpr std::int32_t PLACEMENT_COUNT = 3;

    void Serialize(Serializer& serializer) override;

    bool IsChanged() const { return m_changed; }
    void SetChanged(bool changed) { m_changed = changed; }

    const String& GetAnimationFile(bool firstPerson) const { return Setup(firstPerson).animationFile; }
    bool UsesKeyFrame(bool firstPerson) const { return Setup(firstPerson).useKeyFrame; }
    Vector3 GetCameraPosition(bool firstPerson) const;
    // Yaw, pitch and roll in degrees, blended per angle.
    Vector3 GetCameraOrientation(bool firstPerson) const;
    float GetFieldOfView(bool firstPerson) const;
    float GetClippingDistance(bool firstPerson) const;
    Vector3 GetDofTarget(bool firstPerson) const;
    float GetDofStrength(bool firstPerson) const;
    // Writes the position of the chosen setup's static key frame.
    void SetCameraPosition(const Vector3& position, bool firstPerson);

    // The first-person head limits (degrees) and how fast the camera follows the head.
    float GetMaxLeftTurn() const { return m_firstPerson.maxLeftTurn; }
    float GetMaxRightTurn() const { return m_firstPerson.maxRightTurn; }
    float GetMaxUpTilt() const { return m_firstPerson.maxUpTilt; }
    float GetMaxDownTilt() const { return m_firstPerson.maxDownTilt; }
    bool GetAbsoluteOrientation() const { return m_firstPerson.absoluteOrientation; }
    float GetTurningSpeed() const { return m_firstPerson.turningSpeed; }

    // Placements by slot (PLAYER_ONE, PLAYER_TWO, HOST); a slot outside them reads slot 0 and writes
    // nothing.
    const Vector3& GetPlacementPosition(std::int32_t slot) const;
    void SetPlacementPosition(std::int32_t slot, const Vector3& position);
    // Yaw in degrees.
    float GetPlacementOrientation(std::int32_t slot) const;
    bool GetPlacementMirroring(std::int32_t slot) const;

    bool SupportsFirstPerson() const { return m_supportsFirstPerson; }
    bool GetOverridePlayerData() const { return m_overridePlayerData; }
    bool GetPlayerSwitching() const { return m_playerSwitching; }
    bool GetFirstPersonFadeIn() const { return m_firstPersonFadeIn; }
    bool GetTrackCamera() const { return m_trackCamera; }
    const String& GetLightingSetup() const { return m_lightingSetup; }
    const String& GetAltLightingSetupFP() const { return m_altLightingSetupFP; }

    // Time since the scene became current.
    void ResetTime() { m_time = 0.0f; }
    void AdvanceTime(float dt) { m_time += dt; }
    float GetTime() const { return m_time; }
    // The ease-in-out from 0 to 1 of the time over the duration: (sin(t·π + 3π/2) + 1) / 2 with t the
    // time over the duration clamped to [0, 1], and t = 1 for a duration that is not above 0.
    float GetBlend(float duration) const;

    CameraSetup& GetThirdPersonSetup() { return m_thirdPerson; }
    CameraSetup& GetFirstPersonSetup() { return m_firstPerson; }

private:
    const CameraSetup& Setup(bool firstPerson) const
    {
        return firstPerson && m_supportsFirstPerson ? m_firstPerson : m_thirdPerson;
    }
    CameraSetup& Setup(bool firstPerson)
    {
        return firstPerson && m_supportsFirstPerson ? m_firstPerson : m_thirdPerson;
    }
    // The value of the chosen setup: its static key frame's, blended towards its animation key frame's.
    template <typename T>
    T Blended(bool firstPerson, T CameraKeyFrame::*value) const;
    static std::size_t Slot(std::int32_t slot);

    bool m_changed = false;
    CameraSetup m_thirdPerson;
    CameraSetup m_firstPerson;
    float m_time = 0.0f;
    bool m_supportsFirstPerson = false;
    std::array<Vector3, PLACEMENT_COUNT> m_placementPositions{};
    std::array<float, PLACEMENT_COUNT> m_placementOrientations{};
    bool m_overridePlayerData = true;
    std::array<bool, PLACEMENT_COUNT> m_placementMirroring{};
    String m_lightingSetup;
    String m_altLightingSetupFP;
    bool m_playerSwitching = false;
    bool m_firstPersonFadeIn = false;
    bool m_trackCamera = false;
};
