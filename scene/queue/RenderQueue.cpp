#include "scene/queue/RenderQueue.h"

#include "foundation/text/String.h"
#include "render/device/DeviceLock.h"
#include "render/device/ViewPort.h"
#include "render/device/RenderTarget.h"
#include "render/shaders/BasicDrawCall.h"
#include "render/shaders/MatrixStack.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderManager.h"
#include "render/shaders/ShaderMaterial.h"
#include "scene/queue/RenderItemPools.h"
#include "scene/queue/RenderQueueScopes.h"
#include "scene/renderables/ManualLink.h"

#include <algorithm>
#include <mutex>
#include <set>

namespace
{
constexpr std::uint64_t kNoIdLimit = KeyPartIds::REFUSED - 1;
constexpr std::uint32_t kIdKinds[] = {KeyPart::ShaderMaterial, KeyPart::Shader, KeyPart::StatesGroup,
                                      KeyPart::RenderTarget, KeyPart::ViewPort};
// The lanes of the composite of current parts: every id fits into 10 bits, as no table holds more
// than 512 objects.
constexpr unsigned kCompositeLaneBits = 10;

// The registry of queues, in pointer order. Unlike the queuing itself, the list is met on two threads,
// hence its lock: a game state's Load runs on the state stack's "Loader" thread and makes its queue
// there (the end screen's) and switches the stage, which resets every queue (Stage::SwitchTo), while
// the main thread goes on with its frames, resetting every queue from the menus and destroying queues
// and manual links (which search every queue). Unlocked, an insertion on one thread could change the
// set under the other's walk of it.
struct Registry
{
    std::mutex lock;
    std::set<RenderQueue*> queues;
};

Registry& GetRegistry()
{
    static Registry registry;
    return registry;
}

const Vector2 kQuadUvs[4] = {Vector2(0.0f, 0.0f), Vector2(1.0f, 0.0f), Vector2(0.0f, 1.0f), Vector2(1.0f, 1.0f)};

// A new item carries the matrices of queuing time that its type draws with: a mesh its world, the Mvp
// items their view and projection as well, a quad all three.
void CopyStackTops(KeyRenderable& item)
{
    switch (item.GetTypeCode())
    {
    case KeyRenderable::TYPE_DEFAULT:
        static_cast<DefaultRenderable&>(item).CopyStackTops();
        break;
    case KeyRenderable::TYPE_DEFAULT_MVP:
        static_cast<DefaultRenderableMvp&>(item).CopyStackTops();
        break;
    case KeyRenderable::TYPE_QUAD:
        static_cast<QuadRenderable&>(item).CopyStackTops();
        break;
    case KeyRenderable::TYPE_MANUAL_MVP:
        static_cast<ManualRenderableMvp&>(item).CopyStackTops();
        break;
    default:
        break;
    }
}
} // namespace

RenderQueue::RenderQueue()
    : m_pools(std::make_unique<RenderItemPools>()),
      m_keyCache(std::make_unique<HashTable<std::uint64_t, std::uint64_t, PassThrough64CalcHash>>(KEY_CACHE_CAPACITY))
{
    m_ids[KeyPart::ShaderMaterial] = std::make_unique<KeyPartIds>(MATERIAL_CAPACITY, 0);
    m_ids[KeyPart::Shader] = std::make_unique<KeyPartIds>(SHADER_CAPACITY, 0);
    m_ids[KeyPart::StatesGroup] = std::make_unique<KeyPartIds>(STATES_GROUP_CAPACITY, 0);
    m_ids[KeyPart::RenderTarget] = std::make_unique<KeyPartIds>(RENDER_TARGET_CAPACITY, 0);
    m_ids[KeyPart::ViewPort] = std::make_unique<KeyPartIds>(VIEWPORT_CAPACITY, DEFAULT_VIEWPORT_ID);
    m_keyCache->InitEntries();
    m_items.reserve(RenderItemPools::TOTAL_CAPACITY);
    m_sortScratch.resize(RenderItemPools::TOTAL_CAPACITY);
    UpdateIdLimits();
    {
        DeviceLock lock;
        m_depthPassShader = ShaderManager::GetInstance()->GetShader("DepthPassShader");
    }
    Registry& registry = GetRegistry();
    const std::lock_guard<std::mutex> guard(registry.lock);
    registry.queues.insert(this);
}

RenderQueue::~RenderQueue()
{
    {
        Registry& registry = GetRegistry();
        const std::lock_guard<std::mutex> guard(registry.lock);
        registry.queues.erase(this);
    }
    // A destroyed queue must not stay current: the next scope or AddItem of any owner would write
    // into freed memory through it.
    if (GetState().queue == this)
        GetState().queue = nullptr;
    // The items still queued are handed back so that their destructors run: a manual item counts itself
    // on its link, and a link whose count stays up would, when destroyed, report a fault that is none and
    // search the queues for items that went with this one.
    ReturnItems();
    if (m_depthPassShader != nullptr)
        m_depthPassShader->Release();
}

RenderQueue::Current& RenderQueue::GetState()
{
    static Current current;
    return current;
}

void RenderQueue::ResetAll()
{
    Registry& registry = GetRegistry();
    const std::lock_guard<std::mutex> guard(registry.lock);
    for (RenderQueue* queue : registry.queues)
    {
        queue->m_lock.Lock();
        queue->Reset();
        queue->m_lock.Unlock();
    }
}

void RenderQueue::DetachLinkEverywhere(const ManualLink* link)
{
    Registry& registry = GetRegistry();
    const std::lock_guard<std::mutex> guard(registry.lock);
    for (RenderQueue* queue : registry.queues)
    {
        queue->m_lock.Lock();
        queue->DetachLink(link);
        queue->m_lock.Unlock();
    }
}

void RenderQueue::DetachLink(const ManualLink* link)
{
    for (const QueuedItem& queued : m_items)
    {
        auto* manual = dynamic_cast<ManualRenderable*>(queued.item);
        if (manual != nullptr && manual->GetLink() == link)
            manual->SetLink(nullptr);
    }
}

RenderQueue* RenderQueue::GetCurrent()
{
    return GetState().queue;
}

RenderStatesGroup* RenderQueue::GetCurrentStatesGroup()
{
    return GetState().executingGroup;
}

std::int32_t RenderQueue::GetCurrentPriority()
{
    return GetState().priority;
}

void RenderQueue::SetKeyLayout(std::uint32_t kind, std::uint64_t width, std::uint64_t order)
{
    if (!m_layout.Add(kind, width, order))
        return;
    // The cached keys were composed with the old layout, and a restarted id counter beside the old
    // table entries would hand one id out twice: the cache and the kind's ids start afresh.
    m_keyCache->Clear();
    IdsOf(KeyPart::Canonical(kind)).Reset();
    if (KeyPart::Canonical(kind) == KeyPart::ViewPort)
        GetState().parts[KeyPart::ViewPort] = DEFAULT_VIEWPORT_ID;
    UpdateIdLimits();
    MarkDirty();
}

void RenderQueue::ClearKeys()
{
    m_keyCache->Clear();
    m_layout.Clear();
    UpdateIdLimits();
    MarkDirty();
}

void RenderQueue::UpdateIdLimits()
{
    for (std::uint32_t kind : kIdKinds)
        m_idLimit[kind] = kNoIdLimit;
    for (const SortKeyLayout::Record& record : m_layout.GetRecords())
    {
        std::uint64_t& limit = m_idLimit[KeyPart::Canonical(record.kind)];
        limit = std::min(limit, record.mask);
    }
}

KeyPartIds& RenderQueue::IdsOf(std::uint32_t kind)
{
    return *m_ids[kind];
}

std::uint64_t RenderQueue::GetId(std::uint32_t kind, const void* object)
{
    return IdsOf(kind).GetId(object, m_idLimit[kind]);
}

bool RenderQueue::FindObject(std::uint32_t kind, std::uint64_t id, const void*& object) const
{
    return m_ids[kind]->Find(id, object);
}

std::uint64_t RenderQueue::GetViewPortId(const ViewPort* viewPort)
{
    return GetId(KeyPart::ViewPort, viewPort);
}

std::uint64_t RenderQueue::GetMaterialId(const ShaderMaterial* material)
{
    return GetId(KeyPart::ShaderMaterial, material);
}

std::uint64_t RenderQueue::GetShaderId(const Shader* shader)
{
    return GetId(KeyPart::Shader, ShaderOrTarget(shader));
}

const Shader* RenderQueue::ShaderOrTarget(const Shader* shader)
{
    const Shader* target = shader != nullptr ? shader->GetTarget() : nullptr;
    return target != nullptr ? target : shader;
}

std::uint64_t RenderQueue::CurrentId(std::uint32_t kind, const void* object)
{
    RenderQueue* queue = GetState().queue;
    return queue != nullptr ? queue->GetId(kind, object) : 0;
}

std::uint64_t RenderQueue::GetStatesGroupId(const RenderStatesGroup* group)
{
    return GetId(KeyPart::StatesGroup, group);
}

std::uint64_t RenderQueue::GetRenderTargetId(const RenderTarget* target)
{
    return GetId(KeyPart::RenderTarget, target);
}

void RenderQueue::FlushKey()
{
    if (RenderQueue* queue = GetState().queue)
        queue->FlushOwnKey();
}

void RenderQueue::FlushOwnKey()
{
    if (!m_keyDirty)
        return;
    m_keyDirty = false;
    const std::uint64_t* parts = GetState().parts;
    m_keyRefused = false;
    for (std::uint32_t kind : kIdKinds)
        m_keyRefused = m_keyRefused || parts[kind] == KeyPartIds::REFUSED;
    if (m_keyRefused)
        return;
    const std::uint64_t composite = parts[KeyPart::ViewPort] << (4 * kCompositeLaneBits) |
                                    parts[KeyPart::StatesGroup] << (3 * kCompositeLaneBits) |
                                    parts[KeyPart::Shader] << (2 * kCompositeLaneBits) |
                                    parts[KeyPart::ShaderMaterial] << kCompositeLaneBits | parts[KeyPart::RenderTarget];
    const auto cached = m_keyCache->Find(composite);
    if (cached != m_keyCache->end())
    {
        m_currentKey = cached->value;
        return;
    }
    m_currentKey = ComputeKey();
    if (m_keyCache->GetCount() < m_keyCache->GetCapacity())
        m_keyCache->Insert(composite, m_currentKey);
}

std::uint64_t RenderQueue::ComputeKey()
{
    ++m_keyComputations;
    return m_layout.Compose(GetState().parts);
}

// Queuing outside any queue's scope (a scene drawn with no queue current) has nowhere to put the item:
// callers get none instead of a write through null.
KeyRenderable* RenderQueue::AddItem(std::uint32_t typeCode)
{
    RenderQueue* queue = GetState().queue;
    return queue != nullptr ? queue->AddOwnItem(typeCode) : nullptr;
}

KeyRenderable* RenderQueue::AddOwnItem(std::uint32_t typeCode)
{
    if (!HasRoom())
        return nullptr;
    KeyRenderable* item = m_pools->Take(typeCode);
    // A type code of no pool, or a pool whose memory ran out, gives no item to initialise.
    if (item == nullptr)
        return nullptr;
    CopyStackTops(*item);
    Append(item);
    return item;
}

bool RenderQueue::HasRoom() const
{
    return !m_keyRefused && m_items.size() < RenderItemPools::TOTAL_CAPACITY;
}

void RenderQueue::Append(KeyRenderable* item)
{
    item->SetKey(m_currentKey);
    item->SetPassMask(GetState().passMask);
    m_items.push_back(QueuedItem{m_currentKey, item});
    m_needsSort = true;
}

KeyRenderable* RenderQueue::AddKeyedItem(ManualLink* link)
{
    FlushKey();
    auto* item = static_cast<ManualRenderable*>(
        AddItem(link->IsMvp() ? KeyRenderable::TYPE_MANUAL_MVP : KeyRenderable::TYPE_MANUAL));
    if (item != nullptr)
        item->SetLink(link);
    return item;
}

KeyRenderable* RenderQueue::AddQuad(const Vector3 corners[4], TextureSampler* texture, VertexDeclaration* declaration)
{
    return AddQuadUv(corners, kQuadUvs, texture, declaration);
}

KeyRenderable* RenderQueue::AddQuadUv(const Vector3 corners[4], const Vector2 uvs[4], TextureSampler* texture,
                                      VertexDeclaration* declaration)
{
    FlushKey();
    auto* item = static_cast<QuadRenderable*>(AddItem(KeyRenderable::TYPE_QUAD));
    if (item != nullptr)
        item->Set(corners, uvs, texture, declaration);
    return item;
}

KeyRenderable* RenderQueue::AddMesh(const ModelUtil::BasicDrawCall& call)
{
    {
        const ShaderScope shader(call.shader);
        const MaterialScope material(call.material);
        const StatesGroupScope group(call.material->GetRenderStatesGroup());
        FlushKey();
    }
    auto* item = static_cast<DefaultRenderable*>(
        AddItem(GetState().mvp ? KeyRenderable::TYPE_DEFAULT_MVP : KeyRenderable::TYPE_DEFAULT));
    if (item == nullptr)
        return nullptr;
    item->SetGeometry(&call.geometry);
    // A draw call's transform pointer starts out null and only the mesh instance fills it in; a call built
    // by hand without one would be read through null and take the frame down. Identity instead puts the
    // mesh where any other item queued here goes: at the top of the world stack, or at its local matrix.
    const Matrix4& transform = call.worldTransform != nullptr ? *call.worldTransform : Matrix4::Identity;
    item->SetWorld(call.hasLocalMatrix ? transform * call.localMatrix : MatrixStack::GetInstance()->GetWorld() * transform);
    return item;
}

bool RenderQueue::AddPreparedItem(KeyRenderable* item)
{
    RenderQueue* queue = GetState().queue;
    if (queue == nullptr)
        return false;
    queue->FlushOwnKey();
    if (!queue->HasRoom())
        return false;
    queue->Append(item);
    return true;
}

void RenderQueue::QueueClear(std::uint32_t flags, std::uint32_t colour, float depth, std::uint8_t stencil)
{
    if (RenderQueue* queue = GetState().queue)
        queue->SetClear(GetState().parts[KeyPart::RenderTarget], flags, colour, depth, stencil);
}

void RenderQueue::SetClear(std::uint64_t targetId, std::uint32_t flags, std::uint32_t colour, float depth,
                           std::uint8_t stencil)
{
    // The slots hold ids 1 to RENDER_TARGET_CAPACITY at index id - 1: id 0 (no target scope open) would
    // write before the array's start and a larger id (a refused target) past its end, so both ask for
    // nothing.
    if (targetId == 0 || targetId > RENDER_TARGET_CAPACITY)
        return;
    m_clearSlots[targetId - 1] = ClearSlot{true, flags, colour, depth, stencil};
}

void RenderQueue::ReturnItems()
{
    for (const QueuedItem& queued : m_items)
        m_pools->Give(queued.item);
    m_items.clear();
}

void RenderQueue::ReleaseItems()
{
    ReturnItems();
    Current& current = GetState();
    current.parts[KeyPart::Shader] = 0;
    current.parts[KeyPart::ShaderMaterial] = 0;
    current.parts[KeyPart::StatesGroup] = 0;
    current.forcedShader = 0;
    current.forcedStatesGroup = 0;
    current.passMask = KeyRenderable::PASS_MAIN;
    m_keyDirty = true;
    // The owner releases its queue before it makes it current: the current queue is then another one, or
    // none at all, so the key brought up to date is this queue's own.
    FlushOwnKey();
}

void RenderQueue::Reset()
{
    m_keyCache->Clear();
    for (std::uint32_t kind : kIdKinds)
        IdsOf(kind).Reset();
    ReleaseItems();
}
