/*
 * Turns command ids into reads and changes of the selection's position, rotation, scale and
 * bounds. The constructor binds most names to member operations through delegates kept by id, and
 * HandleCommand looks them up there. Clipboard commands and turns about single axes are instead
 * matched by name before that lookup. Single components go through the whole vector, so they end
 * in the same getters and setters as the full commands.
 */
#include "editor/selection/SelectionHandlerBase.h"

#include "editor/core/Editor.h"
#include "foundation/math/AxisAlignedBox.h"
#include "foundation/math/Matrix3.h"
#include "foundation/math/Quaternion.h"
#include "foundation/math/Vector3.h"

namespace
{
const Vector3 kHandlerWorldAxes[3] = {Vector3::UnitX, Vector3::UnitY, Vector3::UnitZ};

// The order x, y, z is shared with the world axes above and with FirstEulerAngle, because the
// index found in a name table selects the axis in both.
const char* const kSetRotationNames[3] = {"set rotation x", "set rotation y", "set rotation z"};
const char* const kSetRotationLocalNames[3] = {"set rotation x local", "set rotation y local", "set rotation z local"};
const char* const kGetRotationNames[3] = {"get rotation x", "get rotation y", "get rotation z"};

std::uint32_t HandlerCommandId(const char* name)
{
    return Editor::GetSelectionHandlerCommandId(name);
}

// The index of the command among the three names (x, y, z), or -1.
int RotationAxisOf(std::uint32_t commandId, const char* const (&names)[3])
{
    for (int axis = 0; axis < 3; ++axis)
        if (SelectionHandlerBase::IsCommand(commandId, names[axis]))
            return axis;
    return -1;
}

// The first angle of the factorisation that belongs to the axis: X-Y-Z for x, Y-Z-X for y, Z-X-Y for z.
float FirstEulerAngle(const Matrix3& rotation, int axis)
{
    // All three angles are computed but only the first is returned. The first angle covers a full
    // turn, whereas the middle one spans only half: a turn of 2 radians about y reads as 2 in
    // Y-Z-X, but could not appear as the middle angle of X-Y-Z.
    float first = 0.0f;
    float second = 0.0f;
    float third = 0.0f;
    if (axis == 0)
        rotation.ToEulerAnglesXYZ(first, second, third);
    else if (axis == 1)
        rotation.ToEulerAnglesYZX(first, second, third);
    else
        rotation.ToEulerAnglesZXY(first, second, third);
    return first;
}
} // namespace

SelectionHandlerBase::SelectionHandlerBase()
{
    // Rotation about a single axis has no delegate here, since HandleCommand matches those names
    // itself. A name must be paired with the operation of the same value type, or the block's
    // value would be refused when the command runs.
    AddSetter<Vector3>("set position", &SelectionHandlerBase::SetPosition);
    AddGetter<Vector3>("get position", &SelectionHandlerBase::GetPosition);
    AddSetter<Quaternion>("set rotation", &SelectionHandlerBase::SetRotation);
    AddGetter<Quaternion>("get rotation", &SelectionHandlerBase::GetRotation);
    AddSetter<Vector3>("set scale", &SelectionHandlerBase::SetScale);
    AddGetter<Vector3>("get scale", &SelectionHandlerBase::GetScale);
    AddSetter<float>("set position x", &SelectionHandlerBase::SetComponent<VectorField::Position, 0>);
    AddGetter<float>("get position x", &SelectionHandlerBase::GetComponent<VectorField::Position, 0>);
    AddSetter<float>("set position y", &SelectionHandlerBase::SetComponent<VectorField::Position, 1>);
    AddGetter<float>("get position y", &SelectionHandlerBase::GetComponent<VectorField::Position, 1>);
    AddSetter<float>("set position z", &SelectionHandlerBase::SetComponent<VectorField::Position, 2>);
    AddGetter<float>("get position z", &SelectionHandlerBase::GetComponent<VectorField::Position, 2>);
    AddSetter<float>("set scale x", &SelectionHandlerBase::SetComponent<VectorField::Scale, 0>);
    AddSetter<float>("set scale y", &SelectionHandlerBase::SetComponent<VectorField::Scale, 1>);
    AddSetter<float>("set scale z", &SelectionHandlerBase::SetComponent<VectorField::Scale, 2>);
    AddGetter<float>("get scale x", &SelectionHandlerBase::GetComponent<VectorField::Scale, 0>);
    AddGetter<float>("get scale y", &SelectionHandlerBase::GetComponent<VectorField::Scale, 1>);
    AddGetter<float>("get scale z", &SelectionHandlerBase::GetComponent<VectorField::Scale, 2>);
    AddGetter<AxisAlignedBox>("get aabb", &SelectionHandlerBase::GetBounds);
}

bool SelectionHandlerBase::IsCommand(std::uint32_t commandId, const char* name)
{
    // Names are compared through their ids, not their text, so two names with the same id count as
    // the same command.
    return commandId == HandlerCommandId(name);
}

SelectionHandlerBase::~SelectionHandlerBase()
{
    // The delegates refer back to this handler, so they are dropped before its members go.
    m_delegates.clear();
}

template <typename Value>
void SelectionHandlerBase::AddGetter(const char* command, void (SelectionHandlerBase::*getter)(Value&))
{
    AddDelegate(command, std::make_unique<EditorCommandDelegateGetter<SelectionHandlerBase, Value>>(*this, getter, command));
}

template <typename Value>
void SelectionHandlerBase::AddSetter(const char* command, void (SelectionHandlerBase::*setter)(const Value&))
{
    AddDelegate(command, std::make_unique<EditorCommandDelegateSetter<SelectionHandlerBase, Value>>(*this, setter, command));
}

// A name whose id another name already has (every id is 0 while no lookup tells names apart) replaces
// the earlier delegate, which is deleted.
void SelectionHandlerBase::AddDelegate(const char* command, std::unique_ptr<EditorCommandDelegate> delegate)
{
    m_delegates[HandlerCommandId(command)] = std::move(delegate);
}

void SelectionHandlerBase::GetField(VectorField field, Vector3& value)
{
    // Whatever is not Position is treated as the scale, so a further field would need its own
    // branch here and in SetField.
    if (field == VectorField::Position)
        GetPosition(value);
    else
        GetScale(value);
}

void SelectionHandlerBase::SetField(VectorField field, const Vector3& value)
{
    if (field == VectorField::Position)
        SetPosition(value);
    else
        SetScale(value);
}

template <SelectionHandlerBase::VectorField Field, int Axis>
void SelectionHandlerBase::GetComponent(float& value)
{
    Vector3 vector;
    GetField(Field, vector);
    value = vector[Axis];
}

template <SelectionHandlerBase::VectorField Field, int Axis>
void SelectionHandlerBase::SetComponent(const float& value)
{
    // Reads the whole vector, replaces one component and writes it back, which keeps the other
    // two: setting y to 5 on (1, 2, 3) stores (1, 5, 3).
    Vector3 vector;
    GetField(Field, vector);
    vector[Axis] = value;
    SetField(Field, vector);
}

const EditorSelectionList& SelectionHandlerBase::GetSelection()
{
    return Editor::GetInstance()->GetSelection();
}

std::int32_t SelectionHandlerBase::HandleCommand(std::uint32_t commandId, Variant& parameters)
{
    // With nothing selected no command runs, getters included, so the value in the block stays as
    // the sender left it.
    if (GetSelection().GetCount() == 0)
        return 0;
    // A clipboard command is finished here and never reaches the rotation steps or the delegates.
    if (HandleClipboard(commandId, parameters))
        return 0;
    // These three each compare the id with their own names and return when none fits, so they can
    // be called in turn without a result. The delegate lookup follows in either case, and an id
    // found nowhere does nothing.
    HandleWorldRotation(commandId, parameters);
    HandleLocalRotation(commandId, parameters);
    HandleAngleReader(commandId, parameters);
    const auto found = m_delegates.find(commandId);
    if (found != m_delegates.end())
        found->second->Invoke(parameters);
    return 0;
}

bool SelectionHandlerBase::HandleClipboard(std::uint32_t commandId, Variant& parameters)
{
    if (IsCommand(commandId, "command cut"))
        OnCutOrDelete();
    else if (IsCommand(commandId, "command copy"))
        OnCopy();
    else if (IsCommand(commandId, "command paste"))
        OnPaste();
    else if (IsCommand(commandId, "command delete"))
        OnCutOrDelete();
    else if (IsCommand(commandId, "command paste clipboard ring"))
    {
        // A block without an integer pastes nothing, yet the command still counts as handled.
        if (const std::int32_t* index = GetCommandValue<std::int32_t>(parameters, "command paste clipboard ring"))
            OnPasteClipboardRing(*index);
    }
    else
        return false;
    return true;
}

// The turn about the world axis comes after the present rotation: Q(axis, angle) x R.
void SelectionHandlerBase::HandleWorldRotation(std::uint32_t commandId, Variant& parameters)
{
    Quaternion rotation;
    GetRotation(rotation);
    const int axis = RotationAxisOf(commandId, kSetRotationNames);
    if (axis < 0)
        return;
    const float* angle = GetCommandValue<float>(parameters, kSetRotationNames[axis]);
    if (angle == nullptr)
        return;
    // The angle is a step added to the present rotation, not a target: sending 0.1 twice for the
    // same axis turns by 0.2, provided GetRotation gives back what was set.
    SetRotation(Quaternion(kHandlerWorldAxes[axis], *angle) * rotation);
}

// The turn about the axis as the selection is turned: Q(C axis, angle) x C.
void SelectionHandlerBase::HandleLocalRotation(std::uint32_t commandId, Variant& parameters)
{
    Quaternion current;
    GetRotation(current);
    const int axis = RotationAxisOf(commandId, kSetRotationLocalNames);
    if (axis < 0)
        return;
    const float* angle = GetCommandValue<float>(parameters, kSetRotationLocalNames[axis]);
    if (angle == nullptr)
        return;
    // The axis is first carried along by the present rotation. If the selection is turned 90
    // degrees about z, its x axis points along world y, so a local x turn becomes a turn about
    // world y.
    SetRotation(Quaternion(current.Rotate(kHandlerWorldAxes[axis]), *angle) * current);
}

void SelectionHandlerBase::HandleAngleReader(std::uint32_t commandId, Variant& parameters)
{
    Quaternion rotation;
    GetRotation(rotation);
    const int axis = RotationAxisOf(commandId, kGetRotationNames);
    if (axis < 0)
        return;
    // Points into the parameter block, so the write at the end is the answer the sender reads. On
    // a wrong type the block is left unchanged.
    float* angle = GetCommandValue<float>(parameters, kGetRotationNames[axis]);
    if (angle == nullptr)
        return;
    *angle = FirstEulerAngle(rotation.ToMatrix3(), axis);
}
