#pragma once

#include "foundation/core/Delegate.h"
#include "foundation/text/String.h"

#include <cstdint>

class HudNumPad;
class QuizMiniGame;

// What the two numpad quizzes (estimation and mental arithmetic) share of their loading: the tables of the
// game's folder and the numpad widget.
//
//   m_questionsReady = LoadNumPadQuizTables(*this, "Schaetzen.csv");
//   m_numPad = AddNumPadQuizPad(*this, Delegate<void, const String&>(this, &Game::OnNumPadValue),
//                               Delegate<void>(this, &Game::CloseNumPad));

// The game's voice-over table "VoiceOvers/<voiceTable>" in place of the general one, and its
// "Questions.csv" read with 4 answers, 1 right, in row order; false, with a log line, for a table without
// a usable row (the game then ends without points).
bool LoadNumPadQuizTables(QuizMiniGame& game, const char* voiceTable);

// The numpad without its comma key, hidden, in its normal state with no answer shown, at the default draw
// order, its typed text and its close button handed to the game; the game's HUD owns it.
HudNumPad* AddNumPadQuizPad(QuizMiniGame& game, const Delegate<void, const String&>& onValue, const Delegate<void>& onClose);
