#pragma once

#include "foundation/math/Vector3.h"
#include "foundation/text/String.h"

// One camera pose of a scene: where the camera stands and looks, its lens and its depth of field.
struct CameraKeyFrame
{
    Vector3 position;
    // Yaw, pitch and roll in degrees.
    Vector3 orientation;
    float fieldOfView = 45.0f;
    float clippingDistance = 1.0f;
    // The point the camera focuses on, and how strongly (0 switches depth of field off).
    Vector3 dofTarget;
    float dofStrength = 0.0f;
};

// One view of a scene (third person, or first person from the active player's head): an optional
// camera animation, else a static key frame that may drift to a second one over the key frame time.
// The head limits, the absolute-orientation flag and the turning speed matter for the first person only.
struct CameraSetup
{
    String animationFile;
    bool useKeyFrame = false;
    float keyFrameTime = 3.0f;
    CameraKeyFrame staticKeyFrame;
    CameraKeyFrame animationKeyFrame;
    float maxLeftTurn = 75.0f;
    float maxRightTurn = 75.0f;
    float maxUpTilt = 40.0f;
    float maxDownTilt = 40.0f;
    bool absoluteOrientation = false;
    float turningSpeed = 0.2f;
};
