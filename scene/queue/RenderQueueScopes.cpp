/*
 * Sets the process-wide current parts of the sort key for as long as a scope object lives and puts
 * the old values back when it ends. Most scopes turn an object into an id through CurrentId and
 * leave saving, writing and restoring to ValueScope, which marks the current queue dirty if the
 * value changed. Forced ids and the chain of material replacements do not alter parts already set;
 * they redirect scopes opened later. Since each scope restores what it found, scopes must end in
 * the reverse order of their opening.
 */
#include "scene/queue/RenderQueueScopes.h"

#include "render/device/RenderTarget.h"

// m_saved is taken before the body overwrites the value. With 3 current, a replacement of 5 marks
// the queue dirty at both ends, while a replacement of 3 marks it at neither.
RenderQueue::ValueScope::ValueScope(std::uint64_t& value, std::uint64_t replacement) : m_value(value), m_saved(value)
{
    m_value = replacement;
    if (Changed() && GetState().queue != nullptr)
        GetState().queue->MarkDirty();
}

RenderQueue::ValueScope::~ValueScope()
{
    // Changed compares the live value, which is the replacement again once the inner scopes have
    // ended.
    if (!Changed())
        return;
    m_value = m_saved;
    if (GetState().queue != nullptr)
        GetState().queue->MarkDirty();
}

// A queue that becomes current, or current again, finds the current parts as other queues' scopes and
// releases left them, not as they were when it computed its key: a key kept from then would file the next
// items under objects they do not use. Both ends therefore have the queue compute its key anew.
RenderQueue::CurrentScope::CurrentScope(RenderQueue* queue) : m_saved(GetState().queue)
{
    GetState().queue = queue;
    if (queue != nullptr)
        queue->MarkDirty();
}

RenderQueue::CurrentScope::~CurrentScope()
{
    GetState().queue = m_saved;
    if (m_saved != nullptr)
        m_saved->MarkDirty();
}

RenderQueue::ViewPortScope::ViewPortScope(const ViewPort* viewPort)
    : ValueScope(State().parts[KeyPart::ViewPort], CurrentId(KeyPart::ViewPort, viewPort))
{
}

RenderQueue::RenderTargetScope::RenderTargetScope(RenderTarget* target, bool clear)
    : ValueScope(State().parts[KeyPart::RenderTarget], CurrentId(KeyPart::RenderTarget, target))
{
    // Opening the target that is already current requests no clear, so a nested scope keeps what
    // was drawn.
    if (!Changed() || !clear || State().queue == nullptr)
        return;
    const bool withDepth = target == nullptr || target->GetDepthBuffer() != nullptr;
    // The base constructor has already stored the new id, so the clear is filed under this target.
    State().queue->SetClear(State().parts[KeyPart::RenderTarget], withDepth ? CLEAR_ALL : CLEAR_TARGET,
                            DEFAULT_CLEAR_COLOUR, DEFAULT_CLEAR_DEPTH, 0);
}

RenderQueue::BackBufferScope::BackBufferScope()
    : ValueScope(State().parts[KeyPart::RenderTarget], CurrentId(KeyPart::RenderTarget, nullptr))
{
    if (Changed() && State().queue != nullptr)
        State().queue->SetClear(State().parts[KeyPart::RenderTarget], CLEAR_ALL, DEFAULT_CLEAR_COLOUR,
                                DEFAULT_CLEAR_DEPTH, 0);
}

// While a group is forced, CurrentId is not called for the group passed in.
RenderQueue::StatesGroupScope::StatesGroupScope(const RenderStatesGroup* group)
    : ValueScope(State().parts[KeyPart::StatesGroup], State().forcedStatesGroup != 0
                                                          ? State().forcedStatesGroup
                                                          : CurrentId(KeyPart::StatesGroup, group))
{
}

RenderQueue::ForcedStatesGroupScope::ForcedStatesGroupScope(const RenderStatesGroup* group)
    : ValueScope(State().forcedStatesGroup, CurrentId(KeyPart::StatesGroup, group))
{
}

RenderQueue::ShaderScope::ShaderScope(const Shader* shader)
    : ValueScope(State().parts[KeyPart::Shader],
                 State().forcedShader != 0 ? State().forcedShader : CurrentId(KeyPart::Shader, ShaderOrTarget(shader)))
{
}

RenderQueue::ForcedShaderScope::ForcedShaderScope(const Shader* shader)
    : ValueScope(State().forcedShader, CurrentId(KeyPart::Shader, ShaderOrTarget(shader)))
{
}

RenderQueue::MaterialScope::MaterialScope(const ShaderMaterial* material)
    : ValueScope(State().parts[KeyPart::ShaderMaterial], ReplacedId(CurrentId(KeyPart::ShaderMaterial, material)))
{
}

std::uint64_t RenderQueue::MaterialScope::ReplacedId(std::uint64_t id)
{
    // Walks from the innermost replacement outwards and stops at the first match. With 4 to 9
    // inside and any to 7 outside, id 4 gives 9 and id 5 gives 7; the result is not looked up
    // again. A match whose replacement id is 0 keeps the original id and still ends the search.
    for (const MaterialReplacement* entry = State().replacements; entry != nullptr; entry = entry->m_outer)
    {
        if (entry->m_sourceId == 0 || entry->m_sourceId == id)
            return entry->m_replacementId != 0 ? entry->m_replacementId : id;
    }
    return id;
}

RenderQueue::MaterialReplacement::MaterialReplacement(const ShaderMaterial* source, const ShaderMaterial* replacement)
    : m_sourceId(CurrentId(KeyPart::ShaderMaterial, source)),
      m_replacementId(CurrentId(KeyPart::ShaderMaterial, replacement)), m_outer(GetState().replacements)
{
    // The chain links the scope objects themselves, so each must stay alive until it unlinks
    // itself.
    GetState().replacements = this;
}

RenderQueue::MaterialReplacement::MaterialReplacement(const ShaderMaterial* replacement)
    : m_sourceId(0), m_replacementId(CurrentId(KeyPart::ShaderMaterial, replacement)),
      m_outer(GetState().replacements)
{
    GetState().replacements = this;
}

RenderQueue::MaterialReplacement::~MaterialReplacement()
{
    GetState().replacements = m_outer;
}

// This flag, like the priority and the pass mask below, is no key part, so changing it does not
// mark the queue dirty.
RenderQueue::MvpScope::MvpScope() : m_saved(GetState().mvp)
{
    GetState().mvp = true;
}

RenderQueue::MvpScope::~MvpScope()
{
    GetState().mvp = m_saved;
}

RenderQueue::PriorityScope::PriorityScope(std::int32_t priority) : m_saved(GetState().priority)
{
    GetState().priority = priority;
}

RenderQueue::PriorityScope::~PriorityScope()
{
    GetState().priority = m_saved;
}

RenderQueue::PassMaskScope::PassMaskScope(std::uint32_t mask) : m_saved(GetState().passMask)
{
    GetState().passMask = mask;
}

RenderQueue::PassMaskScope::~PassMaskScope()
{
    GetState().passMask = m_saved;
}
