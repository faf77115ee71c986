/*
 * Passes a scene's camera views, player and host placements, lighting names and switches through a
 * serializer with editor tool tips, and answers what the camera looks like at the current scene
 * time. Both views go through the same helpers, so first and third person store their key frames
 * under the same names in separate sections. The camera getters all lead to one blending template,
 * which eases from the static key frame to the animation key frame as the scene's time advances.
 * Placements sit in three parallel arrays indexed by slot.
 */
#include "minigames/framework/scenes/Scene.h"

#include "data/serialization/Factory.h"
#include "data/serialization/HintPassing.h"
#include "data/serialization/Serializer.h"
#include "data/serialization/SerializerHints.h"
#include "minigames/framework/ToolTipValue.h"

#include <algorithm>
#include <cmath>

FACTORY_REGISTER(Object, Scene);

namespace
{
constexpr std::uint8_t kSceneHintIndex = 0;

// The tool tips of one key frame's six values, in serialisation order.
struct KeyFrameTips
{
    const char* position;
    const char* orientation;
    const char* fieldOfView;
    const char* clippingDistance;
    const char* dofStrength;
    const char* dofTarget;
};

// Filled by position, and all six entries are plain strings, so two swapped lines still compile
// and show the wrong tip. Strength comes before target here, the reverse of their order in
// CameraKeyFrame.
constexpr KeyFrameTips kStaticTips = {
    "This position is used if there is no camera animation.",
    "Yaw, pitch, roll in degrees. This is used if there is no camera animation.",
    "Field of View in degrees. This is used if there is no camera animation.",
    "Clipping distance. This is used if there is no camera animation.",
    "DoF strength, set to 0.0 to disable DoF completely.",
    "DoF target, this is the location the camera is focused on.",
};
// The first four tips drop the remark about a missing camera animation; the two depth of field
// tips are taken from the static set, so a change there shows up here too.
constexpr KeyFrameTips kThirdPersonAnimationTips = {
    "The camera position.",
    "Yaw, pitch, roll in degrees.",
    "Field of View in degrees.",
    "Clipping distance.",
    kStaticTips.dofStrength,
    kStaticTips.dofTarget,
};

void RangedValue(Serializer& serializer, const char* name, float& value, const char* tip, float maximum)
{
    // The range is a local that must be passed before its value and stay alive until the value has
    // been serialized, so these three statements belong together in this order.
    SerializerHintRange range(0.0f, maximum);
    PassHint(serializer, range, kSceneHintIndex);
    SerializeWithToolTip(serializer, name, value, tip);
}

void SerializeKeyFrame(Serializer& serializer, CameraKeyFrame& frame, const KeyFrameTips& tips)
{
    SerializeWithToolTip(serializer, "Camera Position", frame.position, tips.position);
    SerializeWithToolTip(serializer, "Camera Orientation", frame.orientation, tips.orientation);
    SerializeWithToolTip(serializer, "Field of View", frame.fieldOfView, tips.fieldOfView);
    SerializeWithToolTip(serializer, "Clipping Distance", frame.clippingDistance, tips.clippingDistance);
    SerializeWithToolTip(serializer, "DoF Strength", frame.dofStrength, tips.dofStrength);
    SerializeWithToolTip(serializer, "DoF Target", frame.dofTarget, tips.dofTarget);
}

void SerializeAnimationFile(Serializer& serializer, CameraSetup& setup)
{
    SerializeWithToolTip(serializer, "Animation File", setup.animationFile,
          "Optional camera animation (gr2 file). The static camera position is used if empty.");
}

void SerializeAnimationKeyFrame(Serializer& serializer, CameraSetup& setup, const KeyFrameTips& tips)
{
    // The key frame helper uses the same six names as for the static frame of the same view, such
    // as "Camera Position"; this nested section is what keeps the two sets apart.
    serializer.BeginSection("Animation Key Frame");
    SerializeWithToolTip(serializer, "Use key frame", setup.useKeyFrame,
          "Whether or not to use this additional keyframe to animate the camera.");
    SerializeWithToolTip(serializer, "Key Frame Time", setup.keyFrameTime, "The time used for the key frame interpolation.");
    SerializeKeyFrame(serializer, setup.animationKeyFrame, tips);
    serializer.EndSection();
}

// Works for float and Vector3 alike: 0 gives the start and 1 the end, so 45 to 60 at 0.25 gives 45
// + 15 * 0.25 = 48.75.
template <typename T>
T Blend(const T& from, const T& to, float blend)
{
    return from + (to - from) * blend;
}
} // namespace

void Scene::Serialize(Serializer& serializer)
{
    serializer.BeginSection("First Person View");
    // The flag does not shorten the pass: the first person values below are serialized even when
    // it is false, so the sequence of fields is the same for every scene.
    SerializeWithToolTip(serializer, "Supports First Person", m_supportsFirstPerson,
          "Whether first person view should be available. If false all FPV settings will be ignored.");
    SerializeAnimationFile(serializer, m_firstPerson);
    SerializeKeyFrame(serializer, m_firstPerson.staticKeyFrame, kStaticTips);
    RangedValue(serializer, "Max. Left Turn", m_firstPerson.maxLeftTurn,
                "Maximally allowed left turn of the head in degrees.", 90.0f);
    RangedValue(serializer, "Max. Right Turn", m_firstPerson.maxRightTurn,
                "Maximally allowed right turn of the head in degrees.", 90.0f);
    RangedValue(serializer, "Max. Up Tilt", m_firstPerson.maxUpTilt,
                "Maximally allowed upwards tilt of the head in degrees.", 90.0f);
    RangedValue(serializer, "Max. Down Tilt", m_firstPerson.maxDownTilt,
                "Maximally allowed downwards tilt of the head in degrees.", 90.0f);
    SerializeWithToolTip(serializer, "Absolute Orientation", m_firstPerson.absoluteOrientation,
          "If true, the camera orientation is absolute and static. If false, the camera orientation is relative "
          "to the character orientation.");
    // The turning speed is a fraction with 1 as its upper limit, unlike the head limits above,
    // which are degrees up to 90.
    RangedValue(serializer, "Turning Speed", m_firstPerson.turningSpeed,
                "How fast is the camera turning towards the looking direction of the player animation. Set to 1 to "
                "get unfiltered head movements.",
                1.0f);
    SerializeAnimationKeyFrame(serializer, m_firstPerson, kStaticTips);
    serializer.EndSection();

    serializer.BeginSection("Third Person View");
    SerializeAnimationFile(serializer, m_thirdPerson);
    SerializeKeyFrame(serializer, m_thirdPerson.staticKeyFrame, kStaticTips);
    SerializeAnimationKeyFrame(serializer, m_thirdPerson, kThirdPersonAnimationTips);
    serializer.EndSection();

    SerializeWithToolTip(serializer, "Override Player Data", m_overridePlayerData,
          "Indicates when this scene goes active if player positions and orientations are overridden with these "
          "values.");
    // Slot 0 is player one, slot 1 player two and slot 2 the host, in the positions, orientations
    // and mirroring flags alike; the slot accessors below rely on this order.
    SerializeWithToolTip(serializer, "Player 1 Position", m_placementPositions[0], "Position of the first player (always a real person)");
    SerializeWithToolTip(serializer, "Player 2 Position", m_placementPositions[1], "Position of the second player (usually AI)");
    SerializeWithToolTip(serializer, "Host Position", m_placementPositions[2], "Position of the host");
    SerializeWithToolTip(serializer, "Player 1 Orientation", m_placementOrientations[0],
          "Orientation of the first player. Yaw in degrees");
    SerializeWithToolTip(serializer, "Player 2 Orientation", m_placementOrientations[1],
          "Orientation of the second player. Yaw in degrees");
    SerializeWithToolTip(serializer, "Host Orientation", m_placementOrientations[2], "Orientation of the host. Yaw in degrees");
    SerializeWithToolTip(serializer, "Player 1 Mirroring", m_placementMirroring[0], "Whether to mirror the first player.");
    SerializeWithToolTip(serializer, "Player 2 Mirroring", m_placementMirroring[1], "Whether to mirror the second player.");
    SerializeWithToolTip(serializer, "Host Mirroring", m_placementMirroring[2], "Whether to mirror the host.");
    SerializeWithToolTip(serializer, "Lighting Setup", m_lightingSetup, "Lighting setup name.");
    SerializeWithToolTip(serializer, "Alt Lighting Setup FP", m_altLightingSetupFP, "Alternative FP Lighting setup name.");
    SerializeWithToolTip(serializer, "Player Switching", m_playerSwitching,
          "If this is true the player positions/orientations are switched when the second player is the active "
          "player. Override Player Data must be true for this to work.");
    SerializeWithToolTip(serializer, "Enable FP Fade-In", m_firstPersonFadeIn, "This option enables the first person fade in for this scene");
    SerializeWithToolTip(serializer, "Track Camera", m_trackCamera, "Should the host track (look into) the camera?");
    // Set after every pass without comparing old and new values, so a pass that alters nothing
    // still marks the scene as changed.
    m_changed = true;
}

float Scene::GetBlend(float duration) const
{
    // A duration of zero or less counts as finished, which avoids the division and puts the camera
    // straight on the animation key frame. Times outside the duration are held at either end.
    const float t = duration > 0.0f ? std::clamp(m_time / duration, 0.0f, 1.0f) : 1.0f;
    // Sine from three quarters of a turn onwards, moved from -1..1 to 0..1, gives a soft start and
    // stop. With a duration of 3 and a time of 0.75, t is 0.25 and the result about 0.15; at 1.5
    // it is 0.5, at 3 it is 1.
    return (std::sin(t * 3.1415927f + 4.712389f) + 1.0f) * 0.5f;
}

// The member pointer picks which key frame value to blend, so all the getters below share one
// rule. Without the additional key frame the static value is returned unchanged, whatever the
// time.
template <typename T>
T Scene::Blended(bool firstPerson, T CameraKeyFrame::*value) const
{
    const CameraSetup& setup = Setup(firstPerson);
    const T& from = setup.staticKeyFrame.*value;
    if (!setup.useKeyFrame)
        return from;
    return Blend(from, setup.animationKeyFrame.*value, GetBlend(setup.keyFrameTime));
}

Vector3 Scene::GetCameraPosition(bool firstPerson) const
{
    return Blended(firstPerson, &CameraKeyFrame::position);
}

// Angles blend as plain numbers, not along the shorter way round: from 350 to 10 degrees the
// halfway value is 180.
Vector3 Scene::GetCameraOrientation(bool firstPerson) const
{
    return Blended(firstPerson, &CameraKeyFrame::orientation);
}

float Scene::GetFieldOfView(bool firstPerson) const
{
    return Blended(firstPerson, &CameraKeyFrame::fieldOfView);
}

float Scene::GetClippingDistance(bool firstPerson) const
{
    return Blended(firstPerson, &CameraKeyFrame::clippingDistance);
}

Vector3 Scene::GetDofTarget(bool firstPerson) const
{
    return Blended(firstPerson, &CameraKeyFrame::dofTarget);
}

// The strength eases like the other values: from 0 in the static frame to 0.8 in the animation
// frame it is 0.4 halfway.
float Scene::GetDofStrength(bool firstPerson) const
{
    return Blended(firstPerson, &CameraKeyFrame::dofStrength);
}

// Moves only the static key frame. With the additional key frame in use this shifts the start of
// the camera move, while its end stays put, so once the blend has reached 1 the new position no
// longer shows.
void Scene::SetCameraPosition(const Vector3& position, bool firstPerson)
{
    Setup(firstPerson).staticKeyFrame.position = position;
}

// The placements are arrays of the three slots: an index outside them would read or write past the
// array, so a read falls back to player one's placement and a write is dropped.
std::size_t Scene::Slot(std::int32_t slot)
{
    // The cast comes after the range check, so a negative slot never turns into a huge index: -1
    // and 3 both give 0.
    return slot >= 0 && slot < PLACEMENT_COUNT ? static_cast<std::size_t>(slot) : 0;
}

// The reference points into the scene's own array, so a later SetPlacementPosition for that slot
// shows through it; copy the value to keep the old one.
const Vector3& Scene::GetPlacementPosition(std::int32_t slot) const
{
    return m_placementPositions[Slot(slot)];
}

// Checks the range itself instead of using Slot, which would turn a bad index into 0 and overwrite
// player one's position.
void Scene::SetPlacementPosition(std::int32_t slot, const Vector3& position)
{
    // Past the three slots a write would land outside the array.
    if (slot >= 0 && slot < PLACEMENT_COUNT)
        m_placementPositions[static_cast<std::size_t>(slot)] = position;
}

float Scene::GetPlacementOrientation(std::int32_t slot) const
{
    return m_placementOrientations[Slot(slot)];
}

// An unknown slot reports player one's flag, not false.
bool Scene::GetPlacementMirroring(std::int32_t slot) const
{
    return m_placementMirroring[Slot(slot)];
}
