#pragma once

#include "app/gamestates/GameStateParameters.h"
#include "audio/music/MusicManager.h"
#include "data/serialization/CastManager.h"
#include "foundation/core/ThreadingMode.h"
#include "gameflow/save/ZMK3SaveData.h"
#include "gameflow/unlockables/UnlockablesMenuState.h"
#include "minigames/framework/assets/AssetLoader.h"
#include "tests/gameflow/GameFlowTestInput.h"
#include "tests/gameflow/SaveTestSupport.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/minigames/GatedAssetLoader.h"
#include "tests/ui/base/UiTestElements.h"
#include "tests/ui/flash/FlashFixture.h"
#include "tools/sampledata/ShopData.h"
#include "ui/base/HotspotManager.h"
#include "ui/base/UiBase.h"
#include "ui/cursor/FlashCursor.h"

#include <memory>
#include <string>

// The shop over the Flash stand-in with the sample data's movies, a cast manager, a gated asset loader, the captured log and a current profile with
// cash, in a scratch save folder; the state is initialised and loaded as the stack does it. The hotspot
// manager, the cursor types and the current data are restored afterwards.
class ShopFixture : public FlashFixture
{
protected:
    static constexpr std::uint32_t CASH = 100000;

    ShopFixture()
    {
        WriteMovie("Common/Gui/menu/UnlockablesCategories.swf", ShopData::CATEGORIES_MOVIE);
        WriteMovie("Common/Gui/menu/UnlockablesDetails.swf", ShopData::DETAILS_MOVIE);
        WriteMovie("Common/Gui/menu/UnlockablesFullscreen.swf", ShopData::FULLSCREEN_MOVIE);
        WriteMovie("Common/Gui/menu/Background.swf", ShopData::BACKGROUND_MOVIE);
        CastManager::SetInstance(m_casts.get());
        AssetLoader::SetInstance(&m_loader.Loader());
        MusicManager::SetInstance(&m_music);
        ZMK3SaveData::SetCurrent(new ZMK3SaveData());
        Data().SetAvailableCash(CASH);
    }

    ~ShopFixture() override
    {
        if (m_state != nullptr)
            m_state->Shutdown();
        m_state.reset();
        WaitForSave();
        MusicManager::SetInstance(nullptr);
        AssetLoader::SetInstance(nullptr);
        m_casts.reset();
        CastManager::SetInstance(nullptr);
        RestoreHotspotsAndCursor();
    }

    // Until a save that Shutdown started has finished (the save system's wait is in real time, whatever
    // the clock).
    static void WaitForSave()
    {
        EXPECT_TRUE(SaveGame::GetInstance()->WaitUntilFinished("the test's save"))
            << "the save did not finish";
    }

    static ZMK3SaveData& Data() { return *ZMK3SaveData::GetCurrent(); }
    static UnlockablesData& Unlocks() { return Data().GetUnlockables(); }

    UnlockablesMenuState& Open()
    {
        m_state = std::make_unique<UnlockablesMenuState>();
        GameStateParameters parameters(UnlockablesMenuState::STATE_NAME);
        m_state->Initialize(parameters);
        m_state->Load(parameters);
        m_state->OnLoaded(parameters);
        return *m_state;
    }

    // The movie fires the callbacks, then the shop handles them.
    void Fire(UiBase* movie, std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            SwfStandIn::FireExternalCall(movie->GetMovie()->GetPlayer(), name);
        m_state->ProcessCallbacks();
    }
    void FireCategories(std::initializer_list<const char*> names) { Fire(m_state->GetCategoriesMovie(), names); }
    void FireDetails(std::initializer_list<const char*> names) { Fire(m_state->GetDetailsMovie(), names); }
    void FireViewer(std::initializer_list<const char*> names) { Fire(m_state->GetFullscreenMovie(), names); }

    bool DetailsBool(const char* array, std::uint32_t index) const
    {
        bool value = false;
        m_state->GetDetailsMovie()->GetBoolElement(array, index, value);
        return value;
    }
    std::int32_t DetailsInt(const char* name) const
    {
        std::int32_t value = -1;
        m_state->GetDetailsMovie()->GetInt(name, value);
        return value;
    }

    // The functions the movie's script was asked to run since the logs were cleared.
    static std::vector<std::string> Calls(const UiBase* movie)
    {
        std::vector<std::string> names;
        const std::uint32_t player = SwfStandIn::GetPlayerNumber(movie->GetMovie()->GetPlayer());
        for (const SwfScriptCallRecord& call : SwfStandIn::GetScriptCalls())
            if (call.player == player)
                names.push_back(call.name);
        return names;
    }

    ScratchSaveFolder m_save{"shop"};
    std::unique_ptr<CastManager> m_casts = std::make_unique<CastManager>();
    // The log, captured from the start so that the loader's gate passes its lines on to it.
    CapturedLog m_log;
    GatedAssetLoader m_loader;
    UiTestElements::SilentSounds m_sounds;
    MusicManager m_music;
    std::unique_ptr<UnlockablesMenuState> m_state;
};
