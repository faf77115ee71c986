/*
 * Runs one side of a match: it moves the characters, fires the one-shot action wait and answers
 * questions about input and identity. SetActionCallback arms the wait, and Update, called each
 * frame, decides when it fires. The pending flag alone says whether a wait exists, since a fired
 * callback stays stored.
 */
#include "world/players/Player.h"

#include "input/InputController.h"
#include "world/characters/Character.h"
#include "world/characters/CharacterIds.h"
#include "world/players/ActivePlayerSwitch.h"
#include "world/players/QuizBuzzer.h"

namespace
{
struct CharacterNumberBase
{
    const char* id;
    std::int32_t base;
};

constexpr std::int32_t kOtherCharacterNumberBase = 3;
constexpr CharacterNumberBase kCharacterNumberBases[] = {
    {"SchoolTeacher", 3}, {"HippyGirl", 6}, {"HipGuy", 9}, {"Beau", 12}, {"StrongGuy", 15},
};
} // namespace

Player::Player(Character* character, Character* arms, std::uint32_t controller)
    : m_character(character), m_arms(arms), m_controller(controller)
{
}

void Player::SetComputer(bool computer)
{
    m_isComputer = computer;
    // Overwrites an earlier SetHuman, so a differing value must be set after this call.
    m_isHuman = !computer;
}

void Player::SetActionIds(std::uint32_t second, std::uint32_t third)
{
    // The first id keeps its default.
    m_actionIds[1] = second;
    m_actionIds[2] = third;
}

Character* Player::GetActiveCharacter() const
{
    return m_armsActive && m_arms != nullptr ? m_arms : m_character;
}

void Player::SetMood(std::int32_t mood)
{
    m_character->SetMood(mood);
    if (m_arms != nullptr)
        m_arms->SetMood(mood);
}

void Player::SetActionCallback(const ActionCallback& callback)
{
    m_actionPending = true;
    m_actionCallback = callback;
}

void Player::ClearActionWait()
{
    m_actionPending = false;
    m_actionCallback = ActionCallback();
}

void Player::Update(float dt)
{
    m_character->Update(dt);
    if (m_arms != nullptr)
        m_arms->Update(dt);
    // A computer's wait fires in the next Update without any input. The test runs once per call,
    // so a wait set by the callback fires in a later Update at the earliest.
    if (!m_actionPending || (!m_isComputer && !IsActionPressed(ACTION_CONFIRM)))
        return;
    // Cleared before the call, not after it: the callback may set the next wait, which clearing
    // afterwards would wipe. The callback is called from a copy for the same reason.
    m_actionPending = false;
    const ActionCallback callback = m_actionCallback;
    // A wait set without a callback only waits: an unbound delegate has nothing to call.
    if (callback.IsBound())
        callback(*this);
}

bool Player::IsActionPressed(std::uint32_t action) const
{
    return InputController::GetInstance()->GetValue(action, static_cast<std::int32_t>(m_controller), 0) > 0.0f;
}

bool Player::IsButtonPressed() const
{
    // A computer side without quiz logic falls through to its controller's button.
    if (m_isComputer && m_quizAi != nullptr)
        return m_quizAi->CheckBuzz();
    return IsActionPressed(ACTION_BUTTON);
}

std::int32_t Player::GetCharacterNumber() const
{
    const String& variation = m_character->GetVariation();
    // "1" is looked for first, so a variation holding both digits counts as outfit 1. "HipGuy"
    // with a variation holding only "2" gives 9 + 2 = 11.
    const std::int32_t outfit = variation.Find("1") >= 0 ? 1 : variation.Find("2") >= 0 ? 2 : 0;
    const String& id = m_character->GetId();
    std::int32_t base = kOtherCharacterNumberBase;
    if (id == GetTamoCharacterId())
        base = 0;
    for (const CharacterNumberBase& entry : kCharacterNumberBases)
        if (id == entry.id)
            base = entry.base;
    return base + outfit;
}

bool Player::IsTamo() const
{
    // Goes by the active character, so active arms are compared by their own id, unlike
    // GetCharacterNumber, which reads the main character.
    return GetActiveCharacter()->GetId() == GetTamoCharacterId();
}

void Player::SetActive()
{
    ActivePlayerSwitch::Current().SetActivePlayer(*this);
}

// Defined here because converting to SpeakingCharacter needs the full Character type, which the
// header only declares.
SpeakingCharacter* Player::GetMainCharacter() const
{
    return m_character;
}

SpeakingCharacter* Player::GetOverrideCharacter() const
{
    return m_arms;
}
