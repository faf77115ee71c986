/*
 * Passes position, rotation, scale and bounds commands on to the components of the one selected
 * object. It keeps no state of its own: each getter and setter looks its component up again
 * through FindSelected, so a change made elsewhere shows at the next read. HandleCommand lets the
 * base class act first and then answers the two keyboard step sizes.
 */
#include "editor/selection/SelectionHandlerSingleObject.h"

#include "data/serialization/Factory.h"
#include "editor/components/EditorIntersectionFunctor.h"
#include "editor/components/EditorValueComponents.h"
#include "editor/core/Editor.h"
#include "editor/core/EditorRegistries.h"
#include "foundation/math/AxisAlignedBox.h"

FACTORY_REGISTER(SelectionHandlerBase, SelectionHandlerSingleObject);

std::int32_t SelectionHandlerSingleObject::Score()
{
    return GetSelection().GetCountClass() == EditorSelectionList::COUNT_ONE ? 100 : -1;
}

std::int32_t SelectionHandlerSingleObject::HandleCommand(std::uint32_t commandId, Variant& parameters)
{
    // The base result can be dropped because its commands answer 0, as this method does. The step
    // sizes below are checked without asking whether anything is selected.
    SelectionHandlerBase::HandleCommand(commandId, parameters);
    if (IsCommand(commandId, "parameter keyboard step size"))
    {
        if (float* step = GetCommandValue<float>(parameters, "parameter keyboard step size"))
            *step = KEYBOARD_STEP;
    }
    else if (IsCommand(commandId, "parameter keyboard step size fast"))
    {
        if (float* step = GetCommandValue<float>(parameters, "parameter keyboard step size fast"))
            *step = KEYBOARD_STEP_FAST;
    }
    return 0;
}

template <typename Component>
Component* SelectionHandlerSingleObject::FindSelected()
{
    // Takes the first entry of the selection, so there has to be one.
    return Editor::FindComponent<Component>(GetSelection().Get(0));
}

void SelectionHandlerSingleObject::GetPosition(Vector3& position)
{
    const EditorPosition3D* component = FindSelected<EditorPosition3D>();
    position = component != nullptr ? component->Get() : Vector3(0.0f, 0.0f, 0.0f);
}

void SelectionHandlerSingleObject::SetPosition(const Vector3& position)
{
    if (EditorPosition3D* component = FindSelected<EditorPosition3D>())
        component->Set(position);
}

void SelectionHandlerSingleObject::GetRotation(Quaternion& rotation)
{
    const EditorRotation3D* component = FindSelected<EditorRotation3D>();
    rotation = component != nullptr ? component->Get() : Quaternion();
}

void SelectionHandlerSingleObject::SetRotation(const Quaternion& rotation)
{
    if (EditorRotation3D* component = FindSelected<EditorRotation3D>())
        component->Set(rotation);
}

void SelectionHandlerSingleObject::GetScale(Vector3& scale)
{
    const EditorScale3D* component = FindSelected<EditorScale3D>();
    // A missing component reads as scale 0, not 1.
    scale = component != nullptr ? component->Get() : Vector3(0.0f, 0.0f, 0.0f);
}

void SelectionHandlerSingleObject::SetScale(const Vector3& scale)
{
    if (EditorScale3D* component = FindSelected<EditorScale3D>())
        component->Set(scale);
}

void SelectionHandlerSingleObject::GetBounds(AxisAlignedBox& bounds)
{
    // Clearing first means that an object without a pick shape answers the empty box, not the
    // caller's old contents.
    bounds = AxisAlignedBox();
    if (const EditorIntersectionFunctor* shape = FindSelected<EditorIntersectionFunctor>())
        shape->GetBounds(bounds);
}
