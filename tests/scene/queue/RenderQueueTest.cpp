/*
 * Runs a render queue from end to end: scopes set the current parts of the sort key, items are
 * stamped with a key as they are added, and Execute draws them in key order while the fixture
 * records the draws and device calls. The adding functions and the part scopes name no queue, so a
 * test opens a CurrentScope before it uses them. Ids are handed out per kind on first use, and a
 * mere query counts as use, so the order of the queries is part of what a test expects. Other
 * tests take pools, id ranges and locks to their limits.
 */
#include "foundation/memory/HeapCallbacks.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"
#include "render/device/VertexDeclaration.h"
#include "render/shaders/BasicDrawCall.h"
#include "scene/queue/RenderItemPools.h"
#include "tests/scene/queue/RenderQueueFixture.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>

#include <thread>

using ::testing::ElementsAre;

namespace
{
// A heap that counts the requests made under its hint and serves them from DEFAULT.
// Registered while it lives.
struct CountingHeap
{
    static constexpr int ID = 12;
    // Shared by all instances and not cleared by the constructor; the test sets it to 0 before it
    // counts.
    static inline int requests = 0;

    CountingHeap()
    {
        Memory::RegisterHeapCallbacks(ID, HeapCallbacks{&Allocate, nullptr, nullptr, nullptr, nullptr, nullptr});
    }
    ~CountingHeap() { Memory::UnregisterHeap(ID); }
    // A copy's destructor would unregister the heap id while the original still counts under it.
    CountingHeap(const CountingHeap&) = delete;
    CountingHeap& operator=(const CountingHeap&) = delete;

    static void* Allocate(std::size_t size, std::size_t alignment)
    {
        ++requests;
        // Names the default heap outright instead of leaving the choice to the hint in force,
        // which would lead back to this callback.
        return Memory::AllocateFromHeap(size, alignment, Memory::DefaultHeapId, false, 0);
    }
};

class RenderQueueTest : public RenderQueueFixture
{
protected:
    RenderQueueTest() { ApplyLayout(false); }

    // The part of the kind in the key of the minigame layout.
    std::uint64_t PartOf(std::uint64_t key, std::uint32_t kind) const { return m_queue->GetKeyLayout().Decode(key, kind); }

    // The key of the current parts after a flush.
    std::uint64_t FlushedKey() const
    {
        // FlushKey works on the current queue, while the key is read from m_queue. The two belong
        // together only while a CurrentScope for m_queue is open.
        RenderQueue::FlushKey();
        return m_queue->GetCurrentKey();
    }
};

TEST_F(RenderQueueTest, IdsCountUpPerKindInOrderOfFirstUse)
{
    const ViewPort first(0, 0, 10, 10);
    const ViewPort second(0, 0, 20, 20);
    ProxyShader* proxy = new ProxyShader();
    // The extra reference goes with the shader to the proxy, which is released at the end of the
    // test while the fixture's pointer stays in use.
    m_textureShader->AddReference();
    proxy->SetTarget(m_textureShader);
    ShaderMaterial* material = NewMaterial("material");

    // The rows are evaluated from top to bottom and each first query hands out an id, so moving a
    // row changes the expected numbers. A null target shares the back buffer's id, and a proxy
    // shader counts as its target, hence the 1 in both rows.
    const struct
    {
        const char* what;
        std::uint64_t id;
        std::uint64_t expected;
    } cases[] = {
        {"first viewport (1 is the default viewport)", m_queue->GetViewPortId(&first), 2},
        {"second viewport", m_queue->GetViewPortId(&second), 3},
        {"first viewport again", m_queue->GetViewPortId(&first), 2},
        {"target", m_queue->GetRenderTargetId(&Target(1)), 1},
        {"back buffer", m_queue->GetBackBufferId(), 2},
        {"null target", m_queue->GetRenderTargetId(nullptr), 2},
        {"proxy shader", m_queue->GetShaderId(proxy), 1},
        {"its target", m_queue->GetShaderId(m_textureShader), 1},
        {"another shader", m_queue->GetShaderId(m_colorShader), 2},
        {"material", m_queue->GetMaterialId(material), 1},
        {"group", m_queue->GetStatesGroupId(Group(RenderStatesGroups::ShadowGroup)), 1},
    };
    for (const auto& test : cases)
        EXPECT_EQ(test.id, test.expected) << test.what;
    proxy->Release();
}

TEST_F(RenderQueueTest, TheKeyPacksThePartsByTheLayoutAndIsComputedOncePerCombination)
{
    const RenderQueue::CurrentScope current(m_queue.get());
    const RenderQueue::RenderTargetScope target(&Target(0), false);
    const RenderQueue::StatesGroupScope group(Group(RenderStatesGroups::Default));
    const RenderQueue::ShaderScope shader(m_colorShader);
    // Of the three flushes that follow, the first two meet new combinations, with and without the
    // material. The third repeats the first, so the count rises by 2.
    const std::uint64_t computations = m_queue->GetKeyComputations();
    {
        const RenderQueue::MaterialScope material(NewMaterial("first"));
        EXPECT_EQ(FlushedKey(), 0x0101010101ull) << "target, viewport, group, shader, material; 8 bits each";
    }
    EXPECT_EQ(FlushedKey(), 0x0101010100ull);
    {
        const RenderQueue::MaterialScope material(m_materials[0]);
        EXPECT_EQ(FlushedKey(), 0x0101010101ull);
    }
    EXPECT_EQ(m_queue->GetKeyComputations(), computations + 2) << "the repeated combinations come from the cache";

    // After this only the two kinds set below are part of the key. The target, with priority 0,
    // has the lowest 2 bits and the material the 4 bits above them: 1 shifted left by 2, plus 1,
    // is 5.
    m_queue->ClearKeys();
    m_queue->SetKeyLayout(KeyPart::ShaderMaterial, 4, 1);
    m_queue->SetKeyLayout(KeyPart::RenderTarget, 2, 0);
    const RenderQueue::MaterialScope material(m_materials[0]);
    EXPECT_EQ(FlushedKey(), 0x5u) << "material 1 above target 1; the other parts are not in the key";
}

TEST_F(RenderQueueTest, AddItemStampsTheKeyOfTheLastFlushAndThePassMask)
{
    const RenderQueue::CurrentScope current(m_queue.get());
    // The flush comes before the shader scope, so the item gets a key without that shader, whereas
    // the pass mask is the one in force when it is added. Code that calls AddItem directly has to
    // flush after changing a part.
    const std::uint64_t flushed = FlushedKey();
    const RenderQueue::ShaderScope shader(m_colorShader);
    const RenderQueue::PassMaskScope mask(KeyRenderable::PASS_DEPTH);
    KeyRenderable* item = RenderQueue::AddItem(KeyRenderable::TYPE_MANUAL);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetKey(), flushed) << "AddItem does not flush";
    EXPECT_EQ(item->GetPassMask(), KeyRenderable::PASS_DEPTH);
    EXPECT_EQ(item->GetTypeCode(), KeyRenderable::TYPE_MANUAL);
}

TEST_F(RenderQueueTest, FillingAFrameAllocatesNothing)
{
    ShaderMaterial* material = NewMaterial("mesh");
    material->SetRenderStatesGroup(Group(RenderStatesGroups::Default));
    ModelUtil::BasicDrawCall call;
    call.shader = m_textureShader;
    call.material = material;
    call.geometry = m_geometry;
    TaggedLink& link = Link(1);
    const ViewPort inset(1, 2, 3, 4);
    const Vector3 corners[4] = {};
    VertexElementList elements;
    elements.Add(VertexElement(0, 0, 3, 0, 0));
    VertexDeclaration* declaration = GetVertexDeclaration(elements);
    // Two frames: the first registers every object, the second finds them.
    const CountingHeap counting;
    // Material, link and vertex declaration exist before the hint is set, so the count covers only
    // what the two frames request.
    CountingHeap::requests = 0;
    for (int frame = 0; frame < 2; ++frame)
    {
        {
            const MemoryHint hint(CountingHeap::ID, Memory::DefaultHeapId);
            // Without giving back the first frame's items the second frame would end with 2004
            // instead of 1002.
            m_queue->ReleaseItems();
            const RenderQueue::CurrentScope current(m_queue.get());
            const RenderQueue::RenderTargetScope target(&Target(0), true);
            const RenderQueue::ViewPortScope viewPort(&inset);
            const RenderQueue::PassMaskScope mask(KeyRenderable::PASS_MAIN | KeyRenderable::PASS_DEPTH);
            const RenderQueue::MaterialReplacement replacement(material);
            for (int index = 0; index < 500; ++index)
            {
                RenderQueue::AddMesh(call);
                // Lives until the end of the iteration, so each round queues one mesh outside the
                // scope and one inside. 500 rounds of 2, the link and the quad make 1002.
                const RenderQueue::MvpScope mvp;
                RenderQueue::AddMesh(call);
            }
            const RenderQueue::ShaderScope shader(m_colorShader);
            const RenderQueue::StatesGroupScope group(Group(RenderStatesGroups::AlphaBlending));
            RenderQueue::AddKeyedItem(&link);
            RenderQueue::AddQuad(corners, nullptr, declaration);
        }
        EXPECT_EQ(m_queue->GetItemCount(), 1002u);
    }
    EXPECT_EQ(CountingHeap::requests, 0);
    // The quad of the last frame was queued with the declaration, so the items go first.
    m_queue->ReleaseItems();
    ReleaseVertexDeclaration(&declaration);
}

TEST_F(RenderQueueTest, EveryScopeRestoresItsValueAndAnItemQueuedAfterwardsHasTheOuterKey)
{
    const RenderQueue::CurrentScope current(m_queue.get());
    const RenderQueue::ShaderScope outerShader(m_colorShader);
    const std::uint64_t outer = FlushedKey();
    const ViewPort inset(1, 2, 3, 4);
    {
        const RenderQueue::RenderTargetScope target(&Target(0), true);
        const RenderQueue::ViewPortScope viewPort(&inset);
        const RenderQueue::StatesGroupScope group(Group(RenderStatesGroups::Default));
        const RenderQueue::ShaderScope shader(m_textureShader);
        const RenderQueue::MaterialScope material(NewMaterial("inner"));
        const RenderQueue::MvpScope mvp;
        const RenderQueue::PassMaskScope mask(KeyRenderable::PASS_DEPTH);
        // Proves that the inner scopes change the key at all; otherwise the checks after the block
        // would hold even if nothing were restored.
        EXPECT_NE(FlushedKey(), outer);
    }
    Queue(1);
    ASSERT_EQ(m_queue->GetItemCount(), 1u);
    // Drops the device calls made so far, so that Events lists only what Execute does.
    ClearCalls();
    m_queue->Execute(nullptr);
    ASSERT_THAT(DrawnTags(), ElementsAre(1)) << "main pass only: the pass mask is back";
    EXPECT_EQ(m_records[0].shader, m_colorShader);
    EXPECT_EQ(m_records[0].material, nullptr);
    EXPECT_THAT(Events(), ElementsAre("draw 1")) << "no target or viewport of the inner scopes";
}

TEST_F(RenderQueueTest, ForcedScopesAndMaterialReplacementsOverrideTheInnerScopes)
{
    ShaderMaterial* first = NewMaterial("first");
    ShaderMaterial* second = NewMaterial("second");
    ShaderMaterial* replacement = NewMaterial("replacement");
    {
        const RenderQueue::CurrentScope current(m_queue.get());
        {
            // The forced scope is the outer one here. The shader scope opens later and would win
            // under the usual nesting, so the case tells the two kinds of scope apart.
            const RenderQueue::ForcedShaderScope forced(m_textureShader);
            const RenderQueue::ShaderScope shader(m_colorShader);
            Queue(1);
        }
        {
            const RenderQueue::ShaderScope shader(m_colorShader);
            {
                const RenderQueue::ForcedStatesGroupScope forced(Group(RenderStatesGroups::AlphaBlending));
                const RenderQueue::StatesGroupScope group(Group(RenderStatesGroups::Default));
                Queue(2);
            }
            {
                const RenderQueue::MaterialReplacement every(replacement);
                const RenderQueue::MaterialScope material(first);
                Queue(3);
            }
            {
                const RenderQueue::MaterialReplacement one(first, replacement);
                {
                    const RenderQueue::MaterialScope material(first);
                    Queue(4);
                }
                const RenderQueue::MaterialScope material(second);
                Queue(5);
            }
            const RenderQueue::MaterialScope material(first);
            Queue(6);
        }
    }
    m_queue->Execute(nullptr);
    ASSERT_EQ(m_records.size(), 6u);
    // Drawing follows the keys and not the order of queuing, so the records are looked up by tag.
    // Six records in which at() finds six different tags mean that each item was drawn exactly
    // once.
    std::map<int, DrawRecord> byTag;
    for (const DrawRecord& record : m_records)
        byTag.emplace(record.tag, record);
    EXPECT_EQ(byTag.at(1).shader, m_textureShader) << "a shader scope inside a forced one queues the forced shader";
    EXPECT_EQ(byTag.at(2).group, Group(RenderStatesGroups::AlphaBlending));
    EXPECT_EQ(byTag.at(3).material, replacement) << "without a source every material is replaced";
    EXPECT_EQ(byTag.at(4).material, replacement) << "with a source, that one";
    EXPECT_EQ(byTag.at(5).material, second) << "and only that one";
    EXPECT_EQ(byTag.at(6).material, first) << "the replacement ended";
}

TEST_F(RenderQueueTest, AMeshIsKeyedWithItsOwnShaderMaterialAndGroupAndPlacedByTheWorldRule)
{
    ShaderMaterial* material = NewMaterial("mesh");
    material->SetRenderStatesGroup(Group(RenderStatesGroups::DecalBlending));
    const Matrix4 transform = Matrix4::Translation(Vector3(1.0f, 2.0f, 3.0f));
    const Matrix4 local = Matrix4::Scaling(Vector3(2.0f, 2.0f, 2.0f));
    const Matrix4 top = Matrix4::Translation(Vector3(10.0f, 0.0f, 0.0f));
    ModelUtil::BasicDrawCall placed;
    placed.worldTransform = &transform;
    placed.shader = m_textureShader;
    placed.material = material;
    placed.geometry = m_geometry;
    ModelUtil::BasicDrawCall scaled;
    scaled.worldTransform = &transform;
    scaled.shader = m_textureShader;
    scaled.material = material;
    scaled.geometry = m_geometry;
    scaled.hasLocalMatrix = true;
    scaled.localMatrix = local;

    const RenderQueue::CurrentScope current(m_queue.get());
    const RenderQueue::ShaderScope shader(m_colorShader);
    const std::uint64_t outer = FlushedKey();
    // A mesh without a local matrix is placed by the top of the world stack times its transform:
    // the offsets (10, 0, 0) and (1, 2, 3) add up to (11, 2, 3). With a local matrix the stack is
    // left out and the result is transform times local.
    m_matrixStack.PushWorld(top);
    // The downcasts rely on AddMesh making default renderables outside an MvpScope. The third mesh
    // gets another type code and is therefore kept as a base pointer.
    auto* withTop = static_cast<DefaultRenderable*>(RenderQueue::AddMesh(placed));
    auto* withLocal = static_cast<DefaultRenderable*>(RenderQueue::AddMesh(scaled));
    KeyRenderable* mvp = nullptr;
    {
        const RenderQueue::MvpScope scope;
        mvp = RenderQueue::AddMesh(placed);
    }
    m_matrixStack.PopWorld();
    ASSERT_NE(withTop, nullptr);
    ASSERT_NE(withLocal, nullptr);
    ASSERT_NE(mvp, nullptr);

    EXPECT_EQ(withTop->GetWorld(), top * transform);
    EXPECT_EQ(withLocal->GetWorld(), transform * local);
    EXPECT_EQ(withTop->GetTypeCode(), KeyRenderable::TYPE_DEFAULT);
    EXPECT_EQ(mvp->GetTypeCode(), KeyRenderable::TYPE_DEFAULT_MVP);
    // An object unknown to the queue would get a new id from the query, which could not match the
    // key. The comparisons thus also show that AddMesh registered the mesh's own parts and not the
    // caller's.
    EXPECT_EQ(PartOf(withTop->GetKey(), KeyPart::Shader), m_queue->GetShaderId(m_textureShader));
    EXPECT_EQ(PartOf(withTop->GetKey(), KeyPart::ShaderMaterial), m_queue->GetMaterialId(material));
    EXPECT_EQ(PartOf(withTop->GetKey(), KeyPart::StatesGroup),
              m_queue->GetStatesGroupId(Group(RenderStatesGroups::DecalBlending)));
    EXPECT_EQ(FlushedKey(), outer) << "the caller's parts are current again";
}

TEST_F(RenderQueueTest, ReleaseItemsKeepsTheViewPortAndTargetAndResetForgetsTheIds)
{
    const ViewPort inset(5, 6, 7, 8);
    const RenderQueue::CurrentScope current(m_queue.get());
    const RenderQueue::RenderTargetScope target(&Target(1), false);
    const RenderQueue::ViewPortScope viewPort(&inset);
    {
        const RenderQueue::ShaderScope shader(m_colorShader);
        Queue(1);
    }
    // The target and viewport scopes are still open. Item 2 has to be drawn into both although the
    // item queued under them before is gone.
    m_queue->ReleaseItems();
    EXPECT_EQ(m_queue->GetItemCount(), 0u);
    {
        const RenderQueue::ShaderScope shader(m_colorShader);
        Queue(2);
    }
    ClearCalls();
    m_queue->Execute(nullptr);
    EXPECT_THAT(DrawnTags(), ElementsAre(2));
    EXPECT_THAT(Events(), ElementsAre("target", "depth null", "viewport 5 6 7 8", "clear 7 FF000000", "draw 2",
                                      "viewport 0 0 640 480"))
        << "the item queued after the release lands in the kept target and viewport";

    const std::uint64_t computations = m_queue->GetKeyComputations();
    m_queue->Reset();
    EXPECT_EQ(m_queue->GetItemCount(), 0u);
    // Target(1), whose scope is still open, was the first target used before the reset. That
    // Target(0) now gets 1 shows that the reset does not register the open scopes' parts again.
    // The viewport gets 2 because 1 belongs to the default viewport.
    EXPECT_EQ(m_queue->GetRenderTargetId(&Target(0)), 1u) << "ids count from the start again";
    EXPECT_EQ(m_queue->GetViewPortId(&inset), 2u);
    FlushedKey();
    EXPECT_EQ(m_queue->GetKeyComputations(), computations + 1) << "the key cache was emptied";
}

TEST_F(RenderQueueTest, ResetAllResetsEveryQueueUnderItsLock)
{
    // ResetAll takes no list of queues, yet has to reach this local one as well as the fixture's.
    RenderQueue other;
    m_queue->GetShaderId(m_colorShader);
    other.GetShaderId(m_colorShader);
    other.GetLock().Lock();
    std::thread resetting([] { RenderQueue::ResetAll(); });
    EXPECT_EQ(other.GetShaderId(m_textureShader), 2u) << "the lock holder still sees its ids";
    // Has to come before the join, because the resetting thread waits for this lock.
    other.GetLock().Unlock();
    resetting.join();
    EXPECT_EQ(m_queue->GetShaderId(m_textureShader), 1u);
    EXPECT_EQ(other.GetShaderId(m_textureShader), 1u);
}

TEST_F(RenderQueueTest, AnExhaustedPoolDropsItemsWithoutAMessage)
{
    const RenderQueue::CurrentScope current(m_queue.get());
    TaggedLink& link = Link(1);
    CapturedLog log;
    std::size_t queued = 0;
    // Goes two beyond the capacity; the surplus calls return null and are not counted. The same
    // link serves for all items, so only the pool of items can run out.
    for (std::size_t index = 0; index < RenderItemPools::MANUAL_CAPACITY + 2; ++index)
        queued += RenderQueue::AddKeyedItem(&link) != nullptr ? 1 : 0;
    EXPECT_EQ(queued, RenderItemPools::MANUAL_CAPACITY);
    EXPECT_TRUE(log.Messages().empty());

    m_queue->ReleaseItems();
    // Releasing an item has to take it off its link's count, since a link that is destroyed with a
    // count above 0 reports an error.
    EXPECT_EQ(link.GetQueuedCount(), 0);
    queued = 0;
    for (std::size_t index = 0; index < RenderItemPools::MANUAL_CAPACITY + 1; ++index)
        queued += RenderQueue::AddKeyedItem(&link) != nullptr ? 1 : 0;
    EXPECT_EQ(queued, RenderItemPools::MANUAL_CAPACITY) << "the pool is whole again after the release";
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(RenderQueueTest, AnObjectWhoseIdWouldNotFitItsPartIsRefusedAndItsItemsDropped)
{
    ApplyLayout(true);
    const ViewPort viewPorts[3] = {ViewPort(0, 0, 1, 1), ViewPort(0, 0, 2, 2), ViewPort(0, 0, 3, 3)};
    const RenderQueue::CurrentScope current(m_queue.get());
    const RenderQueue::ShaderScope shader(m_colorShader);
    CapturedLog log;
    // The default viewport already has id 1, so these three would need 2, 3 and 4. 4 does not fit
    // into 2 bits, which leaves 2 of the 3 items queued.
    for (int index = 0; index < 3; ++index)
    {
        const RenderQueue::ViewPortScope viewPort(&viewPorts[index]);
        Link(index + 1);
        RenderQueue::AddKeyedItem(m_links.back().get());
    }
    EXPECT_EQ(m_queue->GetViewPortId(&viewPorts[2]), KeyPartIds::REFUSED) << "a 2-bit part holds the ids 1 to 3";
    EXPECT_EQ(m_queue->GetItemCount(), 2u);
    EXPECT_TRUE(log.Messages().empty());
    // The scope of the refused viewport has ended, so the default viewport with its valid id is
    // current again and the item is accepted.
    Queue(4);
    EXPECT_EQ(m_queue->GetItemCount(), 3u) << "items are queued again once the parts have ids";

    ApplyLayout(false);
    // Keeps all targets alive together, so that no two share an address and each takes an id of
    // its own. They use up the ids from 1 to the capacity; the back buffer needs an entry in the
    // same table and comes one too late.
    std::vector<std::unique_ptr<RenderTarget>> targets;
    for (int index = 0; index < RenderQueue::RENDER_TARGET_CAPACITY; ++index)
    {
        targets.push_back(std::make_unique<RenderTarget>(1, 1, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, false, "many"));
        EXPECT_EQ(m_queue->GetRenderTargetId(targets.back().get()), static_cast<std::uint64_t>(index + 1));
    }
    EXPECT_EQ(m_queue->GetBackBufferId(), KeyPartIds::REFUSED) << "the target table is full";
}

TEST_F(RenderQueueTest, ALinkDestroyedWhileQueuedIsReportedAndNeverDrawn)
{
    const RenderQueue::CurrentScope current(m_queue.get());
    const RenderQueue::ShaderScope shader(m_colorShader);
    // Owned by the test and not by the fixture's list of links, so that it can be destroyed while
    // its item is queued.
    auto link = std::make_unique<TaggedLink>(1, m_records, m_geometry);
    RenderQueue::AddKeyedItem(link.get());
    {
        // Has to exist before the link goes, because the message is written by the link's
        // destructor.
        CapturedLog log;
        link.reset();
        EXPECT_TRUE(log.Contains("ManualLink::~ManualLink: a link is destroyed while 1 queued items still point to it!\n"));
    }
    // Drawing the item would reach into the destroyed link; the empty list of records shows that
    // Execute passes over it.
    m_queue->Execute(nullptr);
    EXPECT_TRUE(m_records.empty());
}
} // namespace
