#pragma once

#include "minigames/action/knoepfchendruecken/KnoepfchenDrueckenRules.h"
#include "minigames/framework/bases/ActionMiniGame.h"

#include <cstdint>
#include <memory>
#include <vector>

class ButtonCounter;
class Cast;
class HudNumber;
class HudTargetTime;
class KnoepfchenDrueckenMiniGameInfo;

// The button-mashing game: both players press their button as often as they can in one minute, each
// holding a counting device (ButtonCounter) that shows every press; the higher count wins, equal counts
// replay the whole minute. The host's final count is drawn once per attempt from a normal distribution
// of the difficulty's mean and deviation, and its count climbs evenly towards it. The players' points are
// their press counts. Characters and devices move by their state graphs only (the characters' animation
// locks are held from LoadContent to Unload).
//
//   READY UP -> START -> START COUNTDOWN (3 s) -> BUTTON MASHING (50 s) -> END COUNTDOWN (10 s) -> END
//   -> IS TIE -> FINAL WIDESHOT, or -> TIE -> START
class KnoepfchenDrueckenMiniGame : public ActionMiniGame
{
public:
    static const String EVENT_START_VOICE_FINISHED;
    static const String EVENT_START_COUNTDOWN_FINISHED;
    static const String EVENT_STOP_COUNTDOWN_FINISHED;
    static const String EVENT_STOP_VOICE_FINISHED;
    static const String EVENT_TIE_VOICE_FINISHED;

    // Game actions: the button went down, went up.
    static constexpr std::uint32_t ACTION_BUTTON_DOWN = 0x40574032u;
    static constexpr std::uint32_t ACTION_BUTTON_UP = 0x40574033u;
    static constexpr const char* SCENE = "SCENE_CENTER";
    static constexpr const char* PARAMETERS_NODE = "Parameters";
    static constexpr const char* BODY_PARAMETER = "chooseBodyMovement";
    static constexpr const char* HAND_PARAMETER = "chooseHandMovement";
    static constexpr std::int32_t HOST_COUNT_BEFORE_DRAW = 250;
    // A lead of more than this is clear.
    static constexpr std::int32_t CLEAR_LEAD = 20;

    KnoepfchenDrueckenMiniGame();
    // A game deleted without being unloaded still gives back its devices and locks.
    ~KnoepfchenDrueckenMiniGame() override;
    // The minigame registry's creator: a new game, not yet loaded.
    static MiniGame* Create();

    const char* GetName() const override { return "KnoepfchenDrueckenMiniGame"; }
    bool IsClearLead() const override;
    void LoadContent() override;
    void LoadAnimations() override;
    void LoadSounds() override;
    void Unload() override;
    void OnFinalWideshot() override;
    void OnSceneChanged(const String& sceneName) override;
    void PlayIdleAnimation(Player* /*player*/, bool /*crossFade*/) override {}
    void PlayLoseAnimation(Player* player) override;
    void PlayWinAnimation(Player* player) override;

    // The host's final count for this attempt, drawn from the engine-wide generator: two uniform numbers
    // (a first one of 0 is drawn again) through the normal distribution of the difficulty's mean, with
    // the maximum deviation as three standard deviations.
    std::int32_t DrawHostCount() const;
    // The press count of the player (0 or 1).
    std::int32_t GetCount(std::int32_t player) const;
    std::int32_t GetHostTargetCount() const { return m_hostTargetCount; }
    float GetElapsed() const { return m_elapsed; }
    const KnoepfchenDrueckenRules::ProgressMarks& GetProgressMarks(std::int32_t player) const { return m_marks[player & 1]; }
    bool IsComputerButtonHeld() const { return m_computerButtonHeld; }
    // Null before LoadContent and after Unload.
    ButtonCounter* GetDevice(std::int32_t player) const { return m_devices[player & 1].get(); }
    HudTargetTime* GetTimeDisplay() const { return m_timeDisplay; }
    HudNumber* GetMessage() const { return m_message; }
    const KnoepfchenDrueckenMiniGameInfo& GetSettings() const { return *m_settings; }

private:
    // The game's states and their transitions, joined to the framework's; run once by the constructor.
    void BuildStateMachine();
    void OnEnterStart();
    void OnEnterStartCountdown();
    void UpdateStartCountdown(float dt);
    void OnEnterButtonMashing();
    void UpdateButtonMashing(float dt);
    void OnEnterEndCountdown();
    void UpdateEndCountdown(float dt);
    void OnEnterEnd();
    void OnEnterTie();
    bool IsTie();

    void MashStep(float dt);
    void ReadHumanButton(std::int32_t player);
    void PlayComputer();
    void UpdateMovement(std::int32_t player);
    void AddPress(std::int32_t player);
    // "pressButton" or "releaseButton" to the player's character and device.
    void FireButtonEvent(std::int32_t player, const char* event);
    // The transition on both characters and both devices.
    void StartTransitionOnBoth(const char* transition);
    void StartTransitionOn(std::int32_t player, const char* transition);
    void SetMovementParameters(std::int32_t player, float value);
    void ShowSideTexts(bool visible);
    void ShowTimeDisplay(bool visible);
    void SetDevicesVisible(bool visible);
    void SetAnimationLocks(bool locked);
    void PlaySound(const char* name);
    bool IsComputer(std::int32_t player) const;
    Character* CharacterOf(std::int32_t player) const;
    // Both players' characters and, where they have them, their second ones.
    std::vector<Character*> PlayerCharacters() const;
    float CurrentMean() const;

    KnoepfchenDrueckenMiniGameInfo* m_settings;
    // The settings used when the description gives none.
    std::unique_ptr<KnoepfchenDrueckenMiniGameInfo> m_defaultSettings;
    HudTargetTime* m_timeDisplay = nullptr;
    std::unique_ptr<ButtonCounter> m_devices[2];
    float m_elapsed = 0.0f;
    Cast* m_materials = nullptr;
    bool m_computerButtonHeld = false;
    std::int32_t m_hostTargetCount = HOST_COUNT_BEFORE_DRAW;
    bool m_firstAttempt = true;
    KnoepfchenDrueckenRules::ProgressMarks m_marks[2];
    HudNumber* m_message = nullptr;
    std::int32_t m_lastCountdownValue = 0;
    bool m_endCommentPlayed = false;
    bool m_halfTimeCommentPlayed = false;
    bool m_locked = false;
};
