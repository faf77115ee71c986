/*
 * Shows one popup at a time and uses m_popupMode to remember which message it carries. The Show
 * methods all end in ShowPopupForm, which takes over the cursor type, drawing flag and hotspots of
 * the user interface; ClosePopup hands them back. CheckControllers looks at the controllers in a
 * fixed order: unavailable, then lost, then surplus and missing. It opens or closes the matching
 * message, and its result tells the caller whether the controllers allow play to go on.
 */
#include "app/gamestates/GameState.h"
#include "app/gamestates/GameStateStack.h"
#include "data/xml/TextManager.h"
#include "foundation/diagnostics/Transcript.h"
#include "input/InputController.h"
#include "input/mappers/GameInputIds.h"

// The stack's popup: showing and closing it, the player's input while it shows, and the controller
// check that shows and closes the controller messages.

namespace
{

// The popup is answered with the menu's back action.
constexpr std::uint32_t POPUP_ANSWER = GameInputIds::MENU_BACK;
// The menu directions in the order they are tested, with the hotspot direction each stands for.
constexpr struct
{
    std::uint32_t action;
    std::int32_t direction;
} MENU_DIRECTIONS[] = {{GameInputIds::MENU_UP, 0},
                       {GameInputIds::MENU_DOWN, 1},
                       {GameInputIds::MENU_LEFT, 2},
                       {GameInputIds::MENU_RIGHT, 3}};
constexpr std::int32_t NO_DIRECTION = -1;

constexpr std::int32_t LOST_CONTROLLER_TEXT = 0;
constexpr std::int32_t MISSING_CONTROLLER_TEXT = 20220;
constexpr std::int32_t CONTROLLERS_UNAVAILABLE_TEXT = 20230;
constexpr std::int32_t SURPLUS_CONTROLLER_TEXT = 20310;
constexpr std::int32_t ALTERNATIVE_CANCEL_TEXT = 61010;
constexpr std::int32_t TEXT_COLUMN = 1;

float ReadAction(std::uint32_t id)
{
    return InputController::GetInstance()->GetValue(id, 0, 0);
}

std::int32_t ReadIntegerAction(std::uint32_t id)
{
    // The cast cuts off the fraction, so a pointer delta of 0.6 reads as 0 and does not count as
    // movement.
    return static_cast<std::int32_t>(ReadAction(id));
}

const Text& GetGameText(std::int32_t id)
{
    return TextManager::GetInstance()->GetText(id, TEXT_COLUMN);
}

// The text with "%number%" replaced by the controller's number (its index + 1).
Text ControllerText(std::int32_t textId, std::int32_t controllerIndex)
{
    Text text(GetGameText(textId));
    // Replace changes the local copy, so the text behind GetGameText's reference keeps its
    // placeholder for the next controller.
    text.Replace(Text("%number%"), Text(controllerIndex + 1), 0, true);
    return text;
}
} // namespace

void GameStateStack::ShowMessage(const Text& headline, const Text& text, std::int32_t mode)
{
    ShowPopupForm(headline, text, 0, Text(), Text(), PopupButtonCallback(), PopupButtonCallback(), mode);
}

void GameStateStack::ShowPopupWithButton(const Text& headline, const Text& text, const Text& buttonText,
                                         const PopupButtonCallback& callback, std::int32_t mode)
{
    ShowPopupForm(headline, text, 1, buttonText, Text(), callback, PopupButtonCallback(), mode);
}

void GameStateStack::ShowPopup(const Text& headline, const Text& text, const Text& firstButtonText,
                               const Text& secondButtonText, const PopupButtonCallback& firstCallback,
                               const PopupButtonCallback& secondCallback, std::int32_t mode)
{
    ShowPopupForm(headline, text, 2, firstButtonText, secondButtonText, firstCallback, secondCallback, mode);
}

// The mode must not be POPUP_NONE: ClosePopup would then return early and leave the pushed cursor
// type and hotspot state behind. Without a popup box nothing is taken over and the call has no
// effect.
void GameStateStack::ShowPopupForm(const Text& headline, const Text& text, std::int32_t buttonCount,
                                   const Text& firstButtonText, const Text& secondButtonText,
                                   const PopupButtonCallback& firstCallback,
                                   const PopupButtonCallback& secondCallback, std::int32_t mode)
{
    if (Popup() == nullptr)
        return;
    // A popup that shows already gives back the cursor type, drawing flag and hotspots it took.
    ClosePopup();
    // Set after ClosePopup, which resets the mode to POPUP_NONE.
    m_popupMode = mode;
    Popup()->SetMissingController(mode == POPUP_MISSING_CONTROLLER);
    Popup()->Setup(headline, text, buttonCount, firstButtonText, secondButtonText);
    Popup()->SetButtonCallbacks(firstCallback, secondCallback);
    // A type is pushed even for a message without buttons, where it hides the cursor, so that
    // ClosePopup's one pop always has its match.
    m_popupUi->PushCursorType(buttonCount == 0 ? PopupUi::NO_CURSOR : 0);
    // Read before drawing is forced on, or ClosePopup would restore the forced value.
    m_savedRenderingEnabled = m_popupUi->IsRenderingEnabled();
    m_popupUi->SetRenderingEnabled(true);
    // The state is saved before the box's hotspots become current; the other way round, closing
    // would bring back the popup's own hotspots.
    m_popupUi->PushHotspotState();
    Popup()->MakeHotspotsCurrent();
    // With a count of 1, the first button reacts and the second does not; with 0, neither does.
    Popup()->SetHotspotEnabled(0, buttonCount >= 1);
    Popup()->SetHotspotEnabled(1, buttonCount >= 2);
    Popup()->SetVisible(true);
    // A scripted or headless run of this port has no screen: its transcript (Transcript.h) is the record
    // of what the screen showed, which the run's summary and the replay checks read. Nothing is recorded
    // unless a transcript is open.
    Transcript::Record("popup show mode %d buttons %d", mode, buttonCount);
}

// Calling this with no popup open is harmless: the mode check keeps the pops from outnumbering the
// pushes.
void GameStateStack::ClosePopup()
{
    if (m_popupMode == POPUP_NONE)
        return;
    // The popup leaving the screen (recorded as its showing is).
    Transcript::Record("popup close mode %d", m_popupMode);
    m_popupUi->SetRenderingEnabled(m_savedRenderingEnabled);
    m_popupUi->PopCursorType();
    m_popupMode = POPUP_NONE;
    // The box may be gone by now; the user interface still gets its state back.
    if (Popup() != nullptr)
        Popup()->SetVisible(false);
    m_popupUi->PopHotspotState();
}

bool GameStateStack::IsPopupShown(std::int32_t mode) const
{
    return m_popupMode == mode && IsPopupVisible();
}

bool GameStateStack::IsPopupVisible() const
{
    return Popup() != nullptr && Popup()->IsVisible();
}

// One source is used per call: the back action first, then pointer movement, then the menu
// directions.
void GameStateStack::TakePopupInput()
{
    const std::int32_t deltaX = ReadIntegerAction(GameInputIds::POINTER_DELTA_X);
    const std::int32_t deltaY = ReadIntegerAction(GameInputIds::POINTER_DELTA_Y);
    const bool firstButton = ReadAction(GameInputIds::POINTER_CLICK) != 0.0f;
    const bool secondButton = ReadAction(GameInputIds::POINTER_CLICK_END) != 0.0f;

    if (ReadAction(POPUP_ANSWER) != 0.0f)
    {
        AnswerPopupButton();
    }
    else if (deltaX != 0 || deltaY != 0)
    {
        m_popupCursorX = ReadIntegerAction(GameInputIds::POINTER_X);
        m_popupCursorY = ReadIntegerAction(GameInputIds::POINTER_Y);
    }
    else if (m_popupUi->GetEnabledHotspotCount() > 0)
    {
        std::int32_t direction = NO_DIRECTION;
        for (const auto& menuDirection : MENU_DIRECTIONS)
        {
            if (ReadAction(menuDirection.action) != 0.0f)
            {
                direction = menuDirection.direction;
                // The first direction in the table wins, so up and left held together move up.
                break;
            }
        }
        if (direction != NO_DIRECTION)
        {
            std::int32_t x = 0;
            std::int32_t y = 0;
            m_popupUi->FindHotspot(direction, x, y);
            // FindHotspot reports (0, 0) when nothing lies that way, and the cursor then stays
            // where it is.
            if (x != 0 || y != 0)
            {
                m_popupCursorX = x;
                m_popupCursorY = y;
            }
        }
    }
    // Runs after each of the branches, so a click with the pointer at rest still reaches the
    // interface, at the hotspot last chosen by direction.
    m_popupUi->SetCursorPosition(m_popupCursorX, m_popupCursorY);
    m_popupUi->InjectMouseInput(firstButton, secondButton, m_popupCursorX, m_popupCursorY);
}

// Serves both the back action and the cancel button of the lost-controller message. In modes other
// than the two tested here the popup stays open.
void GameStateStack::AnswerPopupButton()
{
    if (!IsPopupVisible())
        return;
    if (m_popupMode == POPUP_LOST_CONTROLLER)
    {
        ClosePopup();
        m_controllerConfig->SetRequiredControllerCount(1);
        // Told last, so the top state finds the popup closed and the required count already at 1.
        if (GameState* top = GetTop())
            top->OnControllerAbort();
    }
    else if (m_popupMode == POPUP_MENU_QUESTION)
    {
        ClosePopup();
    }
}

bool GameStateStack::CheckControllers(float dt)
{
    m_controllerConfig->Update(dt);
    // Without a game state or a popup box no message can be shown, and the unavailable check is
    // skipped.
    const bool canShow = !m_states.empty() && Popup() != nullptr;
    if (canShow)
    {
        if (m_controllerConfig->AreControllersUnavailable())
        {
            // A menu message is left in place, but the result is false all the same.
            if (!IsPopupShown(POPUP_CONTROLLERS_UNAVAILABLE) && !IsPopupShown(POPUP_MENU_MESSAGE))
                ShowMessage(Text(), GetGameText(CONTROLLERS_UNAVAILABLE_TEXT), POPUP_CONTROLLERS_UNAVAILABLE);
            return false;
        }
        if (IsPopupShown(POPUP_CONTROLLERS_UNAVAILABLE))
            ClosePopup();
    }
    if (m_controllerConfig->HasLostController())
        return CheckLostController();
    if (canShow)
        CheckCountedControllers();
    return !m_controllerConfig->HasSurplusController() && !m_controllerConfig->HasMissingController();
}

bool GameStateStack::CheckLostController()
{
    const std::int32_t index = m_controllerConfig->GetLostController();
    // The open message names another controller, so it is closed to let the new number appear
    // below.
    if (IsPopupShown(POPUP_LOST_CONTROLLER) && s_lostControllerShown != index)
        ClosePopup();
    // With no way to show a message, the connection alone decides whether to go on.
    if (m_states.empty() || Popup() == nullptr)
        return m_controllerConfig->IsConnected(index);
    if (!IsPopupShown(POPUP_LOST_CONTROLLER) && !IsPopupShown(POPUP_MENU_MESSAGE))
        ShowLostControllerMessage(index);
    return false;
}

void GameStateStack::ShowLostControllerMessage(std::int32_t index)
{
    const Text text = ControllerText(LOST_CONTROLLER_TEXT, index);
    // Only controllers after the first can be given up: index 0 gets a plain message, index 1 a
    // cancel button if that is allowed.
    if (index + 1 > 1 && s_controllerPopupCancelAllowed)
    {
        const Text cancelText = m_alternativeCancelText ? GetGameText(ALTERNATIVE_CANCEL_TEXT) : Text("Abbrechen");
        ShowPopupWithButton(Text(), text, cancelText, PopupButtonCallback(this, &GameStateStack::AnswerPopupButton),
                            POPUP_LOST_CONTROLLER);
    }
    else
    {
        ShowMessage(Text(), text, POPUP_LOST_CONTROLLER);
    }
    s_lostControllerShown = index;
}

void GameStateStack::CheckCountedControllers()
{
    // CheckControllers comes here only when no controller is lost, so this message is out of date.
    if (IsPopupShown(POPUP_LOST_CONTROLLER))
    {
        ClosePopup();
        s_lostControllerShown = NO_LOST_CONTROLLER;
    }

    if (m_controllerConfig->HasSurplusController())
    {
        // Testing the mode keeps the message from being closed and opened again on every check.
        if (!IsPopupShown(POPUP_SURPLUS_CONTROLLER))
            ShowMessage(Text(), GetGameText(SURPLUS_CONTROLLER_TEXT), POPUP_SURPLUS_CONTROLLER);
    }
    else if (IsPopupShown(POPUP_SURPLUS_CONTROLLER))
    {
        ClosePopup();
    }

    if (m_controllerConfig->HasMissingController())
    {
        if (!IsPopupShown(POPUP_MISSING_CONTROLLER))
            ShowMessage(Text(), ControllerText(MISSING_CONTROLLER_TEXT, m_controllerConfig->GetMissingController()),
                        POPUP_MISSING_CONTROLLER);
    }
    else if (IsPopupShown(POPUP_MISSING_CONTROLLER))
    {
        ClosePopup();
    }
}
