#pragma once

#include "app/gamestates/GameStateParameters.h"
#include "app/gamestates/GameStateStack.h"
#include "foundation/core/ThreadingMode.h"
#include "input/InputController.h"
#include "platform/windows/ManualClock.h"
#include "tests/app/gamestates/GameStateFakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A game-state stack with recording services and a scripted input mapper, run frame by frame. The
// stack loads inline unless the test turns threading on before the fixture creates it.
class GameStateStackTest : public ::testing::Test
{
protected:
    static constexpr float FRAME_TIME = 1.0f / 60.0f;

    GameStateStackTest()
    {
        Journal::Get().Clear();
        InputController::GetInstance()->RegisterInputMapper("scripted", mapper);
        stack.SetCameras(&cameras);
        stack.SetLoadingIndicator(&loading);
        stack.SetPopupUi(&popupUi);
        stack.SetDefaultCamera(defaultCamera);
    }

    ~GameStateStackTest() override
    {
        stack.PopAllNow();
        InputController::GetInstance()->UnregisterInputMapper("scripted");
    }

    // One frame as the application runs it.
    void RunFrame()
    {
        stack.ProcessCommands(FRAME_TIME);
        stack.Update(FRAME_TIME);
        stack.PrepareRenderAll();
        stack.RenderTop();
    }

    void Push(const char* stateName) { stack.QueuePush(new GameStateParameters(stateName)); }

    // Pushes the states and runs frames until they are all on the stack.
    void PushNow(const std::vector<const char*>& stateNames)
    {
        for (const char* name : stateNames)
        {
            Push(name);
            stack.ProcessCommands(FRAME_TIME);
            stack.ProcessCommands(FRAME_TIME);
        }
        Journal::Get().Clear();
    }

    std::vector<std::string> StateNames() const
    {
        std::vector<std::string> names;
        for (std::size_t index = 0; index < stack.GetStateCount(); ++index)
            names.emplace_back(stack.GetState(index)->GetName().GetCString());
        return names;
    }

    // The journal without camera updates and views, which every frame writes many of.
    static std::vector<std::string> Calls()
    {
        std::vector<std::string> calls;
        for (const std::string& entry : Journal::Get().Entries())
            if (entry.rfind("view ", 0) != 0 && entry.rfind("camera update ", 0) != 0)
                calls.push_back(entry);
        return calls;
    }

    ManualClock clock;
    ScopedThreadingMode threading{ThreadingMode::Inline};
    ScriptedMapper* mapper = new ScriptedMapper();
    RecordingCameras cameras;
    OrthogonalCamera* defaultCamera = cameras.MakeScreenCamera("default");
    RecordingLoadingIndicator loading;
    RecordingPopupUi popupUi;
    GameStateStack stack;
};
