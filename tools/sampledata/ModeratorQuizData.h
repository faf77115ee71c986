#pragma once

class SampleFolder;

// The moderator's quiz graph, which every minigame loads for the presenter:
// "[PFP]/Characters/Animation/Moderator/Quiz/ModeratorQuiz.gsf", a root state machine with the
// "Parameters" node ("chinWagWeight" from 0 to 1) and the states "Idle", "WinnerLeft" and "WinnerRight",
// which the transitions "to_winnerLeft" and "to_winnerRight" reach from "Idle" on request; its clips
// "idle", "winnerLeft" and "winnerRight" lie beside it in "ModeratorQuiz.gr2".
bool WriteModeratorQuizData(const SampleFolder& folder);
