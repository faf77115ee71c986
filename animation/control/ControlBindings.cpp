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

// The bindings move only when the weight crosses zero, as the controls' own description has it (the
// model instances' description has every weight change move them; for the controls' operation the
// controls' description holds). A weight that stays on its side of zero leaves the control where it
// stands among the bindings that contribute.
void SetControlBlendWeight(gr2_control& control, float weight)
{
    const bool crossesZero = (control.BlendWeight == 0.0f) != (weight == 0.0f);
    control.BlendWeight = weight;
    if (crossesZero)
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
