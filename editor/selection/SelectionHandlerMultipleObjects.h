#pragma once

#include "editor/components/EditorObjectId.h"
#include "editor/selection/SelectionHandlerBase.h"
#include "foundation/math/AxisAlignedBox.h"
#include "foundation/math/Quaternion.h"
#include "foundation/math/Vector2.h"
#include "foundation/math/Vector3.h"

#include <map>

// Serves a selection of two or more objects (score 100, else -1) as one group about a pivot: the centre
// of the bounds of the members' screen positions (EditorPosition2D), (0, 0, 0) when none has one. The
// members are the objects selected when the handler is made, with their positions, rotations and
// scales at that time (their start). The group's position is the pivot, and its rotation (no turn at
// first) and scale ((1, 1, 1) at first) apply to every member about the pivot:
//   member position = pivot + rotation (scale * (start position - start pivot)),
//   member rotation = rotation x start rotation, member scale = scale * start scale,
// the screen positions likewise in x and y. Moving the group moves every member by the difference to
// the pivot, in one of two ways (SetStepMoves): by placing every member again from its start (the
// default, so that many small moves cannot drift), or by adding the difference to the member's present
// positions (keeping what else moved a member since). The bounds merge the selected objects' pick-shape
// boxes in selection order. The keyboard step sizes are left to the caller's defaults.
class SelectionHandlerMultipleObjects : public SelectionHandlerBase
{
public:
    SelectionHandlerMultipleObjects();

    std::int32_t Score() override;

    void GetPosition(Vector3& position) override;
    void SetPosition(const Vector3& position) override;
    void GetRotation(Quaternion& rotation) override;
    void SetRotation(const Quaternion& rotation) override;
    void GetScale(Vector3& scale) override;
    void SetScale(const Vector3& scale) override;
    void GetBounds(AxisAlignedBox& bounds) override;

    // False (the start): moves place the members from their starts; true: moves add to where they are.
    void SetStepMoves(bool stepMoves) { m_stepMoves = stepMoves; }
    bool GetStepMoves() const { return m_stepMoves; }

private:
    // Places every member that is still selected from its start with the pivot, rotation and scale.
    void PlaceMembers(const Vector3& pivot, const Quaternion& rotation, const Vector3& scale);
    // Adds the difference to the positions of every member that is still selected.
    void StepMembers(const Vector3& difference);

    // The members' starts, one map per component a member had when the handler was made; the positions
    // are kept as offsets from the pivot of that time. A member lacks an entry for a component it lacked.
    // A group moves, turns and scales its members; their boxes follow from that, so the start boxes are
    // only kept beside the others.
    bool m_stepMoves = false;
    Vector3 m_pivot;
    std::map<EditorObjectId, Vector3> m_startOffsets3D;
    std::map<EditorObjectId, Vector2> m_startOffsets2D;
    Quaternion m_rotation;
    Vector3 m_scale{1.0f, 1.0f, 1.0f};
    std::map<EditorObjectId, Quaternion> m_startRotations;
    std::map<EditorObjectId, Vector3> m_startScales;
    std::map<EditorObjectId, AxisAlignedBox> m_startBounds;
};
