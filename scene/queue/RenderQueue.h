#pragma once

#include "foundation/core/CriticalSection.h"
#include "foundation/core/NonCopyable.h"
#include "scene/queue/KeyPartIds.h"
#include "scene/queue/QueuedItem.h"
#include "scene/queue/SortKeyLayout.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class KeyRenderable;
class ManualLink;
class RenderItemPools;
class RenderStatesGroup;
class RenderTarget;
class Shader;
class ShaderMaterial;
class TextureSampler;
class Vector2;
class Vector3;
class VertexDeclaration;
class ViewPort;
namespace ModelUtil
{
struct BasicDrawCall;
}

// The draw requests of one frame as small items stamped with 64-bit sort keys, drawn later in key order
// with GPU state changed only where the key says a part differs from the previous item's.
//
// Scene code never talks to the device while it builds a scene: it opens scopes (RenderQueueScopes.h)
// naming the current viewport, render target, render-states group, shader and material, and queues
// items inside them. The scopes turn those objects into per-queue ids (handed out in order of first use)
// and the ids into the key through the queue's layout. Execute sorts the items, runs an optional depth
// pre-pass into a depth target and then the main pass. Items stay queued until ReleaseItems, so one
// filling can be executed once per camera view.
//
// Queuing and execution run on the thread that holds the queue's lock (re-entrant); the scopes and the
// current parts are process-wide and belong to that thread. Items are taken from fixed pools and the id
// tables and key cache never grow: an item that does not fit is dropped, a full key cache only costs
// recomputing keys, and an object whose id would not fit its table or its part of the key gets no id (its
// items are dropped), so that no two objects ever share a key part and nothing is written past a table.
// A drop is no problem with the game's data but a scene built past the capacities its code was sized
// for, so the queue writes no message: keeping within them is its callers' duty. The queue never owns what its items point to: whoever queues an object keeps it alive until the
// queue's next release.
//
//   queue.GetLock().Lock();
//   queue.ReleaseItems();
//   {
//       RenderQueue::CurrentScope current(&queue);
//       RenderQueue::RenderTargetScope target(sceneTarget, true);
//       props.Render();
//   }
//   queue.GetLock().Unlock();
//   queue.Execute(depthTarget);   // once per camera view
class RenderQueue : public NonCopyable
{
public:
    // The kinds of object its items are keyed by.
    using KeyPart = ::KeyPart;

    class CurrentScope;
    class ViewPortScope;
    class RenderTargetScope;
    class BackBufferScope;
    class StatesGroupScope;
    class ForcedStatesGroupScope;
    class ShaderScope;
    class ForcedShaderScope;
    class MaterialScope;
    class MaterialReplacement;
    class MvpScope;
    class PassMaskScope;
    class PriorityScope;

    // Id-table capacities per kind of key part.
    static constexpr unsigned short MATERIAL_CAPACITY = 512;
    static constexpr unsigned short SHADER_CAPACITY = 64;
    static constexpr unsigned short STATES_GROUP_CAPACITY = 32;
    static constexpr unsigned short RENDER_TARGET_CAPACITY = 16;
    static constexpr unsigned short VIEWPORT_CAPACITY = 16;
    // Different combinations of current parts whose key is remembered.
    static constexpr unsigned short KEY_CACHE_CAPACITY = 4096;
    // Id 1 of the viewport part: the back buffer's own viewport, never registered.
    static constexpr std::uint64_t DEFAULT_VIEWPORT_ID = 1;

    // The Direct3D clear bits, and what a clear without a request of its own uses.
    static constexpr std::uint32_t CLEAR_TARGET = 1;
    static constexpr std::uint32_t CLEAR_DEPTH = 2;
    static constexpr std::uint32_t CLEAR_STENCIL = 4;
    static constexpr std::uint32_t CLEAR_ALL = CLEAR_TARGET | CLEAR_DEPTH | CLEAR_STENCIL;
    // Opaque black, RGBA with red in the top byte.
    static constexpr std::uint32_t DEFAULT_CLEAR_COLOUR = 0x000000FFu;
    static constexpr float DEFAULT_CLEAR_DEPTH = 1.0f;

    // Builds empty tables, pools and clear slots, takes the shader "DepthPassShader" from the published
    // ShaderManager (the engine makes it before any queue) and joins the registry of queues.
    RenderQueue();
    ~RenderQueue() override;

    // Reset on every registered queue in turn, each under its own lock (after a scene changed its
    // resources). The stage, the audience and the menus call it as the queues' per-frame step (UpdateAll).
    static void ResetAll();
    // Takes every item that points to the link out of every registered queue (a link being destroyed).
    static void DetachLinkEverywhere(const ManualLink* link);
    static RenderQueue* GetCurrent();
    // The group being applied while a queue executes; null outside execution.
    static RenderStatesGroup* GetCurrentStatesGroup();
    // The priority the innermost PriorityScope set (0 outside any).
    static std::int32_t GetCurrentPriority();

    // Key layout: owners take the lock, ClearKeys, then add one record per kind. Adding a record starts
    // that kind's ids afresh (its objects are forgotten) and forgets the cached keys.
    void SetKeyLayout(std::uint32_t kind, std::uint64_t width, std::uint64_t order);
    void ClearKeys();
    const SortKeyLayout& GetKeyLayout() const { return m_layout; }

    // The id of the object, registering it on first use; KeyPartIds::REFUSED when it cannot get one.
    // A proxy shader and its target share the target's id. The null render target is the back buffer.
    std::uint64_t GetViewPortId(const ViewPort* viewPort);
    std::uint64_t GetMaterialId(const ShaderMaterial* material);
    std::uint64_t GetShaderId(const Shader* shader);
    std::uint64_t GetStatesGroupId(const RenderStatesGroup* group);
    std::uint64_t GetRenderTargetId(const RenderTarget* target);
    std::uint64_t GetBackBufferId() { return GetRenderTargetId(nullptr); }

    // Queuing on the current queue (null, and nothing queued, without one). The caller holds its lock.
    // Brings the current key up to date with the current parts.
    static void FlushKey();
    // A new item of the type stamped with the current key (not flushed first) and pass mask, carrying the
    // tops of the matrix stacks its type draws with; null when its pool is exhausted or the current parts
    // could not all get an id.
    static KeyRenderable* AddItem(std::uint32_t typeCode);
    // Flushes and queues the link's item (with the queuing time's view and projection for an Mvp link).
    static KeyRenderable* AddKeyedItem(ManualLink* link);
    // A textured quad; the texture coordinates (0,0), (1,0), (0,1), (1,1) go to the corners in order.
    static KeyRenderable* AddQuad(const Vector3 corners[4], TextureSampler* texture, VertexDeclaration* declaration);
    static KeyRenderable* AddQuadUv(const Vector3 corners[4], const Vector2 uvs[4], TextureSampler* texture,
                                    VertexDeclaration* declaration);
    // A mesh part keyed with its own shader, material and the material's states group, whatever the
    // current parts are; they are the caller's again afterwards.
    static KeyRenderable* AddMesh(const ModelUtil::BasicDrawCall& call);
    // Flushes, stamps and queues an item the caller made. It stays the caller's: a release only forgets it,
    // since its memory is not from the queue's pools and destroying it would free what the caller owns.
    static bool AddPreparedItem(KeyRenderable* item);
    // Asks for a clear of the current render target when its first item is drawn.
    static void QueueClear(std::uint32_t flags, std::uint32_t colour, float depth, std::uint8_t stencil);

    // Asks for a clear of render target id 1 to RENDER_TARGET_CAPACITY when its first item is drawn.
    void SetClear(std::uint64_t targetId, std::uint32_t flags, std::uint32_t colour, float depth, std::uint8_t stencil);

    // Gives every item back to its pool and puts the shader, material and states-group parts (forced ones
    // too) to none and the pass mask to the main pass; the viewport and render-target parts stay.
    void ReleaseItems();
    // Forgets every id and cached key, then ReleaseItems. The layout stays.
    void Reset();
    // Sorts and draws the items under the lock; a depth target adds the depth pre-pass. The items stay.
    void Execute(RenderTarget* depthTarget);

    // Taken under the render device's lock where both are held, never the other way round; the material
    // registry's lock comes after it (the order of all of them: render/device/DeviceLock.h).
    CriticalSection& GetLock() { return m_lock; }
    std::uint64_t GetCurrentKey() const { return m_currentKey; }
    std::size_t GetItemCount() const { return m_items.size(); }
    // The queued items in queuing order, or in key order after Execute.
    std::span<const QueuedItem> GetItems() const { return m_items; }
    // The number of keys computed since construction; the rest came from the key cache.
    std::uint64_t GetKeyComputations() const { return m_keyComputations; }

private:
    struct ClearSlot
    {
        bool pending = false;
        std::uint32_t flags = CLEAR_ALL;
        std::uint32_t colour = DEFAULT_CLEAR_COLOUR;
        float depth = DEFAULT_CLEAR_DEPTH;
        std::uint8_t stencil = 0;
    };

    // The process-wide state the scopes change and every queue reads.
    struct Current
    {
        RenderQueue* queue = nullptr;
        // Indexed by the canonical kind; the viewport part starts at the default viewport.
        std::uint64_t parts[KeyPart::KIND_COUNT] = {0, 0, 0, 0, 0, 0, 0, DEFAULT_VIEWPORT_ID};
        std::uint64_t forcedShader = 0;
        std::uint64_t forcedStatesGroup = 0;
        bool mvp = false;
        std::uint32_t passMask = 1;
        std::int32_t priority = 0;
        // The innermost MaterialReplacement; each links to the one it was opened in.
        MaterialReplacement* replacements = nullptr;
        RenderStatesGroup* executingGroup = nullptr;
    };


    class Pass;
    class ValueScope;

    static Current& GetState();
    // The id of the object in the kind's tables of the current queue; 0 without a current queue.
    static std::uint64_t CurrentId(std::uint32_t kind, const void* object);
    // The proxy's target for a proxy shader: the two share an id.
    static const Shader* ShaderOrTarget(const Shader* shader);
    // The id of the object in the kind's tables, limited by what the kind's part of the key can hold.
    std::uint64_t GetId(std::uint32_t kind, const void* object);
    KeyPartIds& IdsOf(std::uint32_t kind);
    // Looks an id up in the kind's reverse table; false for an id never handed out.
    bool FindObject(std::uint32_t kind, std::uint64_t id, const void*& object) const;
    void UpdateIdLimits();
    void MarkDirty() { m_keyDirty = true; }
    void FlushOwnKey();
    std::uint64_t ComputeKey();
    KeyRenderable* AddOwnItem(std::uint32_t typeCode);
    // False when the current key has no ids or the item list is full.
    bool HasRoom() const;
    void Append(KeyRenderable* item);
    // Gives every item back to its pool (or forgets it when it is the caller's).
    void ReturnItems();
    void DetachLink(const ManualLink* link);
    void SortItems();
    void RunDepthPrePass(RenderTarget& depthTarget);
    void RunMainPass();
    // The back buffer's viewport, fetched from the device on the queue's first execution and kept: the
    // program makes its device and context once, and the context's viewport never changes after that.
    const ViewPort& DefaultViewPort();

    std::unique_ptr<RenderItemPools> m_pools;
    // The layout records with each kind's shift and mask beside them: one place derives both from the
    // records (one way of doing each thing), so that a layout applied never leaves stale shifts that would
    // put a part's id into another part's bits.
    SortKeyLayout m_layout;
    // Each kind's id counter with its two tables, indexed by the canonical kind; only 0, 2, 4, 6 and 7
    // are used.
    std::unique_ptr<KeyPartIds> m_ids[KeyPart::KIND_COUNT];
    ClearSlot m_clearSlots[RENDER_TARGET_CAPACITY];
    std::vector<QueuedItem> m_items;
    std::uint64_t m_currentKey = 0;
    bool m_keyDirty = true;
    bool m_needsSort = true;
    std::unique_ptr<HashTable<std::uint64_t, std::uint64_t, PassThrough64CalcHash>> m_keyCache;
    std::unique_ptr<ViewPort> m_defaultViewPort;
    Shader* m_depthPassShader = nullptr;
    CriticalSection m_lock;

    // What keeps the fixed tables from being overrun: the largest id each kind's part of the key can
    // hold, and whether a current part was refused an id (items are dropped until the parts change).
    std::uint64_t m_idLimit[KeyPart::KIND_COUNT] = {};
    bool m_keyRefused = false;
    // Room for sorting every item the pools can hold, so that sorting allocates nothing.
    std::vector<QueuedItem> m_sortScratch;
    std::uint64_t m_keyComputations = 0;
};
