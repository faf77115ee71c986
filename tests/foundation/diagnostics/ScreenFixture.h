#pragma once

#include "platform/windows/KeyState.h"
#include "platform/windows/Window.h"
#include "tests/foundation/diagnostics/ArgumentsFixture.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

// A 640 x 480 stand-in window as the current window, no keys held and an empty message queue.
class ScreenFixture : public ArgumentsFixture
{
protected:
    static constexpr std::int32_t WIDTH = 640;
    static constexpr std::int32_t HEIGHT = 480;

    void SetUp() override
    {
        SetCurrentWindow(&m_window);
        ReleaseAllKeys();
        ResetMessageQueue();
    }

    void TearDown() override
    {
        ResetMessageQueue();
        ReleaseAllKeys();
        SetCurrentWindow(nullptr);
        ArgumentsFixture::TearDown();
    }

    // The key held together with left Shift, Control and Alt.
    static std::vector<int> Chord(int key) { return {VK_LSHIFT, VK_LCONTROL, VK_LMENU, key}; }

    // The keys held on each pass of a message loop; the last set stays held.
    static void ScriptKeys(std::vector<std::vector<int>> passes)
    {
        auto pass = std::make_shared<std::size_t>(0);
        SetMessagePumpHook([passes = std::move(passes), pass] {
            ReleaseAllKeys();
            for (int key : passes[std::min(*pass, passes.size() - 1)])
                SetKeyHeld(key, true);
            ++*pass;
        });
    }

    // How many pixels of the area have the colour.
    std::int32_t CountPixels(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                             std::uint32_t colour) const
    {
        std::int32_t count = 0;
        for (std::int32_t row = y; row < y + height; ++row)
            for (std::int32_t column = x; column < x + width; ++column)
                count += m_window.GetPixel(column, row) == colour ? 1 : 0;
        return count;
    }

    Window m_window{WIDTH, HEIGHT};
};
