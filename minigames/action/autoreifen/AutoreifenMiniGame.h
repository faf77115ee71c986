#pragma once

#include "minigames/action/autoreifen/AutoreifenRules.h"
#include "minigames/framework/bases/ActionMiniGame.h"
#include "render/cameras/LookAtCameraController.h"

#include <cstdint>
#include <memory>
#include <vector>

class AutoreifenMiniGameInfo;
class Cast;
class Character;
class HudAngle;
class HudAutoreifen;
class HudPercent;
class SoundControl;
class StrengthGesture;
class Tire;

// The tire-rolling game: the sides take turns rolling a tire across the stage through the gap between two
// boxes, five tires each, a pass scoring one. A human stops a sweeping direction indicator (inside the
// cone the tire goes through the gap, outside into a box) and throws with a swing whose strength plays
// back on the power bar, releasing at the wanted power: between the markers a good throw, below a light
// one that slows and may stop short, above a strong one that curves and wobbles. The computer throws well
// with its difficulty's chance, otherwise lightly or strongly into a box. A side that can no longer be
// caught loses at once; a tie after ten tires goes on in sudden-death pairs.
//
//   READY UP -> NEXT TIRE -> IS AI TURN -> PLAYER AIMING -> LOADING POWERBAR -> ROLLING, or
//   TAMO AIMING -> ROLLING; ROLLING -> FOLLOWING TIRE -> PLAYER REACTION -> IS GAME OVER -> NEXT TIRE or
//   FINAL WIDESHOT
class AutoreifenMiniGame : public ActionMiniGame
{
public:
    static const String EVENT_NEXT_TIRE_VO_FINISHED;
    static const String EVENT_DIRECTION_CHOSEN;
    static const String EVENT_POWERBAR_BUTTON_RELEASED;
    static const String EVENT_AI_ROLLING_TIMER;
    static const String EVENT_ROLLING;
    static const String EVENT_TIRE_PASSED;
    static const String EVENT_TIRE_MISSED;
    static const String EVENT_REACTION_FINISHED;

    // Game actions: stop the indicator, start the power bar, release the throw, end of the press.
    static constexpr std::uint32_t ACTION_DIRECTION = 0x40574038u;
    static constexpr std::uint32_t ACTION_POWER_START = 0x40574019u;
    static constexpr std::uint32_t ACTION_RELEASE = 0x40574042u;
    static constexpr std::uint32_t ACTION_POWER_END = 0x40574018u;
    static constexpr std::int32_t TIRES_PER_PLAYER = 5;
    static constexpr const char* STATISTIC_DISTANCE = "tireRollDistance";

    AutoreifenMiniGame();
    // A game deleted without being unloaded still gives back its tire, gestures and hooks.
    ~AutoreifenMiniGame() override;

    const char* GetName() const override { return "AutoreifenMiniGame"; }
    bool IsClearLead() const override;
    void LoadContent() override;
    void LoadAnimations() override;
    void LoadSounds() override;
    void Unload() override;
    void UpdateScene() override;
    void OnFinalWideshot() override;
    void OnSceneChanged(const String& sceneName) override;
    void PlayIdleAnimation(Player* /*player*/, bool /*crossFade*/) override {}
    void PlayLoseAnimation(Player* player) override;
    void PlayWinAnimation(Player* player) override;
    void HandleInput(float dt) override;
    void FixedUpdate(float step) override;
    // The pose hook of player one's second model: while head tracking is on, its head turns towards the
    // rolling tire, read from the pose the model's frame has just sampled.
    virtual void TrackHead(Character& model, float dt);

    std::uint32_t GetTireCount() const { return m_tireCount; }
    Player* GetRollingPlayer() const { return m_rollingPlayer; }
    std::int32_t GetTiresLeft(std::int32_t player) const { return m_tiresLeft[player & 1]; }
    float GetAimValue() const { return m_aimValue; }
    float GetPower() const { return m_power; }
    float GetLateralOffset() const { return m_lateralOffset; }
    bool IsTireMoving() const { return m_tireMoving; }
    bool HasPassed() const { return m_passed; }
    bool IsAiming() const { return m_aiming; }
    bool IsInPowerPhase() const { return m_powerPhase; }
    bool IsHeadTracking() const { return m_headTracking; }
    const Vector3& GetTargetPoint() const { return m_targetPoint; }
    const AutoreifenRules::Motion& GetMotion() const { return m_motion; }
    AutoreifenRules::Gap GetGap() const;
    // Null before LoadContent and after Unload.
    Tire* GetTire() const { return m_tire.get(); }
    StrengthGesture* GetGesture(std::int32_t player) const { return m_gestures[player & 1].get(); }
    const AutoreifenMiniGameInfo& GetSettings() const { return *m_settings; }

private:
    void OnEnterNextTire();
    bool IsAiTurn();
    void OnEnterPlayerAiming();
    void UpdatePlayerAiming(float dt);
    void OnExitPlayerAiming();
    void OnEnterTamoAiming();
    void OnEnterPowerPhase();
    void UpdatePowerPhase(float dt);
    void OnExitPowerPhase();
    void OnEnterRolling();
    void OnEnterFollowing();
    void UpdateFollowing(float dt);
    void OnExitFollowing();
    void OnEnterReaction();
    void OnExitReaction();
    bool IsGameOver();

    // A swing gesture has measured its strength (the rolling side's), or has played its power out.
    void OnSwingMeasured();
    void OnSwingFinished();
    // The computer's throw: power and offset.
    void ChooseComputerThrow(const AutoreifenRules::Gap& gap);
    void CheckTire();
    // The check's result arrives as the event after the delay; standStill stops the tire where it is.
    void EndRoll(const String& event, float delay, bool standStill);
    void WriteTireHud();
    void ShowPanels(bool visible);
    void ShowHuds(bool angle, bool tire, bool power);
    void PlayOnShownModel(Player* player, const char* transition);
    void StopRollingSound();
    bool IsFirstPlayerWatching(const Player* player) const;
    std::int32_t RollingIndex() const;
    Character* ShownModel(const Player* player) const;

    std::unique_ptr<StrengthGesture> m_gestures[2];
    AutoreifenMiniGameInfo* m_settings;
    // The defaults the game plays on while the description has no tire-rolling settings.
    std::unique_ptr<AutoreifenMiniGameInfo> m_defaultSettings;
    std::uint32_t m_tireCount = 0;
    Player* m_rollingPlayer = nullptr;
    HudAngle* m_angleHud = nullptr;
    HudAutoreifen* m_tireHud = nullptr;
    HudPercent* m_powerHud = nullptr;
    std::int32_t m_tiresLeft[2] = {TIRES_PER_PLAYER, TIRES_PER_PLAYER};
    std::unique_ptr<Tire> m_tire;
    // The tire's acceleration, velocity, spin and position are one record, kept where the first three
    // belong among the members: the rules' step that moves the tire and their check that ends its roll
    // both take that record, and by our rule of one way of doing each thing the motion is kept once, not
    // as loose members copied in and out every step. The position thus stands before the look-at
    // controller and the rotation; the order of the members shaped only a 32-bit object layout, which this
    // 64-bit build cannot keep and which no file, save or peer reads.
    AutoreifenRules::Motion m_motion;
    Cast* m_materials = nullptr;
    float m_power = 0.0f;
    bool m_tireMoving = false;
    LookAtCameraController m_lookAt;
    bool m_passed = false;
    Quaternion m_tireRotation;
    Vector3 m_targetPoint{0.0f, 0.0f, 0.0f};
    float m_lateralOffset = 0.0f;
    float m_aimValue = 0.0f;
    float m_aimDirection = 1.0f;
    float m_coneMinimum = 0.33f;
    float m_coneMaximum = 0.67f;
    bool m_powerPhase = false;
    bool m_aiming = false;
    bool m_headTracking = false;
    Vector3 m_aimStart{0.0f, 0.0f, 0.0f};
    bool m_commented = false;
    SoundControl* m_rollingSound = nullptr;
    Character* m_hookedModel = nullptr;
};
