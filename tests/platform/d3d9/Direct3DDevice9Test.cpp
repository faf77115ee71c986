#include "platform/d3d9/D3D9StandIn.h"
#include "platform/d3d9/Direct3D9.h"
#include "platform/d3d9/Direct3DDevice9.h"
#include "platform/d3d9/Direct3DSwapChain9.h"

#include <gtest/gtest.h>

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

    D3DPRESENT_PARAMETERS m_parameters{};
    IDirect3D9* m_direct3D = nullptr;
    IDirect3DDevice9* m_device = nullptr;
};

TEST_F(Direct3DDevice9Test, ResetIsRefusedWhileDefaultPoolObjectsAreHeld)
{
    D3D9StandIn::SetDeviceState(D3D9StandIn::DeviceState::NotReset);
    IDirect3DSwapChain9* swapChain = nullptr;
    ASSERT_EQ(m_device->GetSwapChain(0, &swapChain), D3D_OK);
    EXPECT_EQ(m_device->Reset(&m_parameters), D3DERR_INVALIDCALL);
    swapChain->Release();
    EXPECT_EQ(m_device->Reset(&m_parameters), D3D_OK);
    EXPECT_EQ(m_device->TestCooperativeLevel(), D3D_OK);
}

TEST_F(Direct3DDevice9Test, LostDeviceCannotBeResetOrPresent)
{
    IDirect3DSwapChain9* swapChain = nullptr;
    m_device->GetSwapChain(0, &swapChain);
    D3D9StandIn::SetDeviceState(D3D9StandIn::DeviceState::Lost);
    EXPECT_EQ(m_device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(swapChain->Present(nullptr, nullptr, nullptr, nullptr, 0), D3DERR_DEVICELOST);
    swapChain->Release();
    EXPECT_EQ(m_device->Reset(&m_parameters), D3DERR_DEVICELOST);
}

TEST_F(Direct3DDevice9Test, ScenesDoNotNest)
{
    EXPECT_EQ(m_device->EndScene(), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device->BeginScene(), D3D_OK);
    EXPECT_EQ(m_device->BeginScene(), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device->EndScene(), D3D_OK);
}

TEST_F(Direct3DDevice9Test, ObjectsHeldAfterTheDeviceOutliveIt)
{
    IDirect3DSwapChain9* swapChain = nullptr;
    m_device->GetSwapChain(0, &swapChain);
    m_device->Release();
    m_device = nullptr;
    EXPECT_EQ(swapChain->GetReferenceCount(), 1u);
    swapChain->Release();
    m_direct3D->Release();
    m_direct3D = nullptr;
    EXPECT_EQ(D3D9StandIn::GetLiveObjectCount(), 0);
    // Nothing left for the fixture to release.
    m_direct3D = Direct3DCreate9(D3D_SDK_VERSION);
    m_direct3D->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &m_parameters, &m_device);
}
