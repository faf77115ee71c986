#pragma once

#include "audio/voice/VoiceOverPlayer.h"
#include "foundation/core/Delegate.h"
#include "foundation/text/Text.h"

#include <array>
#include <cstdint>

class Character;
class HudPlayer;
class QuizBuzzer;

// One side of a match: the player's main character and, for a human, the first-person arms of it; the
// display name and the number of the spoken name; the controller whose actions it reads; whether the
// computer plays it (with the quiz logic that buzzes for it in quiz games); its points; and a one-shot
// action wait that fires at once for the computer and, for a human, in the frame its confirm action
// (0x40574006) is pressed. The characters belong to whoever made them and outlive the player. Main
// thread only.
//
//   Player host(&tamo, nullptr, 1);
//   host.SetComputer(true);
//   host.SetActionCallback(Player::ActionCallback(&OnHostReady));
//   host.Update(dt);   // moves the characters, fires the wait
//
// Each library depends only on the libraries below it, and the voice apparatus lies in the audio library,
// below the world, so it cannot name a Player: it asks for the spoken-name number, the gender and the
// characters through VoiceOverPlayer, which is why Player derives from it and those five are virtual.
class Player : public VoiceOverPlayer
{
public:
    using ActionCallback = Delegate<void, Player&>;

    // Game actions read from the controller; an action counts as pressed when its value is above 0.
    static constexpr std::uint32_t ACTION_CONFIRM = 0x40574006u;
    static constexpr std::uint32_t ACTION_BUTTON = 0x40574007u;
    static constexpr std::array<std::uint32_t, 3> DEFAULT_ACTION_IDS = {0x40554002u, 0x40574000u, 0x40574001u};

    // The character is always given; arms may be null.
    Player(Character* character, Character* arms, std::uint32_t controller);
    ~Player() override = default;

    const Text& GetName() const { return m_name; }
    void SetName(const Text& name) { m_name = name; }
    // Counted from 1 in the voice-overs' spoken-name tables.
    std::int32_t GetNameIndex() const { return m_nameIndex; }
    void SetNameIndex(std::int32_t index) { m_nameIndex = index; }
    void SetFemale(bool female) { m_isFemale = female; }
    void SetQuizAi(QuizBuzzer* quizAi) { m_quizAi = quizAi; }
    QuizBuzzer* GetQuizAi() const { return m_quizAi; }
    void SetHudPanel(HudPlayer* panel) { m_hudPanel = panel; }
    HudPlayer* GetHudPanel() const { return m_hudPanel; }
    std::int32_t GetPoints() const { return m_points; }
    void SetPoints(std::int32_t points) { m_points = points; }
    bool IsComputer() const { return m_isComputer; }
    bool IsHuman() const { return m_isHuman; }
    // Whether a person plays the side in this minigame; SetComputer sets it as well.
    void SetHuman(bool human) { m_isHuman = human; }
    // Marks the side as played by the computer (or by a human).
    void SetComputer(bool computer);
    std::uint32_t GetController() const { return m_controller; }
    std::int32_t GetCursorType() const { return m_cursorType; }
    // Whether making this player active brings the on-screen pointer to its controller's pointer position
    // (on at construction). WerLuegt and Buchstabensalat clear it while they run: there the pointer sits
    // on the hotspot the game highlights (Buchstabensalat moves the highlight itself and the menu cursor
    // follows it), and moving it at a change of turn would make it jump off the highlighted letter, or
    // across the statement on a buzz, to wherever the new side's raw pointer lies, with that spot handed
    // to the board as a mouse move. They set it again when they unload, for the games after them.
    bool MovesPointer() const { return m_movesPointer; }
    void SetMovesPointer(bool moves) { m_movesPointer = moves; }
    void SetCursorType(std::int32_t type) { m_cursorType = type; }
    const std::array<std::uint32_t, 3>& GetActionIds() const { return m_actionIds; }
    // Replaces the second and third action ids together.
    void SetActionIds(std::uint32_t second, std::uint32_t third);
    Character* GetCharacter() const { return m_character; }
    Character* GetArms() const { return m_arms; }
    bool IsArmsActive() const { return m_armsActive; }
    void SetArmsActive(bool active) { m_armsActive = active; }
    // The arms while they are active and exist, else the main character.
    Character* GetActiveCharacter() const;

    // The mood of the character and, when present, of the arms.
    void SetMood(std::int32_t mood);
    // Waits for the player's action once; a second call before it fired replaces the callback.
    void SetActionCallback(const ActionCallback& callback);
    bool IsActionPending() const { return m_actionPending; }
    // Forgets a pending action wait without firing it.
    void ClearActionWait();
    // Updates the character, then the arms, then fires a pending action when its time has come.
    void Update(float dt);
    // The quiz logic's buzz for a computer player that has one; otherwise the controller's button.
    bool IsButtonPressed() const;
    // Three numbers per character, by id and outfit: base (Tamo 0, "SchoolTeacher" 3, "HippyGirl" 6,
    // "HipGuy" 9, "Beau" 12, "StrongGuy" 15, others 3) + outfit (1 when the variation holds "1", else 2
    // when it holds "2", else 0).
    std::int32_t GetCharacterNumber() const;
    // Whether the active character is the host.
    bool IsTamo() const;
    // Makes this player the match's active player (ActivePlayerSwitch).
    void SetActive();

    // What the voice-overs ask.
    std::int32_t GetNameNumber() const override { return m_nameIndex; }
    bool IsFemale() const override { return m_isFemale; }
    SpeakingCharacter* GetMainCharacter() const override;
    SpeakingCharacter* GetOverrideCharacter() const override;
    bool UsesOverrideCharacter() const override { return m_armsActive; }

private:
    bool IsActionPressed(std::uint32_t action) const;

    Text m_name;
    std::int32_t m_nameIndex = 0;
    bool m_isFemale = false;
    Character* m_character;
    Character* m_arms;
    QuizBuzzer* m_quizAi = nullptr;
    HudPlayer* m_hudPanel = nullptr;
    std::int32_t m_points = 0;
    bool m_isComputer = false;
    std::array<std::uint32_t, 3> m_actionIds = DEFAULT_ACTION_IDS;
    std::uint32_t m_controller;
    bool m_isHuman = true;
    std::int32_t m_cursorType = 0;
    bool m_movesPointer = true;
    bool m_actionPending = false;
    ActionCallback m_actionCallback;
    bool m_armsActive = false;
};
