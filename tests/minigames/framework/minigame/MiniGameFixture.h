#pragma once

#include "audio/music/MusicManager.h"
#include "audio/voice/VoiceApparatus.h"
#include "data/serialization/Cast.h"
#include "data/xml/TextManager.h"
#include "foundation/core/Guid.h"
#include "foundation/core/ServiceSlot.h"
#include "minigames/framework/MiniGameInfo.h"
#include "minigames/framework/MiniGameManager.h"
#include "minigames/framework/MiniGameSaveData.h"
#include "minigames/framework/scenes/Scene.h"
#include "scene/services/FastForwardState.h"
#include "tests/support/minigames/ScriptedInputMapper.h"
#include "tests/support/minigames/ScriptedMiniGame.h"
#include "platform/swf/SwfStandIn.h"
#include "tests/support/CapturedLog.h"
#include "tests/world/characters/CharacterFixture.h"
#include "ui/flash/FlashFile.h"
#include "ui/hud/HudReadyUp.h"
#include "world/characters/Character.h"
#include "world/players/Player.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// Counts the minigame's raising and lowering of the game-wide fast-forward flag.
class RecordingFastForward final : public FastForwardState
{
public:
    bool IsActive() const override { return active; }
    void Begin() override
    {
        active = true;
        ++begins;
    }
    void End() override
    {
        active = false;
        ++ends;
    }

    bool active = false;
    std::int32_t begins = 0;
    std::int32_t ends = 0;
};

// Save data that keeps its integer statistics.
class StatisticsSaveData final : public MiniGameSaveData
{
public:
    std::int32_t GetStatisticInt(const String& name) const override
    {
        const auto found = ints.find(name.GetCString());
        return found != ints.end() ? found->second : 0;
    }
    void SetStatisticInt(const String& name, std::int32_t value) override { ints[name.GetCString()] = value; }

    std::map<std::string, std::int32_t> ints;
};

// The Flash player (on its stand-in) started while it lives, for the HUD movies of the sample data.
class StartedFlash
{
public:
    StartedFlash()
    {
        SwfStandIn::Restore();
        FlashFile::CreateHeap();
        FlashFile::Initialize();
    }
    ~StartedFlash()
    {
        FlashFile::Shutdown();
        FlashFile::DestroyHeap();
        SwfStandIn::Restore();
    }
};

// A match of a human (player 1, controller 0) against a second player (the computer unless a test
// makes it human), the HUD movies and the text sheet of the sample data, the standard scenes, scripted
// input and the fakes of the fast-forward flag and the save data; every global the minigame reaches is
// restored at the end. Frames run on virtual time.
class MiniGameFixture : public CharacterFixture
{
public:
    // Exact in float, so sums of frames land on the times the tests name.
    static constexpr float FRAME = 0.0625f;
    static constexpr const char* TEXT_GROUP = "MiniGameTexts";
    static constexpr const char* SCENE_NAMES[] = {"SCENE_INTRO",         "SCENE_RULES",          "SCENE_READY_UP",
                                                  "SCENE_CENTER",        "SCENE_WIN_PLAYER_ONE", "SCENE_WIN_PLAYER_TWO"};

    MiniGameFixture()
        : m_firstCharacter("HipGuy", "[CHARP]/HipGuy/HipGuy.gr2", "Default"),
          m_secondCharacter("Tamo", "[CHARP]/Tamo/Tamo.gr2", "Default"),
          m_moderator("Marvik", "[CHARP]/Marvik/Marvik.gr2", "Default"), m_first(&m_firstCharacter, nullptr, 0), m_second(&m_secondCharacter, nullptr, 1),
          m_gameObjects("GameObjects", 0, Guid()), m_globalScenes("GlobalScenes", 0, Guid()), m_scenes("Scenes", 0, Guid())
    {
        TextManager::GetInstance()->LoadTextFile("[PP]/Common/Text/german.csv", TEXT_GROUP, true);
        m_first.SetName("Anna");
        m_second.SetName("Tamo");
        m_second.SetComputer(true);
        Manager().SetPlayers(&m_first, &m_second);
        ServiceSlot<FastForwardState>::Install(&m_fastForward);
        MiniGameSaveData::SetInstance(&m_save);
        MusicManager::SetInstance(&m_music);
        m_input = &ScriptedInputMapper::Install();
        for (const char* name : SCENE_NAMES)
        {
            auto* scene = new Scene();
            scene->SetName(name);
            m_scenes.CreateMember(scene, 0);
        }
    }

    ~MiniGameFixture() override
    {
        ScriptedInputMapper::Remove();
        MusicManager::SetInstance(nullptr);
        MiniGameSaveData::SetInstance(nullptr);
        ServiceSlot<FastForwardState>::Install(nullptr);
        MiniGameManager& manager = Manager();
        manager.SetPlayers(nullptr, nullptr);
        manager.SetRunningMiniGame(nullptr);
        manager.ClearActivePlayer();
        manager.ClearResults();
        manager.ClearDescriptions();
        manager.SetCurrentName(String());
        manager.SetDifficulty(MiniGameManager::DEFAULT_DIFFICULTY);
        manager.SetFirstPersonView(false);
        TextManager::GetInstance()->UnloadGroup(TEXT_GROUP);
    }

    static MiniGameManager& Manager() { return *MiniGameManager::GetInstance(); }

    // A game as Init leaves it: the HUD, the ready-up prompt, the scenes and the general voice-overs.
    std::unique_ptr<ScriptedMiniGame> MakeGame(float playSeconds = 2.0f, std::int32_t firstPoints = 3,
                                               std::int32_t secondPoints = 1)
    {
        auto game = std::make_unique<ScriptedMiniGame>("ScriptedMiniGame", playSeconds, firstPoints, secondPoints);
        Prepare(*game);
        return game;
    }

    // What Init leaves a game with: the scenes, the settings, the moderator, the general voice-overs, the
    // HUD and the ready-up prompt.
    void Prepare(MiniGame& game)
    {
        game.SetCasts(&m_gameObjects, &m_globalScenes, &m_scenes);
        game.SetInfo(&m_info);
        game.SetWorld(&m_moderator, nullptr, nullptr);
        game.GetVoiceApparatus().LoadVoiceOvers("[PP]/Common/MiniGames/Common/General.csv",
                                                "[PP]/Common/MiniGames/Common/VoiceOvers", false);
        game.CreateHud();
        game.CreateReadyUpHud();
    }

    // Frames of FRAME until the game is in the state (true) or the seconds have run out (false).
    static bool RunUntilState(ScriptedMiniGame& game, const std::string& state, float seconds)
    {
        for (float time = 0.0f; time < seconds; time += FRAME)
        {
            if (game.CurrentState() == state)
                return true;
            game.Update(FRAME);
        }
        return game.CurrentState() == state;
    }

    // One frame with the action held by the controller.
    void Press(ScriptedMiniGame& game, std::uint32_t action, std::int32_t controller)
    {
        m_input->Set(action, controller, 1.0f);
        game.Update(FRAME);
        m_input->Release(action, controller);
    }

    // Through the intro into READY UP and the ready-up of player 1 (player 2 being the computer), until
    // the game's own state runs.
    void PlayToGame(ScriptedMiniGame& game)
    {
        game.Begin();
        Press(game, MiniGame::ACTION_SKIP, 0);
        game.Update(FRAME);
        ASSERT_EQ(game.CurrentState(), "READY UP");
        Press(game, Player::ACTION_CONFIRM, 0);
        ASSERT_TRUE(RunUntilState(game, ScriptedMiniGame::PLAY_STATE, 1.0f));
    }

    // A root variable of the widget's movie as the Flash stand-in holds it (after the widgets' update);
    // empty when the movie has none.
    static std::string Variable(const UiBase& widget, const std::string& path)
    {
        const auto& variables = SwfStandIn::GetVariables(widget.GetMovie()->GetPlayer());
        const auto found = variables.find(path);
        return found != variables.end() ? found->second : std::string();
    }

    // The states entered since the log was last cleared, in order.
    std::vector<std::string> EnteredStates() const
    {
        std::vector<std::string> states;
        const std::string prefix = "Entering state: ";
        for (const std::string& message : m_log.Messages())
        {
            if (message.starts_with(prefix))
                states.push_back(message.substr(prefix.size()));
        }
        return states;
    }

    StartedFlash m_flash;
    CapturedLog m_log;
    Character m_firstCharacter;
    Character m_secondCharacter;
    Character m_moderator;
    Player m_first;
    Player m_second;
    // The data sets a loaded game has; only the scenes hold members here.
    Cast m_gameObjects;
    Cast m_globalScenes;
    Cast m_scenes;
    MiniGameInfo m_info;
    RecordingFastForward m_fastForward;
    StatisticsSaveData m_save;
    // Without tracks: each start it is asked for is named in the log.
    MusicManager m_music;
    ScriptedInputMapper* m_input = nullptr;
};
