#include "minigames/quiz/common/numpad/NumPadQuiz.h"

#include "audio/voice/VoiceApparatus.h"
#include "foundation/diagnostics/Log.h"
#include "minigames/framework/bases/QuizMiniGame.h"
#include "minigames/framework/quiz/QuizSystem.h"
#include "ui/hud/HudNumPad.h"

namespace
{
constexpr std::int32_t kNumPadQuizAnswers = 4;
} // namespace

bool LoadNumPadQuizTables(QuizMiniGame& game, const char* voiceTable)
{
    const String folder = game.GetGameFolder();
    const String voiceFolder = String::Format("%s/VoiceOvers", folder.GetCString());
    game.GetVoiceApparatus().LoadVoiceOvers(String::Format("%s/%s", voiceFolder.GetCString(), voiceTable), voiceFolder, true);
    QuizSystem& questions = game.GetQuizSystem();
    questions.SetShuffleAnswers(false);
    if (questions.InitQuestions(kNumPadQuizAnswers, 1))
        return true;
    // A table without a usable row leaves no question to ask: rather than read past its rows, the game
    // ends without points, and like every problem with data the table is named on standard error.
    LogDataProblem("%s: '%s' holds no usable question; the game ends without points", game.GetName(),
                   questions.GetQuestionFile().GetCString());
    return false;
}

HudNumPad* AddNumPadQuizPad(QuizMiniGame& game, const Delegate<void, const String&>& onValue, const Delegate<void>& onClose)
{
    auto* pad = new HudNumPad(false);
    pad->SetStateNormal();
    pad->SetAnswerVisible(false);
    pad->SetAnswerValue(Text(""));
    pad->SetVisible(false);
    pad->onValueChanged = onValue;
    pad->onClose = onClose;
    game.AddHudElement(pad);
    return pad;
}

