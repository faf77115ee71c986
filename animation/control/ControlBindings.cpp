#include "animation/control/ControlBindings.h"

#include "animation/control/Control.h"
#include "animation/control/ControlClock.h"
#include "animation/control/ControlWeight.h"
#include "animation/instance/ModelControlBinding.h"

namespace anim
{
namespace
{
// Relinks every binding of the control by whether it contributes now.
void ResortBindings(gr2_control& control)
{
    const bool contributes = ControlContributes(control);
    ControlBindingLinks* head = &GetControlBindingListHead(control);
    for (ControlBindingLinks* links = head->Next; links != head; links = links->Next)
        RelinkModelControlBinding(ModelControlBindingOf(links), contributes);
}

// The control's binding when it has exactly one, else null.
gr2_model_control_binding* OnlyBinding(const gr2_control& control)
{
    const ControlBindingLinks* head = &GetControlBindingListHead(control);
    ControlBindingLinks* first = head->Next;
    if (first == head || first->Next != head)
        return nullptr;
    return ModelControlBindingOf(first);
}
} // namespace

// Every new weight moves the control's bindings, also one that leaves the control on its side: the
// bindings of the control changed last stand first among those of their side, and that order is the
// order in which sampling accumulates the pose and sums the root motion.
void SetControlBlendWeight(gr2_control& control, float weight)
{
    if (control.BlendWeight == weight)
        return;
    control.BlendWeight = weight;
    ResortBindings(control);
}

void EnableControl(gr2_control& control, bool on)
{
    if (ControlEnabled(control) == on)
        return;
    SetControlFlag(control, ControlFlag::Playing, on);
    ResortBindings(control);
}

void* OnlyBindingAnimation(const gr2_control& control)
{
    gr2_model_control_binding* binding = OnlyBinding(control);
    if (binding == nullptr || binding->Callbacks == nullptr || binding->Callbacks->GetControlledAnimation == nullptr)
        return nullptr;
    return binding->Callbacks->GetControlledAnimation(*binding);
}

bool OnlyBindingMirrored(const gr2_control& control)
{
    gr2_model_control_binding* binding = OnlyBinding(control);
    if (binding == nullptr || binding->Callbacks == nullptr || binding->Callbacks->IsMirrored == nullptr)
        return false;
    return binding->Callbacks->IsMirrored(*binding);
}

void ShiftInstanceControlClocks(const gr2_model_instance& instance, float difference)
{
    for (gr2_model_control_binding* binding = FirstModelBinding(instance); binding != nullptr;
         binding = NextModelBinding(*binding))
        ShiftControlClocks(*binding->ControlLinks.Control, difference);
}
} // namespace anim
