/*
 * Prepares the surroundings for one main menu test and takes them down again. The constructor
 * first writes the movies and data files into the test's folder, then registers the fakes as the
 * instances that the menu code looks up. Those instances are shared by the whole program, so the
 * destructor clears them before the fakes are destroyed; otherwise the next test would find
 * dangling pointers. Tests read requests from m_calls and queued voice-overs from m_playQueue.
 */
#pragma once

#include "app/gamestates/GameStateStack.h"
#include "data/serialization/CastManager.h"
#include "tests/support/SampleData.h"
#include "tests/ui/base/UiTestElements.h"
#include "tests/ui/flash/FlashFixture.h"
#include "tests/ui/game/ProfileSaveDataFake.h"
#include "tests/ui/menu/MainMenuFakes.h"
#include "ui/base/HotspotManager.h"
#include "ui/game/UiLightShaft.h"
#include "ui/game/UiSaveData.h"
#include "ui/menu/MainMenu.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace MainMenuFakes
{
// A menu movie: its "init" registers three hotspots, left, right and below.
constexpr const char* MENU_MOVIE = R"(swfdecl 1
var showMode bool false
var popup.visible bool false
method init emits "RegisterHotspot:100;100" "RegisterHotspot:300;100" "RegisterHotspot:100;300"
method updateMenuElement
method closePopup
method openExitPopup
)";

// File names without folder and extension; the fixture writes the same movie under each, such as
// "Common/Gui/menu/Options.swf".
constexpr const char* MENU_MOVIES[] = {"Profile", "MainMenu", "TeamSelection", "NameSelection",
                                       "CharacterSelection", "MinigameSelection", "Statistics", "Options"};
} // namespace MainMenuFakes

// The fakes of MainMenuFakes put in place, and the Flash player with the eight menu movies, the sample
// layout and names table and a cast manager.
class MainMenuFixture : public FlashFixture
{
protected:
    MainMenuFixture()
        : m_world(m_calls), m_save([this](const std::string& call) { m_calls.Add(call); }), m_assets(m_calls), m_camera(m_calls), m_scene(m_calls)
    {
        for (const char* name : MainMenuFakes::MENU_MOVIES)
            WriteMovie(std::string("Common/Gui/menu/") + name + ".swf", MainMenuFakes::MENU_MOVIE);
        CopySample("Common/Utils/MainMenuInfo.xml");
        CopySample("Common/MiniGames/Common/General.csv");
        CastManager::SetInstance(&m_casts);
        UiGameWorld::SetInstance(&m_world);
        UiSaveData::SetInstance(&m_save);
        UiMiniGames::SetInstance(&m_games);
        UiAssetLoader::SetInstance(&m_assets);
        UiScene::SetInstance(&m_scene);
        UiGameFlow::SetInstance(&m_flow);
        // The hotspot manager is shared too, so each test starts without an active element.
        HotspotManager::GetInstance()->SetActiveElement(nullptr);
    }
    ~MainMenuFixture() override
    {
        // Entries still queued each hold a sample that has to be released, since no player
        // consumes the queue here.
        for (MenuVoiceOver& request : m_playQueue)
            request.sample->Release();
        HotspotManager::GetInstance()->SetActiveElement(nullptr);
        HotspotManager::GetInstance()->SetSelectedIndex(HotspotManager::NO_SELECTION);
        // Unregisters in the reverse order of the constructor.
        UiGameFlow::SetInstance(nullptr);
        UiScene::SetInstance(nullptr);
        UiAssetLoader::SetInstance(nullptr);
        UiMiniGames::SetInstance(nullptr);
        UiSaveData::SetInstance(nullptr);
        UiGameWorld::SetInstance(nullptr);
        CastManager::SetInstance(nullptr);
        GameStateStack::SetControllerPopupCancelAllowed(m_popupCancelAllowed);
    }

    void CopySample(const std::string& path)
    {
        // Reads in binary mode so that the bytes arrive unchanged. If the sample cannot be opened,
        // the file written is empty.
        std::ifstream in(SampleDataPath("/DvdPc/") + path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        m_folder.WriteFile(path, bytes.str());
    }

    // The paths of the play queue, in order.
    std::vector<std::string> PlayQueuePaths() const
    {
        std::vector<std::string> paths;
        for (const MenuVoiceOver& request : m_playQueue)
            paths.emplace_back(request.path.GetCString());
        return paths;
    }

    // The menu sets the program's lost-controller cancel and its screens clear it: given back at the end.
    const bool m_popupCancelAllowed = GameStateStack::IsControllerPopupCancelAllowed();
    // Declared before the fakes that refer to it, so it is built before them and destroyed after
    // them.
    MainMenuFakes::CallLog m_calls;
    MainMenuFakes::FakeWorld m_world;
    ProfileSaveDataFake m_save;
    MainMenuFakes::FakeMiniGames m_games;
    MainMenuFakes::FakeAssetLoader m_assets;
    MainMenuFakes::FakeCamera m_camera;
    MainMenuFakes::FakeScene m_scene;
    MainMenuFakes::FakeFlow m_flow;
    UiTestElements::SilentSounds m_sounds;
    CastManager m_casts;
    MenuPlayQueue m_playQueue;
};
