#pragma once

#include "foundation/core/Singleton.h"

class IDirectInput8;
class Window;

// The DirectInput interface and the render window that its keyboard belongs to.
class DxInput : public Singleton<DxInput>
{
public:
    DxInput() = default;
    ~DxInput() override;

    // Creates the DirectInput 8 interface; false when that fails.
    bool Initialize(Window* renderWindow, void* moduleInstance);
    void Release();

    IDirectInput8* GetInterface() const { return m_directInput; }
    Window* GetWindow() const { return m_window; }

private:
    IDirectInput8* m_directInput = nullptr;
    Window* m_window = nullptr;
};
