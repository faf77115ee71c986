#pragma once

#include "app/Engine.h"
#include "app/VantorelUserApplication.h"
#include "data/files/FileSystem.h"
#include "foundation/diagnostics/FatalErrorScreen.h"
#include "platform/d3d9/D3D9StandIn.h"
#include "platform/windows/ManualClock.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "render/shaders/MaterialShaderAssembly.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// An application that records what the engine asks of it. Its update runs a scripted action (tests
// advance the clock or post messages there).
class RecordingApplication : public VantorelUserApplication
{
public:
    explicit RecordingApplication(std::string configXml) : m_configXml(std::move(configXml)) {}

    void Init(Engine* engine) override
    {
        m_engine = engine;
        calls.push_back("Init");
    }
    void Exit() override { calls.push_back("Exit"); }
    void Update(float dt) override
    {
        calls.push_back("Update");
        updateTimes.push_back(dt);
        if (onUpdate)
            onUpdate(static_cast<std::int32_t>(updateTimes.size()));
    }
    void Render() override
    {
        calls.push_back("Render");
        if (onRender)
            onRender();
    }
    void BeginRender() override { calls.push_back("BeginRender"); }
    bool WantsQuit() override { return wantsQuit; }
    const char* GetProjectPath() override { return "DvdPc\\"; }
    const char* GetShaderPath() override { return "DvdPc\\Common\\Shaders\\"; }
    const char* GetConfigXml() override { return m_configXml.c_str(); }
    void OnWindowResized(Window* window) override { resizedWindows.push_back(window); }
    int GetWindowMode() override { return windowMode; }

    std::vector<std::string> calls;
    std::vector<float> updateTimes;
    std::vector<Window*> resizedWindows;
    std::function<void(std::int32_t frame)> onUpdate;
    std::function<void()> onRender;
    bool wantsQuit = false;
    int windowMode = 2;

private:
    std::string m_configXml;
    Engine* m_engine = nullptr;
};

// A headless machine (adapter modes, an empty desktop and message queue, a manual clock) on which
// tests start an engine.
class EngineFixture : public ::testing::Test
{
public:
    static std::string Config(const std::string& backBufferAttributes, const std::string& extra = "")
    {
        return "<Config><Vantorel><Windows><BackBuffer " + backBufferAttributes + "/></Windows></Vantorel>" + extra +
               "</Config>";
    }

protected:
    EngineFixture()
    {
        D3D9StandIn::Restore();
        D3D9StandIn::SetDisplayModes({{1280, 720, 60, D3DFMT_X8R8G8B8}});
        ResetMessageQueue();
        ResetWindowClasses();
        // Nobody presses keys on this machine: a fatal error reports on standard error and ends.
        SetFatalErrorKeyboardPresent(false);
    }

    ~EngineFixture() override
    {
        SetFatalErrorKeyboardPresent(true);
        if (m_engine != nullptr)
            m_engine->Shutdown();
        m_engine.reset();
        // What an engine leaves in the process for the rest of its life: the next test starts another.
        FileSystem& fileSystem = *Singleton<FileSystem>::GetInstance();
        for (const char* shortcut : {"[SP]", "[CP]", "[PP]"})
            fileSystem.RemoveShortcut(shortcut);
        MaterialShaderAssembly::Clear();
        ImmediatePrimitive::Shutdown();
        ResetMessageQueue();
        ResetWindowClasses();
        D3D9StandIn::Restore();
    }

    Engine& Start(const std::string& configXml)
    {
        m_application = std::make_unique<RecordingApplication>(configXml);
        return StartWith(*m_application);
    }

    Engine& StartWith(VantorelUserApplication& application)
    {
        const char* arguments[] = {"velmora", "--autotest"};
        m_engine = std::make_unique<Engine>(2, arguments, &application);
        return *m_engine;
    }

    void Stop()
    {
        m_engine->Shutdown();
        m_engine.reset();
    }

    ManualClock m_clock;
    CapturedLog m_log;
    std::unique_ptr<RecordingApplication> m_application;
    std::unique_ptr<Engine> m_engine;
};
