#pragma once

#include "scene/queue/RenderQueue.h"

// The scopes through which scene code sets the current parts of the sort key. Each saves the value it
// replaces and writes it back when it ends; a change of a key part, either way, marks the current
// queue's key for recomputation. Ids come from the current queue (none without one).
//
//   RenderQueue::CurrentScope current(&queue);
//   RenderQueue::RenderTargetScope target(sceneTarget, true);
//   RenderQueue::StatesGroupScope group(RenderStatesGroups::GetHandle(RenderStatesGroups::Default));
//   RenderQueue::AddKeyedItem(&shaft);

// Saves one value of the process-wide current state, sets it and writes it back at its end, marking
// the current queue's key dirty whenever that changes the value.
class RenderQueue::ValueScope : public NonCopyable
{
protected:
    ValueScope(std::uint64_t& value, std::uint64_t replacement);
    ~ValueScope() override;

    bool Changed() const { return m_value != m_saved; }
    static Current& State() { return GetState(); }

private:
    std::uint64_t& m_value;
    std::uint64_t m_saved;
};

class RenderQueue::CurrentScope : public NonCopyable
{
public:
    explicit CurrentScope(RenderQueue* queue);
    ~CurrentScope() override;

private:
    RenderQueue* m_saved;
};

class RenderQueue::ViewPortScope : public ValueScope
{
public:
    explicit ViewPortScope(const ViewPort* viewPort);
};

// With clear set and the target changing, the target is cleared when its first item is drawn: colour,
// depth and stencil when it has a depth buffer (the back buffer, a null target, always has one), else
// colour only.
class RenderQueue::RenderTargetScope : public ValueScope
{
public:
    RenderTargetScope(RenderTarget* target, bool clear);
};

// The back buffer as the target, cleared whole when its first item is drawn if the target changed.
class RenderQueue::BackBufferScope : public ValueScope
{
public:
    BackBufferScope();
};

// The forced group when one is set, else this group.
class RenderQueue::StatesGroupScope : public ValueScope
{
public:
    explicit StatesGroupScope(const RenderStatesGroup* group);
};

class RenderQueue::ForcedStatesGroupScope : public ValueScope
{
public:
    explicit ForcedStatesGroupScope(const RenderStatesGroup* group);
};

// The forced shader when one is set, else this shader.
class RenderQueue::ShaderScope : public ValueScope
{
public:
    explicit ShaderScope(const Shader* shader);
};

class RenderQueue::ForcedShaderScope : public ValueScope
{
public:
    explicit ForcedShaderScope(const Shader* shader);
};

// This material, or the replacement of the innermost MaterialReplacement that replaces any material or
// this one.
class RenderQueue::MaterialScope : public ValueScope
{
public:
    explicit MaterialScope(const ShaderMaterial* material);

private:
    static std::uint64_t ReplacedId(std::uint64_t id);
};

// Material scopes opened inside use the replacement instead of the source (of any material without a
// source).
class RenderQueue::MaterialReplacement : public NonCopyable
{
public:
    MaterialReplacement(const ShaderMaterial* source, const ShaderMaterial* replacement);
    explicit MaterialReplacement(const ShaderMaterial* replacement);
    ~MaterialReplacement() override;

private:
    friend class MaterialScope;

    std::uint64_t m_sourceId;
    std::uint64_t m_replacementId;
    MaterialReplacement* m_outer;
};

// Mesh items queued inside carry their own view and projection.
class RenderQueue::MvpScope : public NonCopyable
{
public:
    MvpScope();
    ~MvpScope() override;

private:
    bool m_saved;
};

// The priority the drawing inside is queued at, as the scene passes name it (the states draw their scene
// at priority 3). The sort key has no priority part (its kinds are the material, shader, states group,
// render target and viewport), so no item is ordered by it: items are ordered by their parts' ids alone,
// in the layout's order, and where states groups must come in a chosen order the queue's parameters hand
// out their ids in that order (RenderQueueParameters).
class RenderQueue::PriorityScope : public NonCopyable
{
public:
    explicit PriorityScope(std::int32_t priority);
    ~PriorityScope() override;

private:
    std::int32_t m_saved;
};

// Items queued inside are drawn in the passes of the mask (KeyRenderable::PASS_MAIN, PASS_DEPTH).
class RenderQueue::PassMaskScope : public NonCopyable
{
public:
    explicit PassMaskScope(std::uint32_t mask);
    ~PassMaskScope() override;

private:
    std::uint32_t m_saved;
};
