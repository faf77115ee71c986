#include "platform/d3d9/D3D9StandIn.h"
#include "platform/d3d9/Direct3D9.h"
#include "platform/d3d9/Direct3DDevice9.h"
#include "platform/d3d9/Direct3DIndexBuffer9.h"
#include "platform/d3d9/Direct3DSwapChain9.h"
#include "platform/d3d9/Direct3DVertexBuffer9.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

class Direct3DDevice9Test : public ::testing::Test
{
protected:
    Direct3DDevice9Test()
    {
        D3D9StandIn::Restore();
        m_direct3D = Direct3DCreate9(D3D_SDK_VERSION);
        m_direct3D->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &m_parameters, &m_device);
    }

    ~Direct3DDevice9Test() override
    {
        m_device->Release();
        m_direct3D->Release();
        D3D9StandIn::Restore();
    }

    // Left zeroed, and kept as a member because Reset takes the same parameters again.
    D3DPRESENT_PARAMETERS m_parameters{};
    IDirect3D9* m_direct3D = nullptr;
    IDirect3DDevice9* m_device = nullptr;
};

TEST_F(Direct3DDevice9Test, ResetIsRefusedWhileDefaultPoolObjectsAreHeld)
{
    D3D9StandIn::SetDeviceState(D3D9StandIn::DeviceState::NotReset);
    IDirect3DSwapChain9* swapChain = nullptr;
    // The call hands out a reference, which blocks the reset until the Release below.
    ASSERT_EQ(m_device->GetSwapChain(0, &swapChain), D3D_OK);
    EXPECT_EQ(m_device->Reset(&m_parameters), D3DERR_INVALIDCALL);
    swapChain->Release();
    EXPECT_EQ(m_device->Reset(&m_parameters), D3D_OK);
    // The successful reset itself brought the device back to working order; the test did not
    // change the state again.
    EXPECT_EQ(m_device->TestCooperativeLevel(), D3D_OK);
}

TEST_F(Direct3DDevice9Test, LostDeviceCannotBeResetOrPresent)
{
    IDirect3DSwapChain9* swapChain = nullptr;
    // Fetched while the device still works, so that the failure below comes from Present and not
    // from getting the swap chain.
    m_device->GetSwapChain(0, &swapChain);
    D3D9StandIn::SetDeviceState(D3D9StandIn::DeviceState::Lost);
    EXPECT_EQ(m_device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(swapChain->Present(nullptr, nullptr, nullptr, nullptr, 0), D3DERR_DEVICELOST);
    // Released before the reset, so a held object cannot be the reason it fails. The code returned
    // is the one for a lost device, not the invalid call a held swap chain would give.
    swapChain->Release();
    EXPECT_EQ(m_device->Reset(&m_parameters), D3DERR_DEVICELOST);
}

TEST_F(Direct3DDevice9Test, ScenesDoNotNest)
{
    EXPECT_EQ(m_device->EndScene(), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device->BeginScene(), D3D_OK);
    // The refused second call leaves the first scene open, so the EndScene after it still
    // succeeds.
    EXPECT_EQ(m_device->BeginScene(), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device->EndScene(), D3D_OK);
}

TEST_F(Direct3DDevice9Test, ObjectsHeldAfterTheDeviceOutliveIt)
{
    IDirect3DSwapChain9* swapChain = nullptr;
    m_device->GetSwapChain(0, &swapChain);
    m_device->Release();
    m_device = nullptr;
    // The test's own reference is the only one left, so the Release that follows destroys the swap
    // chain.
    EXPECT_EQ(swapChain->GetReferenceCount(), 1u);
    swapChain->Release();
    m_direct3D->Release();
    m_direct3D = nullptr;
    EXPECT_EQ(D3D9StandIn::GetLiveObjectCount(), 0);
    // Nothing left for the fixture to release.
    m_direct3D = Direct3DCreate9(D3D_SDK_VERSION);
    // The destructor calls Release through both pointers without checking for null, so a test that
    // gives up its objects early must put new ones in their place.
    m_direct3D->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &m_parameters, &m_device);
}

TEST_F(Direct3DDevice9Test, BufferLocksHandOutTheirBytesWithinBounds)
{
    IDirect3DVertexBuffer9* buffer = nullptr;
    ASSERT_EQ(m_device->CreateVertexBuffer(16, D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED, &buffer, nullptr), D3D_OK);
    void* data = nullptr;
    // Offset 4 and size 8 cover bytes 4 to 11 of the 16. The checks on bytes 3 and 12 below watch
    // the neighbours on either side.
    ASSERT_EQ(buffer->Lock(4, 8, &data, 0), D3D_OK);
    EXPECT_EQ(buffer->Lock(0, 0, &data, 0), D3DERR_INVALIDCALL); // already locked
    ASSERT_EQ(buffer->Unlock(), D3D_OK);
    ASSERT_EQ(buffer->Lock(4, 8, &data, 0), D3D_OK);
    std::memset(data, 0xAB, 8);
    buffer->Unlock();
    EXPECT_EQ(buffer->GetBytes()[3], 0);
    EXPECT_EQ(buffer->GetBytes()[4], 0xAB);
    EXPECT_EQ(buffer->GetBytes()[11], 0xAB);
    EXPECT_EQ(buffer->GetBytes()[12], 0);

    // 12 + 8 = 20 runs past the 16 bytes. The pointer from the earlier lock is overwritten with
    // null, so a caller cannot go on using it by mistake.
    EXPECT_EQ(buffer->Lock(12, 8, &data, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(data, nullptr);
    // The forced failure is used up by the next lock, so the same call succeeds the second time. A
    // size of 0 asks for the whole buffer.
    D3D9StandIn::FailNextLocks(1);
    EXPECT_EQ(buffer->Lock(0, 0, &data, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(buffer->Lock(0, 0, &data, 0), D3D_OK);
    buffer->Unlock();
    // The largest offset is refused even with a size of 0. It also shows how the log writes its
    // arguments: offset and size as unsigned decimals, flags as eight hex digits.
    EXPECT_EQ(buffer->Lock(4294967295u, 0, &data, 0xFEDCBA98), D3DERR_INVALIDCALL);
    const std::vector<std::string> locks = D3D9StandIn::GetCallLog().GetCalls("IDirect3DVertexBuffer9::Lock");
    // Refused locks are logged as well: three of the seven succeeded, and four failed, one of them
    // by the forced failure.
    ASSERT_EQ(locks.size(), 7u);
    EXPECT_EQ(locks[0], "IDirect3DVertexBuffer9::Lock(4, 8, 0x00000000)");
    EXPECT_EQ(locks[6], "IDirect3DVertexBuffer9::Lock(4294967295, 0, 0xFEDCBA98)");
    buffer->Release();
}

TEST_F(Direct3DDevice9Test, IndexBuffersTakeOnlyIndexFormats)
{
    IDirect3DIndexBuffer9* buffer = nullptr;
    EXPECT_EQ(m_device->CreateIndexBuffer(12, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &buffer, nullptr), D3DERR_INVALIDCALL);
    EXPECT_EQ(buffer, nullptr);
    // The format is right here, so the length of zero alone causes the refusal.
    EXPECT_EQ(m_device->CreateIndexBuffer(0, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &buffer, nullptr), D3DERR_INVALIDCALL);
    ASSERT_EQ(m_device->CreateIndexBuffer(12, D3DUSAGE_DYNAMIC, D3DFMT_INDEX32, D3DPOOL_DEFAULT, &buffer, nullptr), D3D_OK);
    EXPECT_EQ(buffer->GetFormat(), D3DFMT_INDEX32);
    EXPECT_EQ(buffer->GetBytes().size(), 12u);
    EXPECT_EQ(m_device->Reset(&m_parameters), D3DERR_INVALIDCALL); // a default-pool buffer is held
    buffer->Release();
}

TEST_F(Direct3DDevice9Test, UserPrimitiveDrawsAreKeptWithTheirStatesOnlyWhileRecording)
{
    // Four vertices of four floats each, which gives the stride of 16 bytes passed to the draws.
    const float strip[4][4] = {{0, 0, 0, 1}, {1, 0, 0, 2}, {0, 1, 0, 3}, {1, 1, 0, 4}};
    ASSERT_EQ(m_device->BeginScene(), D3D_OK);
    m_device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, strip, 16);
    EXPECT_TRUE(m_device->GetUserPrimitiveDraws().empty()) << "not recording";

    m_device->RecordUserPrimitives(true);
    // The state changes between the two draws, so each kept draw must carry its own copy of the
    // states and not the latest ones.
    m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    m_device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, strip, 16);
    m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    m_device->DrawPrimitiveUP(D3DPT_LINELIST, 1, strip, 16);
    m_device->EndScene();
    // Recording is still on, but the scene has ended.
    m_device->DrawPrimitiveUP(D3DPT_LINELIST, 1, strip, 16);

    const std::vector<D3D9UserPrimitiveDraw> draws = m_device->GetUserPrimitiveDraws();
    ASSERT_EQ(draws.size(), 2u) << "a draw outside a scene fails and is not kept";
    EXPECT_EQ(draws[0].type, D3DPT_TRIANGLESTRIP);
    // The vertex count follows from the primitive type: a strip of 2 triangles uses 2 + 2 = 4
    // vertices, and a list of 1 line uses 2.
    ASSERT_EQ(draws[0].vertices.size(), 4u * 16u);
    EXPECT_EQ(std::memcmp(draws[0].vertices.data(), strip, sizeof(strip)), 0);
    EXPECT_EQ(draws[0].renderStates.at(D3DRS_CULLMODE), D3DCULL_NONE);
    EXPECT_EQ(draws[1].vertices.size(), 2u * 16u);
    EXPECT_EQ(draws[1].renderStates.at(D3DRS_CULLMODE), D3DCULL_CCW);

    // Switching recording off also discards the draws kept so far.
    m_device->RecordUserPrimitives(false);
    EXPECT_TRUE(m_device->GetUserPrimitiveDraws().empty());
}

// The thread that renders sets states and constants and draws without taking a lock, while a loading
// thread makes, fills and drops buffers and reads the states back (CI runs this under ThreadSanitizer).
TEST_F(Direct3DDevice9Test, ALoadingThreadWorksBesideTheRenderingThread)
{
    constexpr int kRounds = 2000;
    // Without the log's own lock between the threads' calls.
    D3D9StandIn::GetCallLog().SetEnabled(false);
    IDirect3DIndexBuffer9* indices = nullptr;
    ASSERT_EQ(m_device->CreateIndexBuffer(12, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices, nullptr), D3D_OK);
    // The loader uses buffers of its own and only reads the device's states and registers, while
    // the main thread is the only one to write them.
    std::thread loader([this] {
        for (int round = 0; round < kRounds; ++round)
        {
            IDirect3DVertexBuffer9* buffer = nullptr;
            m_device->CreateVertexBuffer(64, 0, 0, D3DPOOL_MANAGED, &buffer, nullptr);
            void* data = nullptr;
            if (buffer->Lock(0, 0, &data, 0) == D3D_OK)
            {
                std::memset(data, round & 0xFF, 64);
                buffer->Unlock();
            }
            std::uint32_t value = 0;
            // The results of these reads are ignored: the rendering thread may not have set the
            // states yet, and reading an unset state fails.
            m_device->GetRenderState(D3DRS_CULLMODE, &value);
            m_device->GetSamplerState(1, D3DSAMP_MAGFILTER, &value);
            float registers[4] = {};
            m_device->GetVertexShaderConstantF(0, registers, 1);
            buffer->Release();
        }
    });

    ASSERT_EQ(m_device->BeginScene(), D3D_OK);
    int drawn = 0;
    for (int round = 0; round < kRounds; ++round)
    {
        const float registers[4] = {static_cast<float>(round), 0, 0, 1};
        // Cycles through 1, 2 and 3, the three cull modes.
        m_device->SetRenderState(D3DRS_CULLMODE, static_cast<std::uint32_t>(round % 3 + 1));
        m_device->SetSamplerState(1, D3DSAMP_MAGFILTER, static_cast<std::uint32_t>(round));
        m_device->SetVertexShaderConstantF(0, registers, 1);
        // Odd rounds unbind the indices, which makes their draw fail. The last round, 1999, is
        // odd, so the buffer is no longer bound when it is released at the end.
        m_device->SetIndices(round % 2 == 0 ? indices : nullptr);
        drawn += m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 3, 0, 1) == D3D_OK ? 1 : 0;
    }
    ASSERT_EQ(m_device->EndScene(), D3D_OK);
    // The loader is finished before the checks below, which expect the values of the last round.
    loader.join();

    EXPECT_EQ(drawn, kRounds / 2) << "only the rounds with indices draw";
    std::uint32_t value = 0;
    ASSERT_EQ(m_device->GetRenderState(D3DRS_CULLMODE, &value), D3D_OK);
    // Round 1999 leaves 1999 % 3 + 1 = 2.
    EXPECT_EQ(value, static_cast<std::uint32_t>((kRounds - 1) % 3 + 1));
    ASSERT_EQ(m_device->GetSamplerState(1, D3DSAMP_MAGFILTER, &value), D3D_OK);
    EXPECT_EQ(value, static_cast<std::uint32_t>(kRounds - 1));
    EXPECT_EQ(m_device->GetShaderRegisters().vertexConstants[0], static_cast<float>(kRounds - 1));
    indices->Release();
}
