// The manager's side of the players: whose turn it is (HUD markers and cursor types) and the in-game
// tutorial's texts of the current minigame.
#include "input/InputController.h"
#include "minigames/framework/MiniGameManager.h"
#include "ui/cursor/FlashCursor.h"
#include "ui/flash/FlashFile.h"
#include "ui/hud/HudPlayer.h"
#include "ui/screens/IngameTutorial.h"
#include "world/players/Player.h"

namespace
{
constexpr std::uint32_t kPlayersPointerX = 0x40564000;
constexpr std::uint32_t kPlayersPointerY = 0x40564001;
} // namespace

void MiniGameManager::SetPanelsActive(const Player* active, bool all)
{
    for (Player* player : m_players)
    {
        if (player != nullptr && player->GetHudPanel() != nullptr)
            player->GetHudPanel()->SetActive(all || player == active);
    }
}

void MiniGameManager::SetActivePlayer(Player* player)
{
    SetPanelsActive(player, false);
    if (player == m_activePlayer)
        return;
    const Player* previous = m_activePlayer;
    m_activePlayer = player;
    // The previous human's cursor type goes, whoever follows, nobody included. Were it kept when a second
    // human (or nobody, then a human) follows, every such turn would leave one more type on the stack, and
    // when both play at once (SetBothPlayersActive pops one) the cursor would keep a single player's type.
    if (previous != nullptr && previous->IsHuman())
        FlashCursor::PopCursorType();
    if (player == nullptr || !player->IsHuman())
        return;
    FlashCursor::PushCursorType(player->GetCursorType());
    // The pointer is handed over only while the player's pointer flag is set. The quiz boards that keep
    // the pointer on the hotspot they highlight clear it: placing it here would make it jump, at every
    // change of turn, off the highlighted letter to the new side's raw pointer position and hand the
    // board a mouse move there.
    if (!player->MovesPointer())
        return;
    InputController& input = *InputController::GetInstance();
    const std::int32_t controller = static_cast<std::int32_t>(player->GetController());
    m_cursorX = static_cast<std::int32_t>(input.GetValue(kPlayersPointerX, controller, 0));
    m_cursorY = static_cast<std::int32_t>(input.GetValue(kPlayersPointerY, controller, 0));
    FlashCursor::SetPosition(m_cursorX, m_cursorY);
    FlashFile::InjectMouseInput(false, false, static_cast<float>(m_cursorX), static_cast<float>(m_cursorY));
}

void MiniGameManager::SetBothPlayersActive()
{
    if (m_activePlayer != nullptr && m_activePlayer->IsHuman())
        FlashCursor::PopCursorType();
    m_activePlayer = nullptr;
    SetPanelsActive(nullptr, true);
}

void MiniGameManager::ClearActivePlayer()
{
    if (m_activePlayer != nullptr && m_activePlayer->IsHuman())
        FlashCursor::ClearCursorTypes();
    SetPanelsActive(nullptr, false);
    m_activePlayer = nullptr;
}

void MiniGameManager::ShowTutorialText(std::int32_t offset, bool inFront)
{
    // A page's key is formed from the current minigame's description Id: a minigame without a description
    // has no page to show, and before Init or after Shutdown there is no in-game tutorial to show it on
    // (both would be read through null).
    const MiniGameDescription* description = FindCurrentDescription();
    if (m_ingameTutorial != nullptr && description != nullptr)
        m_ingameTutorial->ShowTutorial(TutorialKey(description->id, offset), inFront);
}

void MiniGameManager::ShowTutorialTexts(std::int32_t firstOffset, std::int32_t secondOffset, bool inFront)
{
    // No description or no in-game tutorial: nothing to show, as for a single page.
    const MiniGameDescription* description = FindCurrentDescription();
    if (m_ingameTutorial != nullptr && description != nullptr)
        m_ingameTutorial->ShowAlternating(TutorialKey(description->id, firstOffset),
                                          TutorialKey(description->id, secondOffset), inFront);
}

void MiniGameManager::HideTutorial()
{
    // Hide would also make a loaded tutorial ready: that step belongs to the start sequence. A bare hide
    // of the movie is not enough either: a pair of pages would keep taking turns, and the next switch
    // would show the panel again by itself, bringing back a hint the game has just taken away from the
    // player. HidePages stops the turns as it hides.
    if (m_ingameTutorial != nullptr)
        m_ingameTutorial->HidePages();
}
