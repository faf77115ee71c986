#include "input/devices/DxInput.h"

#include "platform/input/DirectInput.h"

DxInput::~DxInput()
{
    Release();
}

bool DxInput::Initialize(Window* renderWindow, void* moduleInstance)
{
    Release();
    m_window = renderWindow;
    return DirectInput8Create(moduleInstance, DIRECTINPUT_VERSION, &m_directInput) == DI_OK;
}

void DxInput::Release()
{
    // Release also runs before the first Initialize and after a failed one, with no interface to release.
    if (m_directInput != nullptr)
        m_directInput->Release();
    m_directInput = nullptr;
    m_window = nullptr;
}
