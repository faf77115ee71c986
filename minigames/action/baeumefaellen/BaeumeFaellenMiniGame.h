#pragma once

#include "foundation/math/Vector3.h"
#include "minigames/action/baeumefaellen/BaeumeFaellenRules.h"
#include "minigames/framework/bases/ActionMiniGame.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class Axe;
class BaeumeFaellenMiniGameInfo;
class BaeumeFaellenProp;
class Cast;
class HudNumber;
class HudTargetTime;
class HudTreeCandle;
class SwingGesture;
class Matrix4;
class Tree;
class WoodChipParticleSystem;
class WorldPose;

// The tree-felling game: each side in turn has one timed turn (60 s, 20 s in the tryout) to fell a row of
// ten trees with an axe. A stroke is the start of a mouse swing; it is ignored until 0.1 s before the
// last stroke's animation ends, misses in that last 0.1 s, and from then on is a hit whose strength falls
// from 1 by 2 per second, perfect (counting two) from 0.4 up. A tree falls on the stroke after the
// seventh, or earlier to a push (button 0x40574034) at a chance that grows with its strokes. More trees
// win, equal trees go to the side whose last tree fell sooner, a complete tie replays both turns (not in
// the tryout). The computer (player two) strikes with a random strength and misses and pushes with the
// chances of its difficulty.
//
// States after the framework's READY UP:
//   START GAME -> START COUNTDOWN -> CUT TREE <-> MOVE CHARACTER -> TIME OVER -> BRANCH IS GAME OVER ->
//   FINAL WIDESHOT, or BRANCH IS TRYOUT OVER -> FINAL WIDESHOT or NEW ROUND -> PLAYER READY UP ->
//   START GAME for the other side.
// Main thread only; the timers, gestures and the voice-over queue call back from the game's update.
class BaeumeFaellenMiniGame : public ActionMiniGame
{
public:
    static constexpr const char* NAME = "BaeumeFaellenMiniGame";
    static constexpr std::int32_t TREE_COUNT = 10;
    static constexpr float TURN_SECONDS = 60.0f;
    static constexpr float TRYOUT_TURN_SECONDS = 20.0f;
    static constexpr std::uint32_t ACTION_PUSH = 0x40574034u;
    // The character steps this far along x to the next tree (not the tree-to-tree setting).
    static constexpr float STEP_TO_NEXT_TREE = 18.0f;
    static constexpr float NEXT_TREE_AFTER_FALL = 2.669333f;
    static constexpr float NEXT_TREE_AFTER_PUSH = 2.660833f;
    static constexpr float TIME_OVER_SECONDS = 5.0f;
    // Player one leads clearly with more than this many trees ahead.
    static constexpr std::int32_t CLEAR_LEAD_TREES = 3;
    static constexpr std::int32_t TEXT_GOOD_STROKE = 51100;
    static constexpr std::int32_t TEXT_MISS = 51090;
    static constexpr const char* COG_BONE = "bjCOG";

    static const String EVENT_START_COUNTDOWN;
    static const String EVENT_CUT_TREE;
    static const String EVENT_MOVE_TO_NEXT_TREE;
    static const String EVENT_TIME_OUT;
    static const String EVENT_NEW_ROUND;
    static const String EVENT_AI_READY_UP_FINISHED;
    static const String EVENT_AI_PUSH_TREE;
    static const String EVENT_AI_HIT_TREE;
    static const String EVENT_MISS_TREE;
    // Names the show makes with the others though no state of this game waits for them; the second
    // hand-over name carries the same text as EVENT_NEW_ROUND, so either leads NEW ROUND on.
    static const String EVENT_NEW_ROUND_AGAIN;
    static const String EVENT_GAME_OVER;
    static const String EVENT_NEXT_TREE;
    static const String EVENT_NEXT_COUNTDOWN_NUMBER;
    static const String EVENT_FADE_OUT_NUMBER;

    BaeumeFaellenMiniGame();
    // A game deleted without being unloaded still takes its trees and axes out of the world and its casts
    // out of the cast manager: freeing only the lists would leave the world and the cast manager holding
    // objects nobody owns any more.
    ~BaeumeFaellenMiniGame() override;

    // Slots.
    void RenderEffects() override;
    // The framework's overlay, then the current player's swing gesture's.
    void DrawOverlay() override;
    const char* GetName() const override { return NAME; }
    bool IsClearLead() const override;
    void LoadContent() override;
    void LoadAnimations() override;
    void LoadSounds() override;
    void UpdateScene() override;
    void OnFinalWideshot() override;
    void GameUpdate(float dt) override;
    // The framework's late update, then the camera follow again: the framework places a key-frame scene's
    // camera after GameUpdate.
    void LateUpdate() override;
    void PlayIdleAnimation(Player* player, bool crossFade) override;
    void PlayLoseAnimation(Player* player) override;
    void PlayWinAnimation(Player* player) override;
    void Unload() override;

    // What the game stands at.
    BaeumeFaellenMiniGameInfo* GetSettings() const { return m_settings; }
    std::int32_t GetCurrentPlayer() const { return m_currentPlayer; }
    std::int32_t GetStartingPlayer() const { return m_startingPlayer; }
    std::int32_t GetTreesFelled() const { return m_treesFelled; }
    std::int32_t GetStrokes() const { return m_strokes; }
    float GetRemainingTime() const { return m_remainingTime; }
    float GetTimeUsed(std::int32_t player) const { return m_timeUsed[static_cast<std::size_t>(player & 1)]; }
    float GetHumanStrength() const { return m_humanStrength; }
    bool IsStrokeArmed() const { return m_strokeArmed; }
    bool IsTooEarly() const { return m_tooEarly; }
    bool IsPushAllowed() const { return m_pushAllowed; }
    bool WasPerfect() const { return m_perfect; }
    std::int32_t GetWinnerChoice() const { return m_winnerChoice; }
    float GetTurnSeconds() const { return IsTryout() ? TRYOUT_TURN_SECONDS : TURN_SECONDS; }
    const std::vector<Tree*>& GetTrees() const { return m_trees; }
    Axe* GetAxe(std::int32_t player) const;
    SwingGesture* GetSwingGesture(std::int32_t player) const;
    WoodChipParticleSystem* GetWoodChips() const { return m_woodChips.get(); }
    HudNumber* GetNumberHud() const { return m_numberHud; }
    HudTargetTime* GetTargetTimeHud() const { return m_targetTimeHud; }
    HudTreeCandle* GetResultHud() const { return m_resultHud; }
    std::int32_t GetCogBone() const { return m_cogBone; }
    std::int32_t GetChipBone() const { return m_chipBone; }

    // The stroke: the gesture's start for a human, the computer-action timer for the computer.
    void Stroke();
    // The push: the push button while allowed, or the computer's scheduled push.
    void Push();
    // Where the chips fly off the tree: its chip bone in world space (the tree's origin without the bone).
    Vector3 ChipPosition(const Tree& tree) const;
    // The current character's centre of gravity in world space (its origin without the bone).
    Vector3 CentreOfGravity() const;
    // The bone's place in the pose, moved by the model matrix; false, with the model's origin, for a bone
    // the pose lacks (-1 when the model has no such bone) or without a pose.
    static bool WorldBonePosition(const Matrix4& model, const WorldPose* pose, std::int32_t bone, Vector3& out);

private:
    // States (BaeumeFaellenStates.cpp).
    void StartGameEnter();
    void StartCountdownEnter();
    void CutTreeEnter();
    void CutTreeUpdate(float dt);
    void CutTreeExit();
    void TimeOverEnter();
    void TimeOverUpdate(float dt);
    void NewRoundEnter();
    void PlayerReadyUpEnter();
    bool IsGameOver();
    bool IsTryoutOver();

    // Timer callbacks and the turn (BaeumeFaellenTurn.cpp).
    void CountdownTick(const String& name);
    void FadeOutNumber(const String& name);
    void OpenStrokeWindow(const String& name);
    void CleanStrokeWindow(const String& name);
    void NextTree(const String& name);
    void ComputerAction(const String& name);
    void StrokeHit(const String& name);
    void StrokeMissed(const String& name);
    void ScheduleComputer(float duration, bool mayPush);
    void SetTreeState(Tree* tree, bool heavyHit, bool pushing, bool pushSuccess);
    void CountFelledTree();
    void UpdateTurnClock(float dt);
    void ShowNumberText(std::int32_t textId, bool fadeIn, float fadeOut);

    // Helpers.
    Player* CurrentPlayer() const { return GetPlayer(m_currentPlayer); }
    Character* CurrentCharacter() const;
    bool IsComputer(std::int32_t index) const;
    Tree* CurrentTree() const;
    // The state made current on the current player's character and axe.
    void SetStateOnCurrent(const char* state);
    // The transition started on the current character, and on the axe when it started; whether it did.
    bool StartTransitionOnCurrent(const char* transition);
    void PlaceTrees();
    void ApplyGestureThresholds();
    void PlaySound(const String& name, float delay);
    void PlayCrowd(const char* sound);
    // In the cut scenes and outside the first-person view the game camera takes the scene's camera place
    // with its x following the cutting character's centre of gravity.
    void FollowCuttingCharacter();

    // Loading (BaeumeFaellenMiniGame.cpp).
    void LoadProps();
    void CreateHudWidgets();
    void CreateGestures();
    void LoadWoodChips();

    BaeumeFaellenMiniGameInfo* m_settings = nullptr;
    // The defaults, in use until LoadContent takes the minigame's settings, and after it when it has none.
    std::unique_ptr<BaeumeFaellenMiniGameInfo> m_defaultSettings;
    std::vector<Tree*> m_trees;
    std::vector<Axe*> m_axes;
    HudNumber* m_numberHud = nullptr;
    HudTargetTime* m_targetTimeHud = nullptr;
    HudTreeCandle* m_resultHud = nullptr;
    std::int32_t m_currentPlayer = 0;
    std::int32_t m_startingPlayer = 0;
    std::int32_t m_treesFelled = 0;
    std::int32_t m_countdownNumber = 3;
    std::unique_ptr<Timer> m_numberFadeOutTimer;
    std::unique_ptr<Timer> m_countdownTimer;
    std::unique_ptr<Timer> m_strokeWindowOpenTimer;
    std::unique_ptr<Timer> m_computerActionTimer;
    std::unique_ptr<Timer> m_nextTreeTimer;
    std::unique_ptr<Timer> m_strokeWindowCleanTimer;
    // The minigame's first timer (the framework's state timer): the stroke's hit or miss 0.4 s after it.
    Timer* m_strokeResultTimer = nullptr;
    std::array<float, 2> m_timeUsed{0.0f, 0.0f};
    float m_remainingTime = -1.0f;
    std::array<std::unique_ptr<SwingGesture>, 2> m_gestures;
    bool m_tooEarly = false;
    float m_strokeStrength = 0.0f;
    bool m_strokeArmed = false;
    float m_humanStrength = 1.0f;
    bool m_perfect = false;
    std::int32_t m_strokes = 0;
    Vector3 m_cameraOffset;
    std::int32_t m_cogBone = -1;
    std::int32_t m_chipBone = -1;
    bool m_pushAllowed = false;
    bool m_resultStarted = false;
    std::unique_ptr<WoodChipParticleSystem> m_woodChips;
    bool m_halfTimePlayed = false;
    bool m_stepPending = false;
    // The wood chips' cast, removed at Unload (the materials' cast goes with the minigame's props).
    std::vector<Cast*> m_casts;
    std::int32_t m_winnerChoice = -1;
    mutable bool m_cogWarningGiven = false;
    mutable bool m_chipWarningGiven = false;
};
