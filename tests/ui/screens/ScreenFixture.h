#pragma once

#include "data/serialization/CastManager.h"
#include "tests/support/ui/FlashCursorAtRest.h"
#include "tests/ui/base/UiTestElements.h"
#include "tests/ui/hud/HudFixture.h"
#include "ui/base/HotspotManager.h"
#include "ui/cursor/FlashCursor.h"
#include "ui/game/UiMiniGames.h"

#include <array>
#include <memory>
#include <string>

// The minigame manager as the screens see it, set by the test.
class FakeMiniGames : public UiMiniGames
{
public:
    std::int32_t platform = PC_PLATFORM;
    String className = String("WoLiegtWasMiniGame");
    std::array<std::vector<PlayerListEntry>, SIDE_COUNT> lists;

    std::int32_t GetInputPlatform() const override { return platform; }
    String GetCurrentClassName() const override { return className; }
    std::vector<PlayerListEntry> GetPlayerList(std::int32_t side) const override { return lists.at(side); }
};

// The Flash player with the sample data's screen movies, tutorial table and pictures ("[PFP]" is
// "[PP]/Pc"), the Flash cursor, a cast manager, a silent GUI-sound manager and a fake minigame manager installed;
// the hotspot manager, Flash input and the cursor are put back after each test.
class ScreenFixture : public HudFixture
{
protected:
    static constexpr const char* TUTORIAL_TABLE = "Common/MiniGames/IngameTutorials.csv";

    ScreenFixture()
    {
        FileSystem::GetInstance()->AddShortcut("[PFP]", "[PP]/Pc");
        for (const char* file : {"Pc/Gui/hud/HudTutorial.swf", "Pc/Gui/hud/HudTutorial_move.swf",
                                 "Common/Gui/menu/Pregame.swf", "Common/Gui/menu/Score.swf", TUTORIAL_TABLE,
                                 "Pc/Tutorials/WoLiegtWasMiniGame_01.tga", "Pc/Tutorials/WoLiegtWasMiniGame_02.tga",
                                 "Pc/Tutorials/WoLiegtWasMiniGame_03.tga",
                                 "Pc/Tutorials/Move/WoLiegtWasMiniGame_01.tga", "Common/Utils/IntroScreen.xml",
                                 "Common/Gui/Misc/Cursor.swf", "Common/MetaData/Cursor.xml"})
            CopySampleFile(m_folder, file);
        CastManager::SetInstance(m_casts.get());
        FlashCursor::InitFlashCursor();
        UiMiniGames::SetInstance(&m_games);
    }

    ~ScreenFixture() override
    {
        UiMiniGames::SetInstance(nullptr);
        HotspotManager& hotspots = *HotspotManager::GetInstance();
        hotspots.SetActiveElement(nullptr);
        hotspots.ClearHotspots();
        hotspots.SetSelectedIndex(HotspotManager::NO_SELECTION);
        FlashFile::SetInputEnabled(false);
        ShutDownFlashCursorToRest();
        m_casts.reset();
        CastManager::SetInstance(nullptr);
        FileSystem::GetInstance()->RemoveShortcut("[PFP]");
    }

    std::size_t Count(const std::string& line) const
    {
        std::size_t count = 0;
        for (const std::string& message : m_log.Messages())
            count += message.find(line) != std::string::npos ? 1 : 0;
        return count;
    }

    // The line a GUI sound played through the silent manager writes (built in steps, which keeps g++'s
    // bounds checks quiet).
    static std::string PlayedLine(const char* sound)
    {
        return Joined({"UiSoundManager::PlaySoundAt: Sound '", sound, "' is not registered!"});
    }

    static std::size_t CallCount(const UiBase& screen, const std::string& call)
    {
        std::size_t count = 0;
        for (const std::string& made : Calls(screen))
            count += made == call ? 1 : 0;
        return count;
    }

    UiTestElements::SilentSounds m_sounds;
    FakeMiniGames m_games;
    std::unique_ptr<CastManager> m_casts = std::make_unique<CastManager>();
};
