// The manager's menu cursor: mouse, keyboard and gamepads move it over the tutorial screen, the score
// screen and a human player's turn, and it reaches the Flash movies as the mouse.
#include "input/InputController.h"
#include "minigames/framework/MiniGameManager.h"
#include "ui/base/HotspotManager.h"
#include "ui/cursor/FlashCursor.h"
#include "ui/flash/FlashFile.h"
#include "ui/screens/IngameTutorial.h"
#include "ui/screens/TutorialScreen.h"
#include "world/players/Player.h"

namespace
{
constexpr std::int32_t kCursorAnyController = -1;
constexpr std::uint32_t kCursorActionBack = 0x40554001;
constexpr std::uint32_t kCursorActionPointerX = 0x40564000;
constexpr std::uint32_t kCursorActionPointerY = 0x40564001;
constexpr std::uint32_t kCursorActionMotionX = 0x40564002;
constexpr std::uint32_t kCursorActionMotionY = 0x40564003;
constexpr std::uint32_t kCursorActionPress = 0x40564004;
constexpr std::uint32_t kCursorActionRelease = 0x40564005;
// The direction actions in the order they are asked, with the hotspot direction each moves to.
constexpr struct
{
    std::uint32_t action;
    std::int32_t direction;
} kCursorDirections[] = {
    {0x40554004, HOTSPOT_UP},
    {0x40554006, HOTSPOT_DOWN},
    {0x40554003, HOTSPOT_LEFT},
    {0x40554005, HOTSPOT_RIGHT},
};

// The screen's movie is read only once its loader has published it.
bool IsTutorialLoaded(const TutorialScreen* screen)
{
    return screen != nullptr && screen->GetState() >= TutorialScreen::LOADED && screen->HasMovie();
}

float CursorInput(std::uint32_t action, std::int32_t controller)
{
    return InputController::GetInstance()->GetValue(action, controller, 0);
}
} // namespace

bool MiniGameManager::IsMenuCursorActive(std::int32_t& controller) const
{
    const bool tutorialShown = IsTutorialLoaded(m_tutorialScreen.get()) && m_tutorialScreen->IsVisible();
    if (tutorialShown || m_startStep == START_STEP_TUTORIAL || m_scoreScreenShown)
    {
        controller = kCursorAnyController;
        return true;
    }
    if (m_activePlayer != nullptr && m_activePlayer->IsHuman())
    {
        controller = static_cast<std::int32_t>(m_activePlayer->GetController());
        return true;
    }
    return false;
}

void MiniGameManager::JumpCursorToSelection()
{
    const Hotspot selected = HotspotManager::GetInstance()->GetHotspot(false);
    m_cursorX = selected.x;
    m_cursorY = selected.y;
}

void MiniGameManager::UpdateMenuCursor()
{
    std::int32_t controller = kCursorAnyController;
    m_menuInputActive = IsMenuCursorActive(controller);
    if (!m_menuInputActive)
        return;
    HotspotManager& hotspots = *HotspotManager::GetInstance();
    // While a game holds the hotspot-suspend flag (Buchstabensalat sets it when its board goes away) the
    // manager keeps the selection cleared, the game's own request: the hidden buttons stay registered, and
    // a selection kept there, or moved to by the directions below, would let a press pick an answer the
    // player cannot see.
    if (m_hotspotSuspended)
        hotspots.SetSelectedIndex(HotspotManager::NO_SELECTION);
    if (IsTutorialLoaded(m_tutorialScreen.get()) &&
        (CursorInput(kCursorActionBack, 0) != 0.0f || CursorInput(kCursorActionBack, 1) != 0.0f))
        m_tutorialScreen->CloseBackToMenuPopup();

    const bool pointerMoved = static_cast<std::int32_t>(CursorInput(kCursorActionMotionX, controller)) != 0 ||
                              static_cast<std::int32_t>(CursorInput(kCursorActionMotionY, controller)) != 0;
    if (pointerMoved)
    {
        m_cursorX = static_cast<std::int32_t>(CursorInput(kCursorActionPointerX, controller));
        m_cursorY = static_cast<std::int32_t>(CursorInput(kCursorActionPointerY, controller));
        // A game that chose the highlight itself this frame sets the hotspot-set-this-frame flag and asks
        // the manager to skip this step once: Buchstabensalat highlights the letter nearest the pointer
        // every frame, and clearing it on the same frame's pointer motion would take the highlight away
        // whenever the mouse moves.
        if (DESELECT_ON_POINTER_MOVE && !m_hotspotSetThisFrame)
            hotspots.SetSelectedIndex(HotspotManager::NO_SELECTION);
    }
    else if (!m_hotspotSuspended && hotspots.GetEnabledHotspotCount() > 0)
    {
        for (const auto& entry : kCursorDirections)
        {
            if (CursorInput(entry.action, controller) == 0.0f)
                continue;
            if (hotspots.GetSelectedIndex() == HotspotManager::NO_SELECTION)
                hotspots.SetSelectedIndex(hotspots.FindNearestHotspot(Vector2i(m_cursorX, m_cursorY)));
            else
                hotspots.MoveSelection(entry.direction, false);
            JumpCursorToSelection();
            break;
        }
    }
    const bool pressed = CursorInput(kCursorActionPress, controller) != 0.0f;
    const bool released = CursorInput(kCursorActionRelease, controller) != 0.0f;

    TutorialScreen* screen = m_tutorialScreen.get();
    const bool placing = screen != nullptr && m_startStep == START_STEP_TUTORIAL &&
                         (screen->GetState() == TutorialScreen::BUTTONS_DISABLED ||
                          screen->GetState() == TutorialScreen::BUTTONS_ENABLED) &&
                         !screen->IsCursorPlaced() && m_ingameTutorial->GetState() == IngameTutorial::READY;
    if (placing && !pointerMoved && hotspots.GetHotspotCount() > 0)
    {
        hotspots.SetActiveElement(screen);
        // The screen's IsSelectionOutside is the check this step needs: no valid hotspot of the screen
        // is selected, so the one nearest to the cursor is taken.
        if (screen->IsSelectionOutside())
            hotspots.SetSelectedIndex(hotspots.FindNearestHotspot(Vector2i(m_cursorX, m_cursorY)));
        JumpCursorToSelection();
        screen->SetCursorPlaced(true);
    }
    else if (m_cursorJumpRequested)
    {
        JumpCursorToSelection();
        m_cursorJumpRequested = false;
    }
    m_hotspotSetThisFrame = false;
    FlashCursor::SetPosition(m_cursorX, m_cursorY);
    FlashFile::InjectMouseInput(pressed, released, static_cast<float>(m_cursorX), static_cast<float>(m_cursorY));
}
