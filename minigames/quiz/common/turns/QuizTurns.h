#pragma once

#include "audio/voice/VoiceOverId.h"
#include "foundation/text/String.h"

#include <cstdint>

class HudQuestion;
class MiniGame;
class MiniGameHost;
class Player;
class QuizMiniGame;
class Timer;
class UiBase;

// What the quizzes whose two sides take turns on one board (the answer-picking and the word-sorting
// quiz) do alike: their tables, panels and board focus, a question announced and read, the voice-overs
// that end in the game's events, a human player one's turn clock, a pick's reaction, the point a wrong
// pick gives the other side, and the end of the game.
//
//   QuizTurns::ToCenter(*this, GetMiniGameHost());
//   m_board->ResolveAnswer(false);
//   QuizTurns::React(*this, false);
//   QuizTurns::PointToOtherSide(*this, GetMiniGameHost(), *m_currentPlayer);
namespace QuizTurns
{
// A side with more points than these has won.
inline constexpr std::int32_t POINTS_TO_PASS = 3;
// The points a panel counts up to.
inline constexpr std::int32_t MAX_POINTS = 4;
// The seconds between the end of the voice-overs queued and the event queued after them.
inline constexpr float VOICE_EVENT_OFFSET = 1.0f;

// Loads the voice-overs of "<game folder>/VoiceOvers/<voiceTable>".
void LoadVoiceOvers(QuizMiniGame& game, const char* voiceTable);
// Both panels count up to MAX_POINTS in the quizzes' point style.
void SetUpPanels(const MiniGame& game);
// The board is the only element with hotspots.
void FocusBoard(UiBase* board);
// The final wide shot shows neither board nor question nor the background.
void HideBoards(MiniGame& game, UiBase* board, UiBase* question);

bool IsHumanFirstPlayer(const MiniGame& game, const Player* player);
// Over once the tryout has read its question or a side has more than POINTS_TO_PASS.
bool IsGameOver(const MiniGame& game, std::int32_t questionsRead);

// The event is posted VOICE_EVENT_OFFSET after the voice-overs queued before it.
void QueueVoiceEvent(MiniGame& game, const char* event);
// The voice-over about the speaker (0 or 1), then the event.
void PlayThenPost(MiniGame& game, VoiceOverId id, std::int32_t speaker, const char* event);
// The next question's announcement, then the event: the first starts the music and has its own line.
void AnnounceQuestion(MiniGame& game, std::int32_t questionsRead, const char* music, const char* event);
// The question is shown and read (the transcript's "<kind> question <count> <text>"), then the event.
void ReadQuestion(QuizMiniGame& game, HudQuestion& hud, std::int32_t& questionsRead, const char* kind, const char* event);

// A pick ends a human player one's turn clock: its seconds add to "totalSecondsFromBuzzingToAnswer".
void StopTurnClock(const MiniGame& game, Player* player, Timer& clock);
// A pick is resolved in the centre scene, with nobody active.
void ToCenter(MiniGame& game, MiniGameHost& host);
// The answer sound and the audience: cheering and clapping for a right pick, disappointment for a wrong.
void React(QuizMiniGame& game, bool right);
// A wrong pick gives the other side a point; the picker's panel shows it.
void PointToOtherSide(const MiniGame& game, MiniGameHost& host, Player& picker);
} // namespace QuizTurns
