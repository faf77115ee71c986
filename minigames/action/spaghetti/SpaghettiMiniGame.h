#pragma once

#include "foundation/math/Matrix4.h"
#include "minigames/action/spaghetti/SpaghettiRules.h"
#include "minigames/framework/bases/ActionMiniGame.h"
#include "scene/renderables/PropList.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class HudSignal;
class SpaghettiMiniGameInfo;
class SwingGesture;
class Timer;
class WorldPose;

// The spaghetti reaction duel, played in rounds: after a random delay a signal sounds and lights up, and
// whoever presses the grab button (0x40574002) first grabs the strand of spaghetti between the two
// characters and takes the round's point. A press before the signal is a foul that gives the point to
// the other side (nobody scores when both fouled); presses closer together than the tie time are a tie
// without a point. First to 5 points wins; a tryout lasts two rounds. The computer (player two) presses
// after a reaction time of its difficulty or, at its foul chance, before the signal.
//
// The grab animation plays at grab time / desired grab time, so the first hand reaches the strand the
// desired grab time after the press; then the three pieces are handed out by the outcome: held pieces
// follow the hand bone from where the hand closed, broken-off pieces fly under gravity until the next
// round.
//
// States after the framework's READY UP:
//   NEW ROUND -> WAIT FOR BUTTON PRESS -> FIRST BUTTON PRESSED -> [SECOND BUTTON PRESSED] -> PLAYER REACTION
//   -> END ROUND -> IS GAME OVER -> NEW ROUND or FINAL WIDESHOT; WAIT FOR BUTTON PRESS -> NO PLAYER REACTION
//   (10 s after the signal without a press) -> END ROUND.
// Main thread only; the timers and gestures call back from the game's update.
class SpaghettiMiniGame : public ActionMiniGame
{
public:
    static constexpr const char* NAME = "SpaghettiMiniGame";
    static constexpr std::uint32_t ACTION_GRAB = 0x40574002u;
    static constexpr std::int32_t WINNING_POINTS = 5;
    static constexpr std::int32_t TRYOUT_ROUNDS = 2;
    static constexpr float NO_REACTION_SECONDS = 10.0f;
    // The reaction phase ends this long after the first press; a later second press is not registered.
    static constexpr float REACTION_PHASE_SECONDS = 1.5f;
    static constexpr const char* RIGHT_HAND_BONE = "bjRightHand";
    static constexpr const char* LEFT_HAND_BONE = "bjLeftHand";
    static constexpr const char* STATISTIC_BROKEN = "numOfBrokenSpaghettis";

    static const String EVENT_NEW_ROUND_FINISHED;
    static const String EVENT_END_ROUND_FINISHED;
    static const String EVENT_WAIT_FOR_BUTTON_PRESS_FINISHED;
    static const String EVENT_FIRST_BUTTON_PRESSED_FINISHED;
    static const String EVENT_BUTTON_PRESSED_FINISHED;
    static const String EVENT_PLAYER_REACTION_FINISHED;
    static const String EVENT_NO_PLAYER_REACTION_FINISHED;
    static const String EVENT_NO_PLAYER_REACTION;

    SpaghettiMiniGame();
    ~SpaghettiMiniGame() override;
    // The minigame registry's creator: a new game, not yet loaded.
    static MiniGame* Create();

    // Slots.
    void RenderScene() override;
    void FixedUpdate(float step) override;
    void UpdateScene() override;
    const char* GetName() const override { return NAME; }
    bool IsClearLead() const override;
    void HandleInput(float dt) override;
    void GameUpdate(float dt) override;
    void LoadContent() override;
    void LoadAnimations() override;
    void LoadSounds() override;
    void Unload() override;

    // A press of player 0 or 1: the first one becomes the first presser, the next the second; two presses
    // in the same frame are ordered by a coin flip.
    void RegisterPress(std::int32_t player);

    // What the duel stands at.
    SpaghettiMiniGameInfo* GetSettings() const { return m_settings; }
    std::int32_t GetRound() const { return m_round; }
    std::int32_t GetFirstPresser() const { return m_firstPresser; }
    std::int32_t GetSecondPresser() const { return m_secondPresser; }
    SpaghettiOutcome GetOutcome() const { return m_outcome; }
    bool IsBeforeSignal() const { return m_beforeSignal; }
    bool IsButtonArmed() const { return m_buttonArmed; }
    bool HasReached() const { return m_reached; }
    float GetElapsed() const { return m_elapsed; }
    float GetFirstSpeed() const { return m_firstSpeed; }
    float GetSecondSpeed() const { return m_secondSpeed; }
    std::int32_t GetFirstVariant() const { return m_firstVariant; }
    std::int32_t GetSecondVariant() const { return m_secondVariant; }
    float GetGrabTime(std::int32_t variant) const { return m_grabTime[static_cast<std::size_t>(variant & 1)]; }
    const Matrix4& GetGrabPose(std::int32_t player, std::int32_t variant) const
    {
        return m_grabPoses[static_cast<std::size_t>(player & 1)][static_cast<std::size_t>(variant & 1)];
    }
    // How often the grab poses were computed.
    std::int32_t GetGrabPoseComputations() const { return m_grabPoseComputations; }
    const SpaghettiPiece& GetPiece(std::int32_t index) const { return m_pieces[static_cast<std::size_t>(index)]; }
    const Matrix4& GetPieceWorld(std::int32_t index) const { return m_pieces[static_cast<std::size_t>(index)].world; }
    std::int32_t GetHandBone(std::int32_t player) const { return m_handBones[static_cast<std::size_t>(player & 1)]; }
    Timer* GetSignalTimer() const { return m_signalTimer; }
    Timer* GetComputerTimer() const { return m_computerTimer; }
    float GetComputerPressTime() const { return m_computerPressTime; }
    HudSignal* GetSignalHud() const { return m_signalHud; }
    const PropList& GetSpaghettiProps() const { return m_spaghettiProps; }

    // Lays the strand at the spaghetti centre, every piece at rest.
    void ResetSpaghetti();
    // Breaks the piece off to fly: velocity (10 S1, 20, 10 S2) and spin about z 1000 S3, with S1, S2, S3
    // drawn in that order as signed numbers from the engine-wide generator.
    void LaunchPiece(std::int32_t piece);
    // The piece's world matrix from its state: a held piece follows its holder's hand bone by its held
    // offset, any other stands at its position and Euler angles.
    void UpdatePieceTransform(std::int32_t piece);
    // The hand bone's matrix in the pose; false, with the identity (the character's origin), for a bone
    // the pose lacks (-1 when the model has no such bone) or without a pose.
    static bool HandBoneMatrix(const WorldPose* pose, std::int32_t bone, Matrix4& out);

private:
    // The game's states and their transitions, joined to the framework's; run once by the constructor.
    void BuildStateMachine();
    // States (SpaghettiStates.cpp).
    void OnEnterNewRound();
    void OnEnterWaitForButtonPress();
    void OnEnterFirstButtonPressed();
    void OnEnterSecondButtonPressed();
    void OnEnterPlayerReaction();
    void OnEnterNoPlayerReaction();
    void OnEnterEndRound();
    bool IsGameOver();
    void OnStartSignal(const String& name);
    void OnComputerPress(const String& name);
    void OnFirstGesture();
    void OnSecondGesture();
    void ScorePoint(std::int32_t scorer);
    void PlayPointSound(std::int32_t scorer);
    void StopRoundTimers();
    void DisarmAll();

    // Pieces and poses (SpaghettiMiniGame.cpp).
    void ComputeGrabPoses();
    void AttachPiece(std::int32_t piece, std::int32_t player, std::int32_t variant);
    void HandOutPieces();
    void GrabMoment();
    Matrix4 HandMatrix(std::int32_t player) const;

    // Helpers.
    bool IsComputer(std::int32_t index) const;
    bool IsAgainstComputer() const { return IsComputer(1); }
    bool IsButtonPlatform() const;
    Character* CharacterOf(std::int32_t player) const;
    void PlayOn(std::int32_t player, const char* clip, bool crossFade, float speed);

    SpaghettiMiniGameInfo* m_settings = nullptr;
    // The defaults, in use until LoadContent takes the minigame's settings, and after it when it has none.
    std::unique_ptr<SpaghettiMiniGameInfo> m_defaultSettings;
    std::vector<String> m_materialCasts;
    std::int32_t m_round = 0;
    Timer* m_noReactionTimer = nullptr;
    Timer* m_signalTimer = nullptr;
    Timer* m_computerTimer = nullptr;
    std::int32_t m_firstPresser = -1;
    std::int32_t m_secondPresser = -1;
    SpaghettiOutcome m_outcome = SpaghettiOutcome::Undecided;
    float m_elapsed = 0.0f;
    std::array<SpaghettiPiece, 3> m_pieces;
    PropList m_spaghettiProps;
    std::array<std::int32_t, 2> m_handBones{-1, -1};
    std::array<std::array<Matrix4, 2>, 2> m_grabPoses;
    bool m_reached = false;
    std::int32_t m_firstVariant = 0;
    std::int32_t m_secondVariant = 0;
    float m_firstSpeed = 1.0f;
    float m_secondSpeed = 1.0f;
    bool m_beforeSignal = false;
    std::array<std::unique_ptr<SwingGesture>, 2> m_gestures;
    bool m_buttonArmed = false;
    std::array<bool, 2> m_gestureArmed{false, false};
    HudSignal* m_signalHud = nullptr;
    std::int32_t m_frame = 0;
    std::int32_t m_firstFrame = 0;
    std::int32_t m_secondFrame = 0;
    std::array<float, 2> m_grabTime{0.136f, 0.133f};
    float m_computerPressTime = 0.0f;
    bool m_computerFouls = false;
    std::int32_t m_grabPoseComputations = 0;
    mutable bool m_handWarningGiven = false;
    State* m_waitState = nullptr;
    State* m_firstPressedState = nullptr;
};
