#pragma once

#include "data/files/FileSystem.h"
#include "data/serialization/CastManager.h"
#include "models/gr2/Gr2Startup.h"
#include "render/cameras/CameraStack.h"
#include "render/cameras/CameraView.h"
#include "render/cameras/PerspectiveCamera.h"
#include "tests/models/gr2/ConversionTablesScope.h"
#include "tests/models/gr2/RecordingMaterialAssembly.h"
#include "tests/scene/queue/RenderQueueFixture.h"
#include "tests/support/SampleData.h"
#include "world/characters/Character.h"

#include <memory>
#include <string>

// The characters of the generated sample data behind "[CHARP]", with a cast manager of the test's own,
// the model runtime started, and a perspective camera at the origin looking down -z as the scene camera
// of the one view rendered. Characters are made by Make from their id ("[CHARP]/<id>/<id>.gr2").
class CharacterFixture : public RenderQueueFixture
{
protected:
    static constexpr const char* GRAPH_FOLDER = "[CHARP]/Animation/SchoolTeacher/General/";
    static constexpr const char* GRAPH = "[CHARP]/Animation/SchoolTeacher/General/SchoolTeacherGeneral.gsf";
    static constexpr const char* MODERATOR_FOLDER = "[CHARP]/Animation/Moderator/General/";
    static constexpr const char* MODERATOR_GRAPH = "[CHARP]/Animation/Moderator/General/ModeratorGeneral.gsf";
    static constexpr const char* TEST_CLIPS = "[CHARP]/Animation/Tamo/Test";
    static constexpr const char* GENERIC_CLIPS = "[CHARP]/Animation/Tamo/Generic";

    CharacterFixture() : m_current(m_queue.get())
    {
        CastManager::SetInstance(&m_casts);
        ApplyLayout(false);
        FileSystem::GetInstance()->AddShortcut("[CHARP]", SampleDataPath("/DvdPc/Common/Characters").c_str());
        InitializeGr2();
        m_camera.Update(0.0f);
        m_view.sceneCamera = &m_camera;
        CameraStack& cameras = *CameraStack::GetInstance();
        cameras.SetViewCount(1);
        cameras.SetView(0, &m_view);
        cameras.SetCurrentViewIndex(0);
    }
    ~CharacterFixture() override
    {
        CameraStack::GetInstance()->SetViewCount(0);
        RestoreGr2RuntimeDefaults();
        FileSystem::GetInstance()->RemoveShortcut("[CHARP]");
        while (m_casts.GetRootCastCount() > 0)
            m_casts.RemoveCast(m_casts.GetRootCast(0));
        CastManager::SetInstance(nullptr);
    }

    static std::unique_ptr<Character> Make(const std::string& id, const std::string& variation = "Default")
    {
        const String path = String::Format("[CHARP]/%s/%s.gr2", id.c_str(), id.c_str());
        return std::make_unique<Character>(String(id.c_str()), path, String(variation.c_str()));
    }

    // The clips of the test folder registered on the character: "clipLong" and "clipOther" (2 s),
    // "clipShort" (0.2 s), "thinkNormal" (2 s), "buzzerStressedHit" (0.2 s).
    static void RegisterTestClips(Character& character)
    {
        for (const char* name : {"clipLong", "clipOther", "clipShort", "thinkNormal", "buzzerStressedHit"})
            character.LoadAnimations(TEST_CLIPS, name, false);
    }

    // How many draws executing the queue issues.
    std::size_t ExecutedDraws()
    {
        ClearCalls();
        m_queue->Execute(nullptr);
        return Calls("IDirect3DDevice9::DrawIndexedPrimitive").size();
    }

    CastManager m_casts;
    ConversionTablesScope m_tables;
    RecordingMaterialAssembly m_assembly;
    RenderQueue::CurrentScope m_current;
    PerspectiveCamera m_camera;
    CameraView m_view;
};
