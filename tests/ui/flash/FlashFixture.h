#pragma once

#include "data/files/FileSystem.h"
#include "platform/d3d9/D3D9StandIn.h"
#include "platform/swf/SwfStandIn.h"
#include "platform/windows/ManualClock.h"
#include "platform/windows/Window.h"
#include "render/device/DeviceLock.h"
#include "render/device/DisplaySettings.h"
#include "render/device/LockScope.h"
#include "render/device/RenderDevice.h"
#include "render/screen/ScreenLayout.h"
#include "render/shaders/MatrixStack.h"
#include "render/textures/TextureManager.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/support/CapturedLog.h"
#include "tools/swfmovie/SwfMovieWriter.h"
#include "ui/flash/FlashFile.h"
#include "ui/flash/FlashManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The Flash player started as the game starts it, on a 1920 x 1080 back buffer over the stand-in
// machine with a manual clock: the heap, a render device with its texture manager and matrices, the
// screen layout, and "[PP]" and "[CP]" in a temporary folder that holds the fonts library. Movies are
// written with the movie tool at 30 frames per second. Everything is put back when the test ends.
class FlashFixture : public ::testing::Test
{
protected:
    static constexpr const char* DECLARATION = "swfdecl 1\nvar points s32 0\n";

    FlashFixture() : m_window(1920, 1080)
    {
        D3D9StandIn::Restore();
        SwfStandIn::Restore();
        MatrixStack::SetInstance(&m_matrices);
        RenderDevice::SetInstance(&m_device);
        DisplaySettings settings;
        settings.window = &m_window;
        settings.width = 1920;
        settings.height = 1080;
        m_device.CreateDevice(settings, 0);
        m_textures = std::make_unique<TextureManager>();
        TextureManager::SetInstance(m_textures.get());
        ScreenLayout::Initialize();
        FileSystem::GetInstance()->AddShortcut("[PP]", m_folder.Path().c_str());
        FileSystem::GetInstance()->AddShortcut("[CP]", "[PP]/Common");
        WriteMovie("Common/Gui/Misc/Fonts.swf", "");
        FlashFile::CreateHeap();
        FlashFile::Initialize();
    }

    ~FlashFixture() override
    {
        FlashFile::Shutdown();
        FlashFile::DestroyHeap();
        FlashFile::SetRenderingEnabled(true);
        FlashFile::SetClearColour(Color32(0u));
        FileSystem::GetInstance()->RemoveShortcut("[CP]");
        FileSystem::GetInstance()->RemoveShortcut("[PP]");
        TextureManager::SetInstance(nullptr);
        m_textures.reset();
        RenderDevice::SetInstance(nullptr);
        RenderDevice::ForgetDeviceStateCaches();
        ScreenLayout::Initialize();
        ScreenLayout::SetLetterbox(false);
        MatrixStack::SetInstance(nullptr);
        SwfStandIn::Restore();
        D3D9StandIn::Restore();
    }

    static std::vector<std::uint8_t> MovieBytes(const char* declaration = DECLARATION)
    {
        SwfMovieSettings settings;
        settings.compressed = true;
        return SwfMovieWriter::Write(settings, declaration);
    }

    // Writes a movie below the temporary folder ("Common/Gui/a.swf" is "[CP]/Gui/a.swf").
    void WriteMovie(const std::string& path, const char* declaration = DECLARATION)
    {
        const std::vector<std::uint8_t> bytes = MovieBytes(declaration);
        m_folder.WriteFile(path, std::string(bytes.begin(), bytes.end()));
    }

    static FlashFile* Create(const char* name, const char* declaration = DECLARATION)
    {
        const std::vector<std::uint8_t> bytes = MovieBytes(declaration);
        return FlashFile::CreateFromMemory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), name);
    }

    // A shown movie at a draw order.
    static FlashFile* Shown(const char* name, std::int32_t drawOrder, const char* declaration = DECLARATION)
    {
        FlashFile* file = Create(name, declaration);
        file->SetDrawOrder(drawOrder);
        FlashFile::Show(file);
        return file;
    }

    static std::uint32_t Number(const FlashFile* file) { return SwfStandIn::GetPlayerNumber(file->GetPlayer()); }

    // The players ticked and drawn since the logs were cleared, by number.
    static std::vector<std::uint32_t> Ticked() { return Players("SwfPlayerTickRS(player "); }
    static std::vector<std::uint32_t> Drawn()
    {
        std::vector<std::uint32_t> numbers;
        for (const SwfDrawRecord& draw : SwfStandIn::GetDraws())
            numbers.push_back(draw.player);
        return numbers;
    }

    static std::vector<std::uint32_t> Players(const std::string& prefix)
    {
        std::vector<std::uint32_t> numbers;
        for (const std::string& call : SwfStandIn::GetCallLog().GetCalls(prefix))
            numbers.push_back(static_cast<std::uint32_t>(std::stoul(call.substr(prefix.size()))));
        return numbers;
    }

    // The main loop draws under the device lock.
    // As the frame draws: the Flash lock first, then the device's.
    static void Draw()
    {
        LockScope flash(GetFlashManager().lock);
        DeviceLock lock;
        FlashFile::DrawAll();
    }

    // The messages without the file layer's trace lines (which end in a line feed).
    std::vector<std::string> FlashMessages() const
    {
        std::vector<std::string> messages = m_log.Messages();
        std::erase_if(messages, [](const std::string& message) { return message.ends_with('\n'); });
        return messages;
    }

    static void ClearLogs()
    {
        SwfStandIn::ClearLogs();
        D3D9StandIn::GetCallLog().Clear();
    }

    ManualClock m_clock;
    CapturedLog m_log;
    TemporaryFolder m_folder;
    Window m_window;
    MatrixStack m_matrices;
    RenderDevice m_device;
    std::unique_ptr<TextureManager> m_textures;
};
