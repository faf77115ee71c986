/*
 * Creates, orders, walks and destroys the bindings that tie controls to model instances. Creation
 * fills a pool block, links it into both rings and only then runs the kind's Initialize;
 * destruction unlinks first, then releases the kind data, the control if it is due, and the block.
 * The walks read ring order alone, so callers must relink a binding when its control starts or
 * stops contributing. The rings themselves are changed here without a lock.
 */
#include "animation/instance/ModelControlBinding.h"

#include "animation/control/Control.h"
#include "animation/control/ControlLifetime.h"
#include "animation/control/ControlWeight.h"
#include "animation/instance/ModelInstance.h"
#include "animation/memory/FixedAllocator.h"
#include "modelfile/runtime/RuntimeLog.h"

#include <algorithm>
#include <iterator>

namespace anim
{
namespace
{
constexpr const char* ModelControlBindingSourceFile = "gr2_model_control_binding";
constexpr std::int32_t BindingsPerBlock = 64;

// Built on first use as a function-local static, so no start-up order between source files
// matters.
FixedAllocator& BindingAllocator()
{
    static FixedAllocator allocator(sizeof(gr2_model_control_binding), BindingsPerBlock, ModelControlBindingSourceFile);
    return allocator;
}

void LinkIntoControlRing(gr2_model_control_binding& binding, gr2_control& control)
{
    ControlBindingLinks& head = GetControlBindingListHead(control);
    ControlBindingLinks& links = binding.ControlLinks;
    links.Control = &control;
    // The old first entry is read through head.Next twice before head.Next is overwritten; storing
    // the new link earlier would lose the rest of the ring. In an empty ring head.Next is the head
    // itself, so its Prev and Next both end up at the new links.
    links.Prev = &head;
    links.Next = head.Next;
    head.Next->Prev = &links;
    head.Next = &links;
}

void UnlinkFromControlRing(gr2_model_control_binding& binding)
{
    ControlBindingLinks& links = binding.ControlLinks;
    links.Prev->Next = links.Next;
    links.Next->Prev = links.Prev;
    // Pointing the links at themselves makes a second unlink harmless: it would only write to this
    // binding, not to former neighbours.
    links.Prev = links.Next = &links;
}

// Links the binding right behind the anchor of the instance's ring.
void LinkIntoModelRingAfter(gr2_model_control_binding& binding, gr2_model_control_binding& anchor)
{
    binding.ModelPrev = &anchor;
    binding.ModelNext = anchor.ModelNext;
    anchor.ModelNext->ModelPrev = &binding;
    anchor.ModelNext = &binding;
}

void LinkIntoModelRing(gr2_model_control_binding& binding, gr2_model_instance& instance, bool activeFirst)
{
    gr2_model_control_binding& sentinel = instance.BindingSentinel;
    // The sentinel's ModelPrev is the last binding, so linking behind it appends. With A and B in
    // the ring, activeFirst gives new, A, B and otherwise A, B, new; in an empty ring both anchors
    // are the sentinel.
    LinkIntoModelRingAfter(binding, activeFirst ? sentinel : *sentinel.ModelPrev);
}

void UnlinkFromModelRing(gr2_model_control_binding& binding)
{
    binding.ModelPrev->ModelNext = binding.ModelNext;
    binding.ModelNext->ModelPrev = binding.ModelPrev;
    binding.ModelPrev = binding.ModelNext = &binding;
}

bool Contributes(const gr2_model_control_binding& binding)
{
    return ControlContributes(*binding.ControlLinks.Control);
}
} // namespace

void DestroyControlBinding(gr2_model_control_binding* binding)
{
    // Kept in a local because Release gets the binding to change before the control is needed
    // again.
    gr2_control* control = binding->ControlLinks.Control;
    UnlinkFromControlRing(*binding);
    UnlinkFromModelRing(*binding);
    if (binding->Callbacks != nullptr && binding->Callbacks->Release != nullptr)
        binding->Callbacks->Release(*binding);
    // Comes after the unlinking, so that this binding no longer counts as one of the control's.
    // The control may be gone afterwards.
    DestroyControlIfUnbound(control);
    FixedFree(BindingAllocator(), binding);
}

gr2_model_control_binding* CreateModelControlBinding(const model_control_binding_callbacks* callbacks,
                                                 gr2_control* control, gr2_model_instance* instance, bool activeFirst,
                                                 void* argument)
{
    // Linking writes into both rings' heads: a missing control or instance is refused as an argument
    // violation, like every other of the runtime's, instead of crashing.
    if (control == nullptr || instance == nullptr)
    {
        LogParameterCheckFailed(LogOrigin::Control, ModelControlBindingSourceFile, __LINE__);
        return nullptr;
    }
    auto* binding = static_cast<gr2_model_control_binding*>(FixedAllocate(BindingAllocator()));
    if (binding == nullptr)
        return nullptr;
    binding->ModelInstance = instance;
    binding->Callbacks = callbacks;
    // Every word starts zero, not only the kind marker: the blocks are reused, and a kind that reads a
    // pointer word before setting it must find null rather than a freed binding's pointer.
    std::fill(std::begin(binding->KindData), std::end(binding->KindData), 0);
    // Linked before Initialize, so the callback sees a binding with its control, instance and
    // neighbours in place.
    LinkIntoControlRing(*binding, *control);
    LinkIntoModelRing(*binding, *instance, activeFirst);
    if (callbacks != nullptr && callbacks->Initialize != nullptr && !callbacks->Initialize(*binding, argument))
    {
        Log(RuntimeLogType::Error, LogOrigin::Control, ModelControlBindingSourceFile, __LINE__,
            "CreateModelControlBinding: unable to initialize binding");
        // Release is not called on this path, so an Initialize that returns false must itself give
        // back whatever it took.
        UnlinkFromControlRing(*binding);
        UnlinkFromModelRing(*binding);
        FixedFree(BindingAllocator(), binding);
        return nullptr;
    }
    return binding;
}

void RelinkModelControlBinding(gr2_model_control_binding* binding, bool activeFirst)
{
    // Only the instance's ring changes; the place in the control's ring stays. The flag is taken
    // as given and not compared with the control's weight.
    UnlinkFromModelRing(*binding);
    LinkIntoModelRing(*binding, *binding->ModelInstance, activeFirst);
}

void FreeControlBindings(gr2_control* control)
{
    // The control may go with its last binding; its ring head must not be read after that.
    ControlBindingLinks* head = &GetControlBindingListHead(*control);
    while (head->Next != head)
    {
        // Decided before the destruction. With two bindings, the first pass finds the second
        // behind it and goes on; the second pass finds the head there, sets last and leaves
        // without touching head again.
        const bool last = head->Next->Next == head;
        DestroyControlBinding(ModelControlBindingOf(head->Next));
        if (last)
            break;
    }
}

void FreeModelInstanceBindings(gr2_model_instance* instance)
{
    gr2_model_control_binding& sentinel = instance->BindingSentinel;
    // Each destruction unlinks the first binding, which moves ModelNext on. The sentinel lives in
    // the instance, not in a control, so it can be read after the last one.
    while (sentinel.ModelNext != &sentinel)
        DestroyControlBinding(sentinel.ModelNext);
}

gr2_model_control_binding* FirstModelBinding(const gr2_model_instance& instance)
{
    gr2_model_control_binding* first = instance.BindingSentinel.ModelNext;
    return first != &instance.BindingSentinel ? first : nullptr;
}

gr2_model_control_binding* NextModelBinding(const gr2_model_control_binding& binding)
{
    // A destroyed or relinked binding no longer leads to its old successor, so a walk that does
    // either must fetch the next one beforehand.
    gr2_model_control_binding* next = binding.ModelNext;
    return next != &binding.ModelInstance->BindingSentinel ? next : nullptr;
}

gr2_model_control_binding* FirstActiveModelBinding(const gr2_model_instance& instance)
{
    gr2_model_control_binding* first = FirstModelBinding(instance);
    // Gives null even if a contributing binding stands further back, which is why ring order has
    // to be kept up to date.
    return first != nullptr && Contributes(*first) ? first : nullptr;
}

gr2_model_control_binding* NextActiveModelBinding(const gr2_model_control_binding& binding)
{
    gr2_model_control_binding* next = NextModelBinding(binding);
    return next != nullptr && Contributes(*next) ? next : nullptr;
}

void InitializeBindingSentinel(gr2_model_control_binding& sentinel, gr2_model_instance* instance)
{
    sentinel = gr2_model_control_binding{};
    // The ring holds the sentinel's own address, so a sentinel must not be copied or moved once
    // set up.
    sentinel.ControlLinks.Prev = sentinel.ControlLinks.Next = &sentinel.ControlLinks;
    sentinel.ModelInstance = instance;
    sentinel.ModelPrev = sentinel.ModelNext = &sentinel;
}
} // namespace anim
