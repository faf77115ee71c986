#pragma once

#include "minigames/action/airhockey/AirhockeyMiniGameInfo.h"
#include "minigames/action/airhockey/AirhockeyTable.h"
#include "minigames/framework/bases/ActionMiniGame.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class BranchState;
class Matrix4;
class Cast;
class HudTargetTime;
class PropList;
class ShaderMaterial;

// The air-hockey game: the two sides play one match of 120 seconds (60 in the tryout) on a table, each
// with a mallet (player i drives mallet i with the push buttons; against the host the computer drives
// the second one). A goal scores for the other side, who conceded serves next; a puck that stays 15 s
// on one half is a foul served by the other side without a point. A tie outside the tryout starts a
// decision round from 0 : 0 with a fresh clock that ends at its first goal. The serving side is the
// minigame's active player index, so scenes that switch the players' places follow the server.
//
//   READY UP -> NEW GAME -> NEW PUCK -> COUNTDOWN x4 -> PLAY -> GOAL -> END PUCK -> IS DECISION ROUND
//               (PLAY -> FOUL -> NEW PUCK; PLAY -> TIMEOUT -> END GAME -> IS TIE -> NEW GAME / FINAL WIDESHOT)
//
// The table steps at the framework's fixed steps in every state, so a puck still sliding after the
// clock ran out keeps moving; the human mallets answer the buttons only while play runs.
class AirhockeyMiniGame : public ActionMiniGame, private AirhockeyTableEvents
{
public:
    static constexpr float MATCH_SECONDS = 120.0f;
    static constexpr float TRYOUT_SECONDS = 60.0f;
    static constexpr float COUNTDOWN_STEP = 0.8f;
    static constexpr float COUNTDOWN_MESSAGE_SECONDS = 0.5f;
    static constexpr float SCORE_MESSAGE_SECONDS = 2.5f;
    static constexpr float FOUL_MESSAGE_SECONDS = 2.0f;
    static constexpr float GOAL_FADE_RATE = 2.0f;
    static constexpr float PUCK_GROWTH = 0.5f;
    static constexpr std::int32_t TEXT_FOUL = 6800;
    // The push buttons: +x, -x, +y, -y.
    static constexpr std::uint32_t ACTION_PUSH_RIGHT = 0x40574031u;
    static constexpr std::uint32_t ACTION_PUSH_LEFT = 0x40574030u;
    static constexpr std::uint32_t ACTION_PUSH_UP = 0x40574028u;
    static constexpr std::uint32_t ACTION_PUSH_DOWN = 0x40574029u;
    static constexpr const char* STATISTIC_HITS = "totalHitsFromPaddlesWithPuck";

    AirhockeyMiniGame();
    // A new game, as the minigame registry makes it.
    static MiniGame* Create();
    ~AirhockeyMiniGame() override;

    const char* GetName() const override { return "AirhockeyMiniGame"; }
    bool IsClearLead() const override;
    void RenderScene() override;
    void LoadContent() override;
    void LoadAnimations() override;
    void LoadSounds() override;
    void Unload() override;
    void UpdateScene() override;
    void GameUpdate(float dt) override;
    void HandleInput(float dt) override;
    void FixedUpdate(float step) override;

    // The drive law on one mallet (AirhockeyTable::AccelerateMallet with this game's computer side).
    void AccelerateMallet(std::int32_t mallet, std::int32_t direction, float dt, float factor);

    AirhockeyTable& GetTable() { return m_table; }
    const AirhockeyTable& GetTable() const { return m_table; }
    const AirhockeyMiniGameInfo& GetSettings() const { return *m_settings; }
    float GetMatchClock() const { return m_matchClock; }
    float GetGoalProgress() const { return m_goalProgress; }
    std::int32_t GetCountdownValue() const { return m_countdown; }
    bool IsDecisionRound() const { return m_decisionRound; }
    bool IsFirstPuck() const { return m_firstPuck; }
    bool AreMalletsActive() const { return m_malletsActive; }
    HudNumber* GetMessage() const { return m_message; }
    HudTargetTime* GetTimeDisplay() const { return m_timeDisplay; }
    ShaderMaterial* GetPuckMaterial() const { return m_puckMaterial; }
    // Where a body is drawn: the table bed centre + (x, 0, y) of its position (table y runs along world
    // z), the puck scaled by 1 + 0.5 x the goal progress.
    Matrix4 GetBodyWorld(std::int32_t body) const;

private:
    void BuildStateMachine();
    void OnEnterNewGame();
    void OnEnterNewPuck();
    void OnEnterCountdown();
    void OnEnterPlay();
    void UpdatePlay(float dt);
    void OnEnterGoal();
    void UpdateGoal(float dt);
    void OnEnterEndPuck();
    void OnEnterFoul();
    void OnEnterTimeout();
    void OnEnterEndGame();
    bool IsDecisionRoundSet();
    bool IsTieToPlayAgain();
    bool IsCountdownFinished();
    void FadeOutMessage(const String& name);

    void OnPuckStruck(std::int32_t mallet, float volume) override;
    void OnPuckBounced(float volume) override;
    void OnGoal(std::int32_t side) override;

    bool IsAgainstComputer() const;
    void PlaySound(const char* name, float volume);
    void ShowMessage(const Text& text, float seconds);
    void ShowClock(std::int32_t seconds);
    void DriveHumanMallet(std::int32_t mallet, const Player& player, float dt);
    void DrawBody(const PropList& props, std::int32_t body) const;

    // The defaults until the minigame's own settings are taken at content loading, and after it when the
    // minigame description has no settings data set: the table then plays on these rather than on nothing.
    // They stand first because the table reads them while it is built.
    AirhockeyMiniGameInfo m_defaultSettings;
    const AirhockeyMiniGameInfo* m_settings = &m_defaultSettings;
    // The paths of the casts this game created.
    std::vector<String> m_materialCasts;
    std::array<std::unique_ptr<PropList>, 3> m_props;
    bool m_firstPuck = true;
    // The puck and the two mallets, with the last hitter, goal side and foul clock of their simulation.
    AirhockeyTable m_table;
    bool m_malletsActive = false;
    HudTargetTime* m_timeDisplay = nullptr;
    float m_matchClock = MATCH_SECONDS;
    float m_goalProgress = 0.0f;
    ShaderMaterial* m_puckMaterial = nullptr;
    HudNumber* m_message = nullptr;
    std::int32_t m_countdown = 3;
    Timer* m_messageTimer = nullptr;
    bool m_decisionRound = false;
    // Loaded with the rest of the game's data; only the pointer control draws it, and this program drives
    // the mallets with the push buttons alone (see HandleInput).
    TextureBase<TextureImpl>* m_arrowTexture = nullptr;
};
