#include "foundation/memory/HeapCallbacks.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"
#include "platform/d3d9/Direct3DSwapChain9.h"
#include "render/device/DeviceResource.h"
#include "render/device/RenderContext.h"
#include "tests/render/device/DeviceFixture.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <new>

using ::testing::ElementsAre;
using ::testing::ExitedWithCode;

namespace
{
// Writes "release <name>" and "restore <name>" into a shared journal.
class JournalResource : public DeviceResource
{
public:
    // Keeps the name pointer and a reference to the journal without copying either, so both must
    // outlive the resource.
    JournalResource(DeviceResourceKind kind, const char* name, std::vector<std::string>& journal)
        : DeviceResource(kind), m_name(name), m_journal(journal)
    {
    }

    void ReleaseDeviceObjects() override { m_journal.push_back(std::string("release ") + m_name); }
    void RestoreDeviceObjects() override { m_journal.push_back(std::string("restore ") + m_name); }

private:
    const char* m_name;
    std::vector<std::string>& m_journal;
};

// A heap that counts the requests made under its hint and serves them from DEFAULT. Registered while
// it lives.
struct CountingHeap
{
    static constexpr int ID = 12;
    static inline int requests = 0;

    CountingHeap()
    {
        // The counter is static because the heap callback is a plain function with no object to
        // reach; each new heap therefore starts it at zero.
        requests = 0;
        Memory::RegisterHeapCallbacks(ID, HeapCallbacks{&Allocate, nullptr, nullptr, nullptr, nullptr, nullptr});
    }
    ~CountingHeap() { Memory::UnregisterHeap(ID); }
    // A copy would unregister the same heap id a second time when destroyed.
    CountingHeap(const CountingHeap&) = delete;
    CountingHeap& operator=(const CountingHeap&) = delete;

    static void* Allocate(std::size_t size, std::size_t alignment)
    {
        ++requests;
        // Names the default heap outright, so the request is not routed back here by the hint that
        // brought it.
        return Memory::AllocateFromHeap(size, alignment, Memory::DefaultHeapId, false, 0);
    }
};

class Observer
{
public:
    explicit Observer(std::vector<std::string>& journal) : m_journal(journal) {}

    bool OnDeviceEvent(RenderDevice::DeviceCooperativeLevel level)
    {
        // Anything other than DeviceLost is written down as a reset.
        m_journal.push_back(level == RenderDevice::DeviceLost ? "observer lost" : "observer reset");
        return true;
    }

private:
    std::vector<std::string>& m_journal;
};
} // namespace

class DeviceLossTest : public DeviceFixture
{
protected:
    DeviceLossTest()
    {
        // The device has to exist before the resources, and the log is cleared last so that tests
        // see only their own calls.
        Open();
        // Added in an order unlike both walks, so that only the device's order shows.
        const std::pair<DeviceResourceKind, const char*> kinds[] = {
            {DeviceResourceKind::WindowSwapChains, "swap chains"}, {DeviceResourceKind::OcclusionQueries, "queries"},
            {DeviceResourceKind::RenderContexts, "contexts"},      {DeviceResourceKind::CubeRenderTargets, "cube targets"},
            {DeviceResourceKind::DepthBuffers, "depth buffers"},   {DeviceResourceKind::ColorBuffers, "colour buffers"},
            {DeviceResourceKind::BorrowingTextures, "borrowers"},  {DeviceResourceKind::VertexBuffers, "vertex buffers"},
            {DeviceResourceKind::IndexBuffers, "index buffers"},
        };
        for (const auto& [kind, name] : kinds)
            m_resources.push_back(std::make_unique<JournalResource>(kind, name, m_journal));
        ClearCalls();
    }

    // Declared first because the resources and the observer hold references to it; members are
    // destroyed in reverse, so it goes last.
    std::vector<std::string> m_journal;
    std::vector<std::unique_ptr<JournalResource>> m_resources;
    Observer m_observer{m_journal};
};

TEST_F(DeviceLossTest, WorkingDeviceRendersAndTouchesNothing)
{
    EXPECT_EQ(Device().CheckCooperativeLevel(), RenderDevice::DeviceOk);
    EXPECT_TRUE(m_journal.empty());
    // The empty prefix matches every logged call, so this also proves that nothing else was asked
    // of the device.
    EXPECT_THAT(Calls(""), ElementsAre("IDirect3DDevice9::TestCooperativeLevel()"));
}

TEST_F(DeviceLossTest, LostDeviceSleepsAndReleasesNothing)
{
    Device().AddObserver(RenderDevice::Observer(&m_observer, &Observer::OnDeviceEvent));
    D3D9StandIn::SetDeviceState(D3D9StandIn::DeviceState::Lost);
    std::int64_t before = 0;
    QueryPerformanceCounter(&before);
    EXPECT_EQ(Device().CheckCooperativeLevel(), RenderDevice::DeviceLost);
    EXPECT_EQ(Device().CheckCooperativeLevel(), RenderDevice::DeviceLost);
    std::int64_t after = 0;
    QueryPerformanceCounter(&after);
    // Each check on a lost device sleeps 200 ms. FREQUENCY is ticks per second, so two checks take
    // 400 / 1000 of it; the manual clock makes an exact comparison possible.
    EXPECT_EQ(after - before, 2 * 200 * ManualClock::FREQUENCY / 1000);
    EXPECT_TRUE(m_journal.empty());
    EXPECT_EQ(Calls("IDirect3DDevice9::Reset").size(), 0u);
}

TEST_F(DeviceLossTest, ResettableDeviceIsReleasedResetAndRestoredInFixedOrders)
{
    const RenderDevice::Observer observer(&m_observer, &Observer::OnDeviceEvent);
    Device().AddObserver(observer);
    // Added twice on purpose: the journal below holds each observer entry once, so a duplicate is
    // not called again.
    Device().AddObserver(observer);
    D3D9StandIn::SetDeviceState(D3D9StandIn::DeviceState::NotReset);

    EXPECT_EQ(Device().CheckCooperativeLevel(), RenderDevice::DeviceReset);

    // The restore order is not the release order reversed: index and vertex buffers come first in
    // both, and contexts move from seventh to third. Observers hear of the loss once all resources
    // are released, and of the reset once all are restored.
    EXPECT_THAT(m_journal,
                ElementsAre("release index buffers", "release vertex buffers", "release borrowers", "release colour buffers",
                            "release depth buffers", "release cube targets", "release contexts", "release queries",
                            "release swap chains", "observer lost", "restore index buffers", "restore vertex buffers",
                            "restore contexts", "restore cube targets", "restore colour buffers", "restore depth buffers",
                            "restore borrowers", "restore queries", "restore swap chains", "observer reset"));
    // The back-buffer context gave up its surfaces, copy texture and swap chain, so the reset went
    // through, then took them again.
    EXPECT_THAT(Calls("IDirect3DDevice9::"),
                ElementsAre("IDirect3DDevice9::TestCooperativeLevel()", "IDirect3DDevice9::Reset(parameters)",
                            "IDirect3DDevice9::CreateTexture(640, 480, 1, 0x00000001, 21, 0)",
                            "IDirect3DDevice9::GetRenderTarget(0)", "IDirect3DDevice9::GetDepthStencilSurface()",
                            "IDirect3DDevice9::GetSwapChain(0)"));
    EXPECT_EQ(D3D9StandIn::GetDeviceState(), D3D9StandIn::DeviceState::Ok);
    EXPECT_EQ(Device().CheckCooperativeLevel(), RenderDevice::DeviceOk);
    // Presenting goes through the swap chain the context took again after the reset.
    Device().GetContext()->Present();
    EXPECT_EQ(Device().GetContext()->GetSwapChain()->GetPresentCount(), 1u);
}

TEST_F(DeviceLossTest, ResetUsesTheStoredParameters)
{
    // Copied by value, since the reset replaces the device's own parameters.
    const D3DPRESENT_PARAMETERS created = Direct3DDevice().GetPresentParameters();
    D3D9StandIn::SetDeviceState(D3D9StandIn::DeviceState::NotReset);
    Device().CheckCooperativeLevel();
    const D3DPRESENT_PARAMETERS reset = Direct3DDevice().GetPresentParameters();
    EXPECT_EQ(reset.BackBufferWidth, created.BackBufferWidth);
    EXPECT_EQ(reset.PresentationInterval, created.PresentationInterval);
    EXPECT_EQ(reset.AutoDepthStencilFormat, D3DFMT_D24S8);
}

TEST_F(DeviceLossTest, RemovedOrUnknownObserversAreNotCalled)
{
    const RenderDevice::Observer observer(&m_observer, &Observer::OnDeviceEvent);
    Observer other(m_journal);
    // Removing an observer that was never added must do nothing, even though it shares its method
    // with a known one.
    Device().RemoveObserver(RenderDevice::Observer(&other, &Observer::OnDeviceEvent));
    Device().AddObserver(observer);
    Device().RemoveObserver(observer);
    D3D9StandIn::SetDeviceState(D3D9StandIn::DeviceState::NotReset);
    Device().CheckCooperativeLevel();
    EXPECT_EQ(std::count(m_journal.begin(), m_journal.end(), "observer lost"), 0);
}

TEST_F(DeviceLossTest, FailedResetStillRestoresAndTriesAgainNextPass)
{
    D3D9StandIn::SetDeviceState(D3D9StandIn::DeviceState::NotReset);
    // Affects one reset only. The resources are restored all the same, and the device stays in the
    // NotReset state, so the second check tries again and succeeds.
    D3D9StandIn::FailNextReset(D3DERR_INVALIDCALL);
    CapturedLog log;
    // The return value is DeviceReset whether or not the reset worked; only the log and the device
    // state tell the two apart.
    EXPECT_EQ(Device().CheckCooperativeLevel(), RenderDevice::DeviceReset);
    EXPECT_THAT(log.Messages(), ElementsAre("RenderDevice::CheckCooperativeLevel: Reset failed (0x8876086C)\n"));
    EXPECT_EQ(m_journal.back(), "restore swap chains");
    EXPECT_EQ(D3D9StandIn::GetDeviceState(), D3D9StandIn::DeviceState::NotReset);
    EXPECT_EQ(Device().CheckCooperativeLevel(), RenderDevice::DeviceReset);
    EXPECT_EQ(D3D9StandIn::GetDeviceState(), D3D9StandIn::DeviceState::Ok);
}

TEST_F(DeviceLossTest, DriverErrorIsFatal)
{
    // EXPECT_EXIT runs its block in a child process, so the changed device state does not reach
    // the second check. The error is fatal both when the level test reports it and when the reset
    // returns it.
    EXPECT_EXIT(
        {
            D3D9StandIn::SetDeviceState(D3D9StandIn::DeviceState::DriverError);
            Device().CheckCooperativeLevel();
        },
        ExitedWithCode(226), "Direct3D reported an internal driver error!");
    EXPECT_EXIT(
        {
            D3D9StandIn::SetDeviceState(D3D9StandIn::DeviceState::NotReset);
            D3D9StandIn::FailNextReset(D3DERR_DRIVERINTERNALERROR);
            Device().CheckCooperativeLevel();
        },
        ExitedWithCode(226), "Direct3D reported an internal driver error!");
}

// A loader thread registers its resources while it has hinted another heap: the registries grow in the
// DEFAULT heap all the same, since they outlive whatever the thread is loading.
TEST_F(DeviceLossTest, RegistriesGrowInTheDefaultHeapWhateverTheThreadHints)
{
    CountingHeap heap;
    std::vector<std::unique_ptr<JournalResource>> registered;
    {
        MemoryHint hint(CountingHeap::ID, CountingHeap::ID);
        // Fills the vector with empty slots first, so that its own growth under the hint falls
        // before the counting starts.
        for (int index = 0; index < 40; ++index)
            registered.push_back(nullptr);
        const int beforeRegistering = CountingHeap::requests;
        // Constructing the resource also registers it. Forty registrations of one kind force the
        // registry to grow, and any growth in the hinted heap would push the count above 40.
        for (auto& resource : registered)
            resource.reset(new (std::nothrow) JournalResource(DeviceResourceKind::OcclusionQueries, "query", m_journal));
        for (const auto& resource : registered)
            ASSERT_NE(resource, nullptr);
        // Only the resources themselves were made under the hint: 40 requests, none for the registry.
        EXPECT_EQ(CountingHeap::requests - beforeRegistering, 40);
        // Destroys the resources while the heap that served them is still registered.
        registered.clear();
    }
}
