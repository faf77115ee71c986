#pragma once

#include "audio/voice/SpeakingCharacter.h"
#include "foundation/math/AxisAlignedBox.h"
#include "foundation/math/Quaternion.h"
#include "foundation/math/Vector3.h"

// A character model standing on the stage, as the menus and screens drive it: placed and turned,
// animated by its state graph (whose states and transitions are asked for by name), updated and drawn
// each frame, and speaking through SpeakingCharacter. The game world's characters implement it; this
// base has no model, so it stands still, draws nothing and has an empty box.
//
//   std::unique_ptr<UiCharacter> teacher = UiGameWorld::Current().CreateCharacter(id, file, "");
//   teacher->LoadStateGraph("[CHARP]/Animation/Common/selectSchoolTeacher.gsf", "[CHARP]/Animation/Common/");
//   teacher->RequestStateChange("selectIdle");
class UiCharacter : public SpeakingCharacter
{
public:
    // Loads the state graph file, whose animations lie in the folder, and lets it drive the model.
    virtual void LoadStateGraph(const String& /*file*/, const String& /*animationFolder*/) {}
    // Asks the state graph for the state; it goes there by its transitions.
    virtual void RequestStateChange(const String& /*state*/) {}
    // Takes the named transition at once.
    virtual void ForceStateChange(const String& /*transition*/) {}
    // Plain animations besides the state graph: loads the animation file, then plays one of its
    // animations by name, looping or once, from startFraction (0 to 1) of its duration.
    virtual void LoadAnimations(const String& /*file*/) {}
    virtual void PlayAnimation(const String& /*name*/, bool /*loop*/, float /*startFraction*/) {}
    // The outfit's variation name ("" for the first outfit, else "Variation1", "Variation2").
    virtual String GetVariationName() const { return String(); }

    virtual void SetTransform(const Vector3& position, const Quaternion& rotation)
    {
        m_position = position;
        m_rotation = rotation;
    }
    // Moves the character and leaves it turned as it is.
    virtual void SetPosition(const Vector3& position) { m_position = position; }
    // A hidden character is neither drawn nor picked on the menu's stage.
    void SetVisible(bool visible) { m_visible = visible; }
    bool IsVisible() const { return m_visible; }
    const Vector3& GetPosition() const { return m_position; }
    const Quaternion& GetRotation() const { return m_rotation; }
    // The model's bounding box in its own space, recomputed from its meshes.
    virtual AxisAlignedBox ComputeBoundingBox() { return AxisAlignedBox(); }

    virtual void Update(float /*dt*/) {}
    virtual void Draw() {}

private:
    Vector3 m_position = Vector3::Zero;
    Quaternion m_rotation;
    bool m_visible = true;
};
