// The camera's settings as data sets and the editor read and write them.
#include "scene/cameras/ZMKCamera.h"

#include "data/serialization/HintPassing.h"
#include "data/serialization/Serializer.h"
#include "data/serialization/SerializerHintCombobox.h"
#include "render/cameras/FreeFlyController.h"
#include "render/shaders/ShaderMaterial.h"

namespace
{
constexpr float kHalfTurnDegrees = 180.0f;
constexpr float kPi = 3.1415927f;
constexpr std::uint8_t kZMKCameraHintIndex = 0;
} // namespace

// The mode is handled first because the fields after it depend on the mode then in force: data
// that switches to Animated also gets its clock read in the same pass.
void ZMKCamera::Serialize(Serializer& serializer)
{
    SerializerHintCombobox modes;
    modes.AddEntry("Fixed", MODE_FIXED);
    modes.AddEntry("Free Fly", MODE_FREE_FLY);
    modes.AddEntry("Animated", MODE_ANIMATED);
    PassHint(serializer, modes, kZMKCameraHintIndex);
    // A local copy, because ApplyControllerMode must still find the old mode in m_mode to save the
    // transform when leaving Fixed.
    std::uint32_t mode = m_mode;
    const bool modeChanged = serializer.Serialize("Controller Mode", mode);
    if (modeChanged)
    {
        serializer.SetRefresh(true);
        ApplyControllerMode(mode);
    }
    if (m_mode == MODE_ANIMATED)
    {
        float wallclock = GetAnimationTime();
        serializer.Serialize("Animation Wallclock", wallclock);
        // SetAnimationTime seeks and rebuilds the active clips, so merely writing the clock out
        // must not call it.
        if (serializer.IsReading())
        {
            SetAnimationTime(wallclock);
        }
    }
    // The placement is shown, never set: in Free Fly mode it steers the free-fly controller.
    Vector3 translation = m_transform.GetPosition();
    Quaternion rotation = m_transform.GetRotation();
    serializer.Serialize("Translation", translation);
    serializer.Serialize("Rotation", rotation);
    // On the pass that enters Free Fly the controller keeps its own placement, which
    // ApplyControllerMode has just copied to the camera. Later passes hand it the values
    // serialized above.
    if (m_mode == MODE_FREE_FLY && !modeChanged)
    {
        m_freeFly->SetPosition(translation);
        m_freeFly->SetOrientation(rotation);
    }
    float degrees = GetFieldOfView() * kHalfTurnDegrees / kPi;
    // Converted back only on a change, so that showing the value does not feed rounding into the
    // lens. 60 degrees is about 1.047 radians.
    if (serializer.Serialize("Field of View", degrees))
    {
        SetFieldOfView(degrees * kPi / kHalfTurnDegrees);
    }
    serializer.Serialize("DOF Multiplier", m_dofMultiplier);
    serializer.Serialize("DOF Offset", m_dofOffset);
    serializer.Serialize("Auto DOF distance?", m_autoDofDistance);
    serializer.Serialize("DOF focus plane", m_dofFocusPlane);
    serializer.Serialize("Relative distances?", m_relativeDofDistances);
    serializer.Serialize("DOF near blur", m_dofNearBlur);
    serializer.Serialize("DOF near focus", m_dofNearFocus);
    serializer.Serialize("DOF far focus", m_dofFarFocus);
    serializer.Serialize("DOF far blur", m_dofFarBlur);
    serializer.Serialize("Enable Weave", m_weaveEnabled);
    serializer.Serialize("Weave Shift", m_weaveShift);
    serializer.Serialize("Weave Frequency", m_weaveFrequency);
    bool published = m_published;
    serializer.Serialize("Publish this Camera", published);
    String materialName = m_material->GetName();
    if (serializer.Serialize("Shader Material Name", materialName))
    {
        m_material->SetName(materialName);
    }
    // Comes after the renaming, so that a material registered here already carries the name just
    // read.
    SetPublished(published);
}
