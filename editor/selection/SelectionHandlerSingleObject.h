#pragma once

#include "editor/components/EditorObjectId.h"
#include "editor/selection/SelectionHandlerBase.h"

// Serves a selection of exactly one object (score 100, else -1): the commands read and change that
// object's components, found through the editor by its id. A component the object lacks reads as
// (0, 0, 0) for the position, no turn for the rotation, (0, 0, 0) for the scale and the empty box for
// the bounds (its pick shape's box otherwise), and a write to it does nothing. It also answers the
// keyboard step sizes: "parameter keyboard step size" 0.1 and "parameter keyboard step size fast" 1.0,
// the step the keyboard uses with the modifier held.
class SelectionHandlerSingleObject : public SelectionHandlerBase
{
public:
    static constexpr float KEYBOARD_STEP = 0.1f;
    static constexpr float KEYBOARD_STEP_FAST = 1.0f;

    std::int32_t Score() override;
    std::int32_t HandleCommand(std::uint32_t commandId, Variant& parameters) override;

    void GetPosition(Vector3& position) override;
    void SetPosition(const Vector3& position) override;
    void GetRotation(Quaternion& rotation) override;
    void SetRotation(const Quaternion& rotation) override;
    void GetScale(Vector3& scale) override;
    void SetScale(const Vector3& scale) override;
    void GetBounds(AxisAlignedBox& bounds) override;

private:
    // The selected object's component of class Component, or null. HandleCommand runs the getters and
    // setters only while something is selected.
    template <typename Component>
    static Component* FindSelected();
};
