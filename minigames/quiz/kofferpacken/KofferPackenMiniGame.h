#pragma once

#include "minigames/framework/bases/QuizMiniGame.h"

#include <cstdint>
#include <vector>

class HudKofferpacken;
class HudQuestion;
class KofferPackenMiniGameInfo;
class Player;
class Timer;

// The packing-list memory game: a board of 15 objects (15 consecutive rows of the question order) and
// a packing list that grows by one object each turn. The side whose turn it is clicks the list in its
// order from memory, then the new object, which the host names once it is the only one left. A wrong
// click or running out of time ends the game with one point for the other side; a list of all 15
// objects brings a new board and a new list (a tryout ends there). The first turn goes to the opponent
// of the player drawn at load, as every turn begins by handing it over. The computer clicks after its
// think time, and with more than 2 objects expected may misclick on a later object of the list.
// Clicks arrive from the board's movie ("triggerAnswer:<object>"); they are taken only from a human
// whose turn it is, once per wait.
//
//   READY UP -> HAS OBJECTS -> NEW OBJECTS -> NEXT OBJECT -> WAIT FOR CLICK -> WAS CORRECT
//     -> OBJECT CORRECT -> IS LIST COMPLETE -> WAIT FOR CLICK ...
//                                          -> ARE OBJECTS LEFT -> HOST CONGRATULATES -> NEXT OBJECT ...
//                                                              -> TIE -> IS TRYOUT -> NEW OBJECTS ...
//     -> OBJECT WRONG -> FINAL WIDESHOT;  WAIT FOR CLICK -> TIMEOUT -> FINAL WIDESHOT
// A table the question system refuses (unreadable, empty, or 4 columns or fewer) ends the game at
// HAS OBJECTS without points.
class KofferPackenMiniGame final : public QuizMiniGame
{
public:
    static constexpr const char* NAME = "KofferPackenMiniGame";
    static constexpr const char* VOICE_TABLE = "KofferPacken.csv";
    static constexpr std::int32_t OBJECT_COUNT = 15;
    static constexpr std::int32_t TEXT_TITLE = 51140;
    static constexpr std::int32_t BOARD_DRAW_ORDER = 1200;
    static constexpr float VOICE_EVENT_OFFSET = 1.0f;
    static constexpr float HUMAN_CLOCK_SECONDS = 300.0f;
    static constexpr float TIMEOUT_VOICE_SECONDS = 1.0f;
    static constexpr float START_TIMEOUT = 5.0f;
    // Object states on the board.
    static constexpr std::int32_t OBJECT_OPEN = 0;
    static constexpr std::int32_t OBJECT_RIGHT = 1;
    static constexpr std::int32_t OBJECT_WRONG = 2;

    KofferPackenMiniGame();
    ~KofferPackenMiniGame() override;

    const char* GetName() const override { return NAME; }
    void LoadContent() override;
    void OnTutorialClosed() override;
    bool IsClearLead() const override;
    void OnFinalWideshot() override;
    void HandleInput(float /*dt*/) override {}

    // The board's click on an object (0 to 14).
    void OnObjectClicked(std::int32_t index);

    Player* GetCurrentPlayer() const { return m_currentPlayer; }
    // The objects still to click in this turn, the next one first.
    const std::vector<std::int32_t>& GetExpectedObjects() const { return m_expected; }
    std::int32_t GetListLength() const { return m_listLength; }
    std::int32_t GetClickedObject() const { return m_clickedObject; }
    float GetTimeout() const { return m_timeout; }
    Timer& GetTimeoutClock() const { return *m_timeoutClock; }
    HudQuestion* GetTitleHud() const { return m_titleHud; }
    HudKofferpacken* GetBoardHud() const { return m_boardHud; }
    // The settings' tunables, or the defaults without settings.
    const KofferPackenMiniGameInfo& GetSettings() const;

private:
    void BuildStateMachine();
    void QueueVoiceEvent(const char* event);
    void ShowWidgets(bool shown);
    bool IsHumanFirstPlayer(const Player* player) const;
    void ReadPackingList();
    void BeginWait();
    void ScoreForOpponent();
    void RecordTurn() const;

    // Branch conditions.
    bool HasObjects() { return m_objectsReady; }
    bool WasCorrect();
    bool IsListComplete() { return m_expected.empty(); }
    // The game's own list length stands for the board's "visibleAnswers", which counts an added object
    // only in the board's next frame.
    bool AreObjectsLeft() { return m_listLength < OBJECT_COUNT; }
    bool IsTryoutOver() { return IsTryout() && m_listLength > 0; }

    // The states.
    void NewObjectsEnter();
    void NextObjectEnter();
    void WaitForClickEnter();
    void WaitForClickUpdate(float dt);
    void WaitForClickExit();
    void ObjectCorrectEnter();
    void HostCongratulatesEnter();
    void TieEnter();
    void ObjectWrongEnter();
    void TimeoutEnter();

    KofferPackenMiniGameInfo* m_settings = nullptr;
    Player* m_currentPlayer = nullptr;
    HudQuestion* m_titleHud = nullptr;
    HudKofferpacken* m_boardHud = nullptr;
    std::int32_t m_clickedObject = -1;
    std::int32_t m_listLength = 0;
    std::vector<std::int32_t> m_expected;
    std::vector<String> m_voiceFiles;
    std::vector<String> m_objectNames;
    Timer* m_timeoutClock;
    float m_timeout = START_TIMEOUT;
    bool m_objectsReady = false;
    // The turn's list is read from the board once the board shows as many objects as the list has (or
    // at a human's click): the board's movie, hidden while the object is announced, answers "reset",
    // "shuffle" and "addAnswer" in its own frames once shown. The clock runs meanwhile.
    bool m_listPending = false;
    // The wait's click is taken; its event is handled in the next update.
    bool m_clickTaken = false;
    std::int32_t m_expectedBeforeClick = 0;
};
