#include "tools/sampledata/SampleScripts.h"

#include "tools/sampledata/SampleFolder.h"

namespace
{
// The button-mashing game's human side: 100 presses 10 frames apart, each let go 5 frames
// later, from the start of each minute.
std::string ButtonMashingPracticeEntries()
{
    std::string entries;
    for (int press = 0; press < 100; ++press)
    {
        const std::string after = std::to_string(5 + 10 * press);
        const std::string release = std::to_string(10 + 10 * press);
        entries += "on \"minigame enters BUTTON MASHING\" every after " + after + " action 0x40574032 0 1\n";
        entries += "on \"minigame enters BUTTON MASHING\" every after " + release + " action 0x40574033 0 1\n";
    }
    return entries;
}

// The word-sorting game's human side (see the script's comment).
std::string WordSortingPracticeEntries()
{
    std::string entries;
    for (int word = 1; word <= 8; ++word)
        entries += "on \"sort turn 0\" every after " + std::to_string(56 + 4 * word) +
                   " callback HudSortieren.swf selectAnswer:" + std::to_string(word) + "\n";
    return entries + "on \"sort turn 0\" every after 100 callback HudSortieren.swf selectMarker:9\n";
}

// The answer-picking quiz's human side (see the script's comment).
std::string AnswerPickingEntries()
{
    std::string entries;
    for (int answer = 0; answer < 15; ++answer)
        entries += "on \"quiz turn 0\" every after " + std::to_string(60 + 4 * answer) +
                   " callback HudCheckAnswers.swf triggerAnswer:" + std::to_string(answer) + "\n";
    return entries;
}
// The human side of every game the program has, on the games' own transcript events ("every" entries,
// so that they act in whichever games a run plays; the card duel's cards are taken in turn).
std::string HumanSideEntries()
{
    return "# Every game: the tutorial screen's start; the intro skipped and the player ready with the action\n"
           "# key (at the game's start, and the crossbow's before each of the player's innings).\n"
           "on \"tutorial screen 4\" every after 5 callback Pregame.swf triggerStart\n"
           "on \"minigame enters INTRO\" every after 10 key Z press\n"
           "on \"minigame enters READY UP\" every after 10 key Z press\n"
           "on \"minigame enters PLAYER READY UP\" every after 10 key Z press\n"
           "# The buzzer quizzes (the photo quiz among them): a buzz 1.5 s into each question, the second\n"
           "# answer, the third at the second chance (on the answer board of whichever quiz runs).\n"
           "on \"quiz question\" every after 90 key Z press\n"
           "on \"minigame enters SHOW ANSWERS\" every after 60 callback HudAnswers.swf triggerAnswer2\n"
           "on \"minigame enters SHOW ANSWERS\" every after 60 callback HudAnswersThin.swf triggerAnswer2\n"
           "on \"minigame enters COUNT DOWN\" every after 60 callback HudAnswers.swf triggerAnswer3\n"
           "on \"minigame enters COUNT DOWN\" every after 60 callback HudAnswersThin.swf triggerAnswer3\n"
           "# The foreign-words game: a buzz 2 s into each language (the answers as in the buzzer quizzes).\n"
           "on \"quiz language\" every after 120 key Z press\n"
           "# The spot-the-difference game: a buzz a second after the pictures show; once it may mark, a click\n"
           "# on the left picture (240, 120 of its 480 x 240) and one on the confirm button below the pictures.\n"
           "on \"minigame enters SHOW PICTURES\" every after 60 key Z press\n"
           "on \"minigame enters AWAIT PLACEMENT\" every after 60 pointer 272 352\n"
           "on \"minigame enters AWAIT PLACEMENT\" every after 62 mouse left press\n"
           "on \"minigame enters AWAIT PLACEMENT\" every after 70 pointer 512 512\n"
           "on \"minigame enters AWAIT PLACEMENT\" every after 72 mouse left press\n"
           "# The estimation quiz: a far-off estimate of 1 typed a second after the pad opens for the player\n"
           "# (the mental-arithmetic quiz is left to the computer, which buzzes first).\n"
           "on \"numpad open player 1\" every after 60 callback HudNumPad.swf numPadValueChanged:1\n"
           "on \"numpad open player 1\" every after 70 callback HudNumPad.swf closeNumPad\n"
           "# The statement quiz: a buzz a half second into each round's second statement.\n"
           "on \"quiz statement 2\" every after 30 key Z press\n"
           "# The map quiz: at each of the player's turns the pin clicked onto the map at its pixel (400, 200)\n"
           "# (the map lies at (240, 150) of the 1280 x 720 picture), then the lock-in button below the map.\n"
           "on \"map turn 0\" every after 30 pointer 512 376\n"
           "on \"map turn 0\" every after 32 mouse left press\n"
           "on \"map turn 0\" every after 60 pointer 512 592\n"
           "on \"map turn 0\" every after 62 mouse left press\n"
           "# The letter scramble: at each of the player's turns three letters of the board's middle are clicked\n"
           "# (picture x 650, 590, 710 at y 300: the last free one stays selected), then positions below them\n"
           "# (y 450, from the middle outwards) until one that is not solved yet takes the letter.\n"
           "on \"letters turn 0\" every after 40 pointer 520 336\n"
           "on \"letters turn 0\" every after 42 mouse left press\n"
           "on \"letters turn 0\" every after 48 pointer 472 336\n"
           "on \"letters turn 0\" every after 50 mouse left press\n"
           "on \"letters turn 0\" every after 56 pointer 568 336\n"
           "on \"letters turn 0\" every after 58 mouse left press\n"
           "on \"letters turn 0\" every after 64 pointer 520 456\n"
           "on \"letters turn 0\" every after 66 mouse left press\n"
           "on \"letters turn 0\" every after 72 pointer 472 456\n"
           "on \"letters turn 0\" every after 74 mouse left press\n"
           "on \"letters turn 0\" every after 80 pointer 568 456\n"
           "on \"letters turn 0\" every after 82 mouse left press\n"
           "on \"letters turn 0\" every after 88 pointer 424 456\n"
           "on \"letters turn 0\" every after 90 mouse left press\n"
           "on \"letters turn 0\" every after 96 pointer 616 456\n"
           "on \"letters turn 0\" every after 98 mouse left press\n"
           "# The crossbow: the pointer at the window's middle and a shot half a second into every bolt.\n"
           "on \"minigame enters NEW BOLT\" every pointer 512 384\n"
           "on \"minigame enters NEW BOLT\" every after 30 mouse left press\n"
           "# Air hockey: at every serve the mallet drawn back before the goal for half a second.\n"
           "on \"minigame enters PLAY\" every after 2 action 0x40574030 0 1 for 30\n"
           "# The tree felling: the mouse swung (one frame of motion) a third of a second into the turn's cut,\n"
           "# a while after each stroke, after a miss once the window opens cleanly, and at each next tree.\n"
           "on \"tree turn player 1\" every after 200 motion 0 40 0\n"
           "on \"tree stroke player 1 good\" every after 90 motion 0 40 0\n"
           "on \"tree stroke player 1 perfect\" every after 90 motion 0 40 0\n"
           "on \"tree stroke player 1 miss\" every after 130 motion 0 40 0\n"
           "on \"tree stroke player 1 last\" every after 190 motion 0 40 0\n"
           "# The tire rolling: an aim, then the power bar loaded with a pull and let go twice.\n"
           "on \"minigame enters PLAYER AIMING\" every after 40 action 0x40574038 0 1\n"
           "on \"minigame enters LOADING POWERBAR\" every after 2 action 0x40574019 0 1\n"
           "on \"minigame enters LOADING POWERBAR\" every after 3 motion 0 0 300 for 8\n"
           "on \"minigame enters LOADING POWERBAR\" every after 38 action 0x40574042 0 1\n"
           "on \"minigame enters LOADING POWERBAR\" every after 70 action 0x40574042 0 1\n"
           "# The toy railway: the ball let go a little more than a second into each wait (in the computer's\n"
           "# turns the press only skips).\n"
           "on \"minigame enters WAITING FOR RELEASE\" every after 70 action 0x40574002 0 1\n"
           "# The card duel: the highest card left at each of the player's turns, 11 down to 1, then a card in\n"
           "# each of up to four tie-breaker rounds (which lay a random value whatever the card).\n"
           "on \"cards turn player 1\" after 60 callback HudKartenduell.swf selectedCard:11\n"
           "on \"cards turn player 1\" after 60 callback HudKartenduell.swf selectedCard:10\n"
           "on \"cards turn player 1\" after 60 callback HudKartenduell.swf selectedCard:9\n"
           "on \"cards turn player 1\" after 60 callback HudKartenduell.swf selectedCard:8\n"
           "on \"cards turn player 1\" after 60 callback HudKartenduell.swf selectedCard:7\n"
           "on \"cards turn player 1\" after 60 callback HudKartenduell.swf selectedCard:6\n"
           "on \"cards turn player 1\" after 60 callback HudKartenduell.swf selectedCard:5\n"
           "on \"cards turn player 1\" after 60 callback HudKartenduell.swf selectedCard:4\n"
           "on \"cards turn player 1\" after 60 callback HudKartenduell.swf selectedCard:3\n"
           "on \"cards turn player 1\" after 60 callback HudKartenduell.swf selectedCard:2\n"
           "on \"cards turn player 1\" after 60 callback HudKartenduell.swf selectedCard:1\n"
           "on \"cards turn player 1\" after 60 callback HudKartenduell.swf selectedCard:1\n"
           "on \"cards turn player 1\" after 60 callback HudKartenduell.swf selectedCard:1\n"
           "on \"cards turn player 1\" after 60 callback HudKartenduell.swf selectedCard:1\n"
           "on \"cards turn player 1\" after 60 callback HudKartenduell.swf selectedCard:1\n"
           "# The packing list: player one clicks nothing, so the game ends at its first turn's time limit (or\n"
           "# at the host's mistake). The word sorting: at each of player one's turns the words are selected\n"
           "# in order a few frames apart (placed words are no selection), then the last marker, where hardly\n"
           "# a word belongs: each of player one's turns ends the question with a point for the host.\n" +
           WordSortingPracticeEntries() +
           "# The candle lighting: the pointer at the window's middle, over each next wick (the blips are left\n"
           "# unplayed, so the match goes out on the first walk).\n"
           "on \"candle turn player 1\" every pointer 512 384\n"
           "# The shuffleboard: the pointer aiming at the left eight zone, the power bar started half a second\n"
           "# into each aim and the disc pushed just over a second later; the computer's shots in fast-forward.\n"
           "# (The slingshot aims too: there the button goes down and up again after its own shot.)\n"
           "on \"minigame enters AIMING\" every pointer 549 360\n"
           "on \"minigame enters AIMING\" every after 30 mouse left down\n"
           "on \"minigame enters AIMING\" every after 94 mouse left up\n"
           "on \"minigame enters AI AIMING\" every after 2 key Z press\n"
           "# The slingshot: the pointer at the picture's middle while the player pulls the band with a short\n"
           "# mouse swing, lets go half a second later and fires a second and a half into the aim.\n"
           "on \"minigame enters WAITING FOR BUTTON\" every action 0x40564000 0 639.5 for 300\n"
           "on \"minigame enters WAITING FOR BUTTON\" every action 0x40564001 0 359.5 for 300\n"
           "on \"minigame enters WAITING FOR BUTTON\" every after 10 action 0x40574019 0 1\n"
           "on \"minigame enters STRETCHING\" every motion 0 120 0 for 8\n"
           "on \"minigame enters STRETCHING\" every after 30 action 0x40574042 0 1\n"
           "on \"minigame enters AIMING\" every after 90 action 0x40574015 0 1\n"
           "# The spaghetti duel: a grab a fifth of a second after each signal.\n"
           "on \"spaghetti signal\" every after 12 key Z press\n"
           "# The true-or-false quiz: yes to every statement a second after the answers open.\n"
           "on \"quiz answers open\" every after 60 action 0x40574009 0 1\n"
           "# The answer-picking quiz: at each of the player's turns the board's answers clicked in order, a few\n"
           "# frames apart, from a second into the turn (answers found already are no pick).\n" +
           AnswerPickingEntries() +
           "# Button mashing: the action key pressed and let go again and again.\n" +
           ButtonMashingPracticeEntries();
}
} // namespace

std::string ProgramRunScript()
{
    return "# The program's own run (scripts/run.sh): through the start-up screens into the main menu, a show of\n"
           "# one player against the host Tamo (profile 0, the show mode, one player on the first side), its\n"
           "# intro, the games the show draws (quiz and action games in turn) played by the entries below on\n"
           "# the games' own events until one side has passed 60 points, a pause in the middle (the music volume\n"
           "# set and confirmed), the score screen after each game, the end screen, then the options and the\n"
           "# credits, and out through the profile screen.\n"
           "start 2026-12-15 10:00:00\n"
           "\n"
           "# The last start-up screen waits for the start action.\n"
           "on \"startup ready\" key RETURN press\n"
           "on \"state loaded MainMenuState\" pointer 640 360\n"
           "\n"
           "# Profile 0, the show mode, one player against the host, a name and a character.\n"
           "on \"menu screen 0\" after 10 callback Profile.swf triggerProfile0\n"
           "on \"menu screen 1\" after 10 callback MainMenu.swf triggerShowMode\n"
           "on \"menu screen 2\" after 10 callback TeamSelection.swf NumberOfPlayersTeam1\n"
           "on \"menu screen 3\" after 10 callback NameSelection.swf TriggerConfirmName\n"
           "on \"menu screen 4\" after 10 callback CharacterSelection.swf triggerCharacterConfirm\n"
           "\n"
           "# The show's intro, skipped after two seconds; each score screen continued after half a second.\n"
           "on \"manager state 5\" after 120 key Z press\n"
           "on \"score screen\" every after 30 callback Score.swf TriggerNextGame\n"
           "\n"
           "# A pause ten seconds into the sixth game: the music volume set and confirmed, then back to the game.\n"
           "on \"show game 6\" after 600 key ESCAPE press\n"
           "on \"state loaded PauseState\" every after 10 callback PauseMenu.swf triggerOptions\n"
           "on \"state loaded PauseState\" every after 20 callback PauseMenu.swf UpdateMusicVolume\n"
           "on \"state loaded PauseState\" every after 30 callback PauseMenu.swf triggerConfirm\n"
           "on \"state loaded PauseState\" every after 40 callback PauseMenu.swf triggerResume\n"
           "\n" +
           HumanSideEntries() +
           "\n"
           "# The end screen watched for ten seconds; back in the main menu the options and the credits, skipped.\n"
           "on \"state loaded GameEndState\" after 600 key ESCAPE press\n"
           "on \"menu screen 1\" after 10 callback MainMenu.swf triggerOptions\n"
           "on \"menu screen 7\" after 10 callback Options.swf triggerCredits\n"
           "on \"state loaded GameEndState\" after 60 key ESCAPE press\n"
           "\n"
           "# Back in the main menu: the profile screen's exit ends the game.\n"
           "on \"menu screen 1\" after 10 key ESCAPE press\n"
           "on \"menu screen 0\" after 10 callback Profile.swf triggerExit\n"
           "\n"
           "# Should a step find nothing to do, the run still ends.\n"
           "on \"state unknown\" after 30 quit\n"
           "at 400000 quit\n";
}

std::string ShowRunScript()
{
    return "# A practice game and a whole show of the sample minigames, for the program linked with them\n"
           "# (tests/exe/show): the start-up screens, profile 0, a practice game against the computer back\n"
           "# to the minigame selection, then a show of sixteen games with a pause in the middle, its score\n"
           "# screens, the end screen's credits, and out through the profile screen.\n"
           "start 2026-12-15 10:00:00\n"
           "\n"
           "on \"startup ready\" key RETURN press\n"
           "on \"state loaded MainMenuState\" pointer 640 360\n"
           "on \"menu screen 0\" after 10 callback Profile.swf triggerProfile0\n"
           "\n"
           "# Practice against the computer: the first sample game of the selection.\n"
           "on \"menu screen 1\" after 10 callback MainMenu.swf triggerTrainingMode\n"
           "on \"menu screen 2\" after 10 callback TeamSelection.swf selectAI\n"
           "on \"menu screen 3\" after 10 callback NameSelection.swf TriggerConfirmName\n"
           "on \"menu screen 4\" after 10 callback CharacterSelection.swf triggerCharacterConfirm\n"
           "on \"menu screen 5\" after 30 callback MinigameSelection.swf StartMinigame\n"
           "\n"
           "# Every game: the tutorial screen's start, the intros skipped and the players ready with the\n"
           "# action key, the score screen continued.\n"
           "on \"tutorial screen 4\" every after 5 callback Pregame.swf triggerStart\n"
           "on \"manager run state 3\" every after 30 key Z press\n"
           "on \"manager run state 3\" every after 90 key Z press\n"
           "on \"manager run state 3\" every after 150 key Z press\n"
           "on \"manager run state 3\" every after 210 key Z press\n"
           "on \"score screen\" every after 30 callback Score.swf TriggerNextGame\n"
           "\n"
           "# Back in the minigame selection after the practice game: to the main screen, and a show.\n"
           "on \"menu screen 5\" after 30 key ESCAPE press\n"
           "on \"menu screen 4\" after 10 key ESCAPE press\n"
           "on \"menu screen 3\" after 10 key ESCAPE press\n"
           "on \"menu screen 2\" after 10 key ESCAPE press\n"
           "on \"menu screen 1\" after 10 callback MainMenu.swf triggerShowMode\n"
           "on \"menu screen 2\" after 10 callback TeamSelection.swf NumberOfPlayersTeam1\n"
           "on \"menu screen 3\" after 10 callback NameSelection.swf TriggerConfirmName\n"
           "on \"menu screen 4\" after 10 callback CharacterSelection.swf triggerCharacterConfirm\n"
           "\n"
           "# The show's intro, skipped.\n"
           "on \"manager state 5\" after 30 key Z press\n"
           "\n"
           "# A pause in the eighth game: the music volume set and confirmed, then back to the game.\n"
           "on \"show game 8\" after 60 key ESCAPE press\n"
           "on \"state loaded PauseState\" every after 10 callback PauseMenu.swf triggerOptions\n"
           "on \"state loaded PauseState\" every after 20 callback PauseMenu.swf UpdateMusicVolume\n"
           "on \"state loaded PauseState\" every after 30 callback PauseMenu.swf triggerConfirm\n"
           "on \"state loaded PauseState\" every after 40 callback PauseMenu.swf triggerResume\n"
           "\n"
           "# The end screen's credits, skipped; back in the main menu, out through the profile screen.\n"
           "on \"state loaded GameEndState\" every after 60 key ESCAPE press\n"
           "on \"menu screen 1\" after 10 key ESCAPE press\n"
           "on \"menu screen 0\" after 10 callback Profile.swf triggerExit\n"
           "\n"
           "# Should a step find nothing to do, the run still ends.\n"
           "on \"state unknown\" after 30 quit\n"
           "at 40000 quit\n";
}

bool WriteSampleScripts(const SampleFolder& folder)
{
    return folder.WriteText("scripts/run.txt", ProgramRunScript()) &&
           folder.WriteText("scripts/show.txt", ShowRunScript());
}
