/*
 * Builds the texts of the scripts that drive the program's runs without a person at the controls.
 * A script line ties an event to an input, a screen's callback or an action; lines with "every"
 * answer each occurrence, while the others are used up in turn, in the order written. Small
 * functions make the lines of one game or screen, and the three run functions join them into a
 * whole run. Since one-shot lines of one event share its occurrences, the order of joining decides
 * what happens at the first, second or third visit of a screen.
 */
#include "tools/sampledata/SampleScripts.h"

#include "tools/sampledata/SampleFolder.h"

#include <iterator>
#include <vector>

namespace
{
// The button-mashing game's human side: 100 presses 10 frames apart, each let go 5 frames
// later, from the start of each minute.
std::string ButtonMashingPracticeEntries()
{
    // The presses are written out one by one, as an entry acts once per event: press 0 goes down
    // at frame 5 and up at 10, press 99 goes down at 995 and up at 1000. At 60 frames a second,
    // which the other delays are reckoned in, that covers nearly 17 seconds.
    std::string entries;
    for (int press = 0; press < 100; ++press)
    {
        const std::string after = std::to_string(5 + 10 * press);
        const std::string release = std::to_string(10 + 10 * press);
        // Press and release are two separate actions, which is why both entries carry the value 1.
        // The 0 before it is the first side's controller.
        entries += "on \"minigame enters BUTTON MASHING\" every after " + after + " action 0x40574032 0 1\n";
        entries += "on \"minigame enters BUTTON MASHING\" every after " + release + " action 0x40574033 0 1\n";
    }
    return entries;
}

// The word-sorting game's human side (see the script's comment), on the turns the event names.
std::string WordSortingPracticeEntries(const std::string& turn = "sort turn 0")
{
    // The default name is for the first side's turns; the practice run passes "sort turn", without
    // a side number.
    std::string entries;
    // Words 1 to 8 are selected at frames 60, 64 and so on to 88. The marker follows at 100, 12
    // frames after the last word, because it needs a word that is already selected.
    for (int word = 1; word <= 8; ++word)
        entries += "on \"" + turn + "\" every after " + std::to_string(56 + 4 * word) +
                   " callback HudSortieren.swf selectAnswer:" + std::to_string(word) + "\n";
    return entries + "on \"" + turn + "\" every after 100 callback HudSortieren.swf selectMarker:9\n";
}

// The answer-picking quiz's human side on the turns the event names: the board's answers clicked in
// order a few frames apart from a second into the turn (answers already found are no pick, so the first
// open one counts).
std::string AnswerPickingEntries(const std::string& turn = "quiz turn 0")
{
    // Answer 0 is clicked at frame 60 and answer 14 at 116. The entries need not know the state of
    // the board: clicks on answers already found come to nothing, so the same list works at an
    // early turn and at a late one.
    std::string entries;
    for (int answer = 0; answer < 15; ++answer)
        entries += "on \"" + turn + "\" every after " + std::to_string(60 + 4 * answer) +
                   " callback HudCheckAnswers.swf triggerAnswer:" + std::to_string(answer) + "\n";
    return entries;
}

// Every game's start: the tutorial screen's start; the intro skipped the given frames after it begins and
// the first side ready with its action key (at the game's start, and the crossbow's before each of the
// player's innings).
std::string StartEntries(int introSkip)
{
    // The intro's delay is a parameter because the runs differ: the program's run waits 60 frames,
    // since it opens the pause menu during an intro, while the practice run waits 10. The ready
    // presses are counted from their own events and so do not move with it.
    return "on \"tutorial screen 4\" every after 5 callback Pregame.swf triggerStart\n"
           "on \"minigame enters INTRO\" every after " + std::to_string(introSkip) + " key Z press\n"
           "on \"minigame enters READY UP\" every after 10 key Z press\n"
           "on \"minigame enters PLAYER READY UP\" every after 10 key Z press\n";
}

// The first side of the quizzes it buzzes in: the buzzer quizzes, foreign words, spot the difference,
// the estimation quiz and the statement quiz.
std::string QuizBuzzEntries()
{
    // One key serves as the buzzer in all these quizzes, so it is the event that tells them apart.
    // Answers are sent to both answer boards because the entry does not know which one is open. In
    // the spot-the-difference lines a press follows its pointer move by 2 frames, and the move to
    // the confirm button comes 8 frames after the marking press, so that the mark is set first.
    // The estimate keeps an order too: the value is entered at 60 and the pad closed at 70.
    return "# The buzzer quizzes (the photo quiz among them): a buzz 1.5 s into each question, the second\n"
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
           "on \"quiz statement 2\" every after 30 key Z press\n";
}

// The letter scramble's clicks at each turn the event names (the scripts' comments say where they go).
std::string LetterScrambleEntries(const std::string& turn)
{
    // Window positions, made from the 1280 x 720 picture by scaling with 4/5 and moving down by
    // 96: x 650, y 300 becomes 520 and 300 * 4 / 5 + 96 = 336. The first three are letters; the
    // other five are target positions at y 450, running outwards from x 650 over 590 and 710 to
    // 530 and 770. Their order matters, as the first unsolved position takes the selected letter.
    constexpr int clicks[][2] = {{520, 336}, {472, 336}, {568, 336}, {520, 456}, {472, 456}, {568, 456}, {424, 456}, {616, 456}};
    std::string entries;
    // The pointer moves at frames 40, 48 and so on to 96, eight clicks in all.
    int after = 40;
    for (const auto& click : clicks)
    {
        entries += "on \"" + turn + "\" every after " + std::to_string(after) + " pointer " + std::to_string(click[0]) + " " +
                   std::to_string(click[1]) + "\n";
        // The press comes 2 frames after the move, so that it finds the pointer in place; the last
        // one is at 98. The 8 frames between two clicks have to stay longer than this gap, or a
        // press would land on the next position.
        entries += "on \"" + turn + "\" every after " + std::to_string(after + 2) + " mouse left press\n";
        after += 8;
    }
    return entries;
}

// The action games' human sides: the crossbow, air hockey, the tree felling, the tire rolling (on the
// controller of each of the given number of sides) and the toy railway's first side.
std::string ActionGameEntries(int sides)
{
    // Built apart from the rest because the first number after an action or a motion names the
    // controller, counted from 0, while the tree and card events count their players from 1. With
    // two sides, both controllers act on the same events, whichever side's turn it is.
    std::string tireRolling;
    for (int side = 0; side < sides; ++side)
    {
        const std::string controller = std::to_string(side);
        // The delays make up the movement: the load action at 2, the pull of 300 in the second
        // motion value over 8 frames from 3, and the two let-go actions at 38 and 70. A let-go
        // moved ahead of frame 11 would come while the pull still runs.
        tireRolling += "on \"minigame enters PLAYER AIMING\" every after 40 action 0x40574038 " + controller + " 1\n"
                       "on \"minigame enters LOADING POWERBAR\" every after 2 action 0x40574019 " + controller + " 1\n"
                       "on \"minigame enters LOADING POWERBAR\" every after 3 motion " + controller + " 0 300 for 8\n"
                       "on \"minigame enters LOADING POWERBAR\" every after 38 action 0x40574042 " + controller + " 1\n"
                       "on \"minigame enters LOADING POWERBAR\" every after 70 action 0x40574042 " + controller + " 1\n";
    }
    // Only the tire rolling follows the number of sides; the other lines use the one mouse,
    // controller 0 or the events of player 1. "for 30" keeps the air-hockey action going for 30
    // frames, the half second named in the script. The tree lines have a delay for each result of
    // a stroke, since the next swing has to wait for the cut to open again: 90 frames after a good
    // or perfect one, 130 after a miss, and 190 after the last one, when the next tree has to come
    // first.
    return "# The crossbow: the pointer at the window's middle and a shot half a second into every bolt.\n"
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
           "# The tire rolling: an aim, then the power bar loaded with a pull and let go twice.\n" +
           tireRolling +
           "# The toy railway: the ball let go a little more than a second into each wait (in the computer's\n"
           "# turns the press only skips).\n"
           "on \"minigame enters WAITING FOR RELEASE\" every after 70 action 0x40574002 0 1\n";
}

// The card duel's rounds: eleven with the cards 1 to 11, then up to four tie-breakers.
constexpr int kDuelCards = 11;
// 11 + 4, written out and not derived from kDuelCards, so a change of the card count has to be
// carried over by hand.
constexpr int kDuelRounds = 15;

// The card the first side lays in a round: its highest left (11 in round 1, 1 in round 11); the second
// side lays its lowest. A tie-breaker round takes any card (it lays a random value whatever the card).
int DuelCard(int side, int round)
{
    // Beyond round 11 the formula below would leave the range of the cards: round 12 would give 0
    // for side 1 and 12 for side 2. Card 1 stands in for both sides.
    if (round > kDuelCards)
        return 1;
    // In round 3 side 1 lays 11 + 1 - 3 = 9 and side 2 lays 3; in round 6 both lay 6. Over the
    // eleven rounds a side names each card from 1 to 11 once, so no entry asks for a card that has
    // been laid before.
    return side == 1 ? kDuelCards + 1 - round : round;
}

// The card duel's human sides, in every duel: at each turn of a round each side lays its card of the
// round (DuelCard), a second into the turn.
std::string CardDuelEntries(int sides)
{
    // Naming the player and the round in the event lets these be "every" entries: a line's card
    // does not depend on how many turns came before it, so the same lines serve one duel after
    // another.
    std::string entries;
    for (int round = 1; round <= kDuelRounds; ++round)
    {
        // The part that the lines of a round share, from the middle of the event name through its
        // closing quote to the callback's argument; the player before it and the card after it are
        // added per side. Round 2 of side 1 becomes "cards turn player 1 round 2" with
        // selectedCard:10.
        const std::string turn =
            " round " + std::to_string(round) + "\" every after 60 callback HudKartenduell.swf selectedCard:";
        // Which side comes first has no effect, since the two lines wait for different events.
        for (int side = 1; side <= sides; ++side)
            entries += "on \"cards turn player " + std::to_string(side) + turn + std::to_string(DuelCard(side, round)) + "\n";
    }
    return entries;
}

// The card duel's first side at each of its turns, a second into the turn: its card of the round
// (DuelCard). One-shot entries: they serve one duel.
std::string OneDuelCardEntries()
{
    // This text brings its own script comment along; for CardDuelEntries the caller writes the
    // heading.
    std::string entries = "# The card duel: the highest card left at each of the player's turns, 11 down to 1, then a card in\n"
                          "# each of up to four tie-breaker rounds (which lay a random value whatever the card).\n";
    // The event names no round, so the order of the lines ties each card to its round: the first
    // turn uses up the line with 11, the eleventh the line with 1, and the last four lines, all
    // with card 1, are for the tie-breakers. A duel with fewer tie-breakers leaves lines over, and
    // a second duel would begin with those.
    for (int round = 1; round <= kDuelRounds; ++round)
        entries += "on \"cards turn player 1\" after 60 callback HudKartenduell.swf selectedCard:" + std::to_string(DuelCard(1, round)) + "\n";
    return entries;
}

// The program's run pauses its sixth game as the game's intro begins: there the player has nothing to
// press whatever the game (the intro waits for its voice-over, which a pause holds like the rest of the
// game), while at any later moment some game waits for a press or a release that the pause menu would
// take instead. The pause is over 45 frames after the intro began; the run skips each intro a second in,
// after the pause, so that the skip reaches the game and not the pause menu.
constexpr int kProgramRunIntroSkip = 60;

// The human side of every game the program has, on the games' own transcript events ("every" entries,
// so that they act in whichever games a run plays), with the card duel's given entries.
std::string HumanSideEntries(const std::string& cardDuel)
{
    // Joins the lines of all games, because the show draws its games while it runs. The card duel
    // is passed in since its lines depend on the number of shows. Two games share the event
    // AIMING, so their delays have to fit together: the button goes down at 30, the slingshot
    // fires at 90, and the button comes up at 94, which ends the shuffleboard's push after 64
    // frames. The slingshot's 639.5 and 359.5 are the middle of a picture with x from 0 to 1279
    // and y from 0 to 719.
    return "# Every game: the tutorial screen's start; the intro skipped a second in (after the sixth game's\n"
           "# pause) and the player ready with the action key (at the game's start, and the crossbow's before\n"
           "# each of the player's innings).\n"
           + StartEntries(kProgramRunIntroSkip) + QuizBuzzEntries() +
           "# The map quiz: at each of the player's turns the pin clicked onto the map at its pixel (400, 200)\n"
           "# (the map lies at (240, 150) of the 1280 x 720 picture), then the lock-in button below the map.\n"
           "on \"map turn 0\" every after 30 pointer 512 376\n"
           "on \"map turn 0\" every after 32 mouse left press\n"
           "on \"map turn 0\" every after 60 pointer 512 592\n"
           "on \"map turn 0\" every after 62 mouse left press\n"
           "# The letter scramble: at each of the player's turns three letters of the board's middle are clicked\n"
           "# (picture x 650, 590, 710 at y 300: the last free one stays selected), then positions below them\n"
           "# (y 450, from the middle outwards) until one that is not solved yet takes the letter.\n"
           + LetterScrambleEntries("letters turn 0") +
           ActionGameEntries(1) +
           cardDuel +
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

// The shop's purchases of the practice run: the items of the minigames a new profile lacks (ShopData.h
// lists their prices), the free ones first.
std::string PracticeShopEntries()
{
    // These are "every" entries, so all ten purchases are tried at both visits to the shop. At the
    // first the money does not reach for the last three; the team game's prize pays for them at
    // the second.
    std::string entries;
    int after = 50;
    // One purchase a frame: items 2, 3, 4, 6, 8, 9 and 10 at 50 to 56, then 1, 5 and 7 at 57 to
    // 59. PracticeRunScript opens the category at 30 and presses ESCAPE at 80, so the purchases
    // have to stay between these two.
    for (int item : {2, 3, 4, 6, 8, 9, 10, 1, 5, 7})
        entries += "on \"state loaded UnlockablesMenuState\" every after " + std::to_string(after++) +
                   " callback UnlockablesDetails.swf buyItem" + std::to_string(item) + "\n";
    return entries;
}

// The practice run's visits of the minigame selection's board: each visit points at the next game's tile
// (minigame Id i in row i / 5, column i % 5 of the board's 1280 x 720, letterboxed into the 1024 x 768
// window from y 96) and clicks it; the visit after the last game goes back to the main screen.
std::string PracticeBoardEntries()
{
    // Holds each Id from 0 to 24 once, in the order in which the games are practised. Both loops
    // below run over this list, so a game added here gets its pointer line and its click line
    // together.
    constexpr int games[] = {0, 3, 4, 1, 23, 16, 20, 22, 12, 8, 5, 6, 15, 18, 21, 17, 14, 7, 13, 9, 10, 24, 2, 11, 19};
    std::string entries;
    // Id 23 lies in column 3 and row 4: x = (240 + 600) * 4 / 5 = 672 and y = (110 + 440) * 4 / 5
    // + 96 = 536. The sums in brackets are multiples of 5, so the integer division loses nothing.
    for (const int id : games)
        entries += "on \"menu screen 5\" after 30 pointer " + std::to_string((240 + 200 * (id % 5)) * 4 / 5) + " " +
                   std::to_string((110 + 110 * (id / 5)) * 4 / 5 + 96) + "\n";
    // Has to stand after the pointer lines, which wait for the same event: it is then taken at the
    // visit after the last game. Placed earlier, it would leave the board with games still to
    // play.
    entries += "on \"menu screen 5\" after 30 key ESCAPE press\n";
    // The longer event text has turns of its own, so click n meets pointer n at the same visit
    // instead of waiting for a later one. It comes at 32, 2 frames after the move. The last visit,
    // which only goes back, has no click.
    for (std::size_t game = 0; game < std::size(games); ++game)
        entries += "on \"menu screen 5 mode 2\" after 32 mouse left press\n";
    return entries;
}

// A practice tried out and then left: the tutorial screen's tryout just before the start entry (the screen
// takes its buttons 65 to 67 frames after the game has loaded, 3 or 4 frames after the practice's request),
// and its back choice when the screen shows again after the tryout (the game loads again 4 frames after
// the tryout's end). Only a practice's request has these words, and after a game's end in a show the
// score screen follows, with no tutorial screen for the back choice.
std::string TryoutEntries(const std::vector<std::string>& games)
{
    // Each game gets a pair of lines, one to start the tryout and one to leave afterwards. They
    // are "every" entries with the class name in the event, so the order of the list does not
    // matter, and a game that is not listed is played as a normal practice.
    std::string entries;
    for (const std::string& game : games)
    {
        // 72 lies just past the latest moment at which the screen begins to take its buttons: up
        // to 4 frames from the request to the load and up to 67 more make 71. A shorter wait could
        // send the callback to a screen that does not listen yet.
        entries += "on \"state push MiniGameState minigame0=" + game +
                   " minigamecount=1\" every after 72 callback Pregame.swf triggerTryout\n";
        // The same sum holds after the tryout: 4 frames until the game has loaded again and up to
        // 67 until the buttons work make 71, so 72 is again the first frame that is late enough.
        entries += "on \"minigame end " + game + "\" every after 72 callback Pregame.swf triggerBack\n";
    }
    return entries;
}

// A show or team game that an earlier run left unfinished (killed, or its window closed mid-show) makes
// the main menu ask whether to continue it: the script answers with a new game, so that it plays its
// whole show whatever state the saved one is in.
std::string SavedGameQuestionEntries()
{
    // An "every" entry, as the question may come before any show or not at all; while it does not
    // come, the line takes no turn away from the menu's entries.
    return "# A show left unfinished by an earlier run: asked whether to continue it, the script starts a new one.\n"
           "on \"popup show mode 6\" every after 10 callback MessageBox.swf secondClicked\n";
}

// The entries count times, one after the other: one-shot entries of one event take its occurrences in turn.
std::string Repeated(int count, const std::string& entries)
{
    // Whole blocks are repeated, yet each event still finds its own lines in order: with two
    // shows, a block for the menu screens 1 to 4 gives screen 1 two lines, one per visit, however
    // many lines of other screens stand between them. A count of 0 gives an empty text.
    std::string text;
    for (int time = 0; time < count; ++time)
        text += entries;
    return text;
}
} // namespace

// The main menu, "menu screen 1", is visited once per show, then for the options and then for the
// exit, and its one-shot lines stand in just that order. With 3 shows the first three visits start
// a show, the fourth opens the options and the fifth presses ESCAPE. The count must be at least 1:
// with 0 no show would be started, and the closing quit would stand at 0.
std::string ProgramRunScript(int shows)
{
    // The header holds only script comments for the reader. What the run does differently for
    // several shows comes from the repeated lines, the card lines and the quit limit below.
    const std::string header =
        shows == 1
            ? "# The program's own run (scripts/run.sh): through the start-up screens into the main menu, a show of\n"
              "# one player against the host Tamo (profile 0, the show mode, one player on the first side), its\n"
              "# intro, the games the show draws (quiz and action games in turn) played by the entries below on\n"
              "# the games' own events until one side has passed 60 points, a pause in the sixth game (the music volume\n"
              "# set and confirmed), the score screen after each game, the end screen, then the options and the\n"
              "# credits, and out through the profile screen.\n"
            : "# The program's own run (run.txt) with " + std::to_string(shows) + " shows one after the other in one process\n"
              "# (tools/memorycurve): each next show is started from the main menu its predecessor's end screen\n"
              "# returns to; after the last one the options, the credits, and out through the profile screen.\n";
    // The pause lines go at 10, 20, 30 and 40 in the order options, volume, confirm, resume; the
    // resume has to stay ahead of kProgramRunIntroSkip. GameEndState is loaded at each end screen
    // and again for the credits, so the repeated lines with 600 must precede the one with 60,
    // which is left for the credits. Several shows need the "every" card lines, because a first
    // duel would use up the one-shot ones. The quit limit grows with the shows: 400000 for one,
    // 1200000 for three.
    return header +
           "start 2026-12-15 10:00:00\n"
           "\n"
           "# The last start-up screen waits for the start action.\n"
           "on \"startup ready\" key RETURN press\n"
           "on \"state loaded MainMenuState\" pointer 640 360\n"
           "\n"
           "# Profile 0, the show mode, one player against the host, a name and a character.\n"
           "on \"menu screen 0\" after 10 callback Profile.swf triggerProfile0\n" +
           Repeated(shows, "on \"menu screen 1\" after 10 callback MainMenu.swf triggerShowMode\n"
                           "on \"menu screen 2\" after 10 callback TeamSelection.swf NumberOfPlayersTeam1\n"
                           "on \"menu screen 3\" after 10 callback NameSelection.swf TriggerConfirmName\n"
                           "on \"menu screen 4\" after 10 callback CharacterSelection.swf triggerCharacterConfirm\n") +
           SavedGameQuestionEntries() +
           "\n"
           "# The show's intro, skipped after two seconds; each score screen continued after half a second.\n" +
           Repeated(shows, "on \"manager state 5\" after 120 key Z press\n") +
           "on \"score screen\" every after 30 callback Score.swf TriggerNextGame\n"
           "\n"
           "# A pause in the sixth game as its intro begins, where the player has nothing to press: the music\n"
           "# volume set and confirmed, then back to the game.\n" +
           Repeated(shows, "on \"show game 6\" key ESCAPE press\n") +
           "on \"state loaded PauseState\" every after 10 callback PauseMenu.swf triggerOptions\n"
           "on \"state loaded PauseState\" every after 20 callback PauseMenu.swf UpdateMusicVolume\n"
           "on \"state loaded PauseState\" every after 30 callback PauseMenu.swf triggerConfirm\n"
           "on \"state loaded PauseState\" every after 40 callback PauseMenu.swf triggerResume\n"
           "\n" +
           HumanSideEntries(shows == 1 ? OneDuelCardEntries()
                                       : "# The card duel, in every show: the highest card left round by round.\n" +
                                             CardDuelEntries(1)) +
           "\n"
           "# The end screen watched for ten seconds; back in the main menu the options and the credits, skipped.\n" +
           Repeated(shows, "on \"state loaded GameEndState\" after 600 key ESCAPE press\n") +
           "on \"menu screen 1\" after 10 callback MainMenu.swf triggerOptions\n"
           "on \"menu screen 7\" after 10 callback Options.swf triggerCredits\n"
           "on \"state loaded GameEndState\" after 60 key ESCAPE press\n"
           "\n"
           "# Back in the main menu: the profile screen's exit ends the game.\n"
           "on \"menu screen 1\" after 10 key ESCAPE press\n"
           "on \"menu screen 0\" after 10 callback Profile.swf triggerExit\n"
           "\n"
           "# Should a step find nothing to do, the run still ends.\n"
           "at " + std::to_string(400000 * shows) + " quit\n";
}

// The one-shot lines have to stand in the order of the visits. Screen 1 opens the shop, the shop
// again after the team game, then the options, then the exit. Leaving the shop starts the team
// game the first time and the practice the second. Screen 4 confirms two characters for the team
// game and one for the practice, and its fourth line goes back. Moving one of these blocks past
// another would hand its lines to the wrong visit.
std::string PracticeRunScript()
{
    // Both sides need input here: the second has the key PERIOD, controller 1 and its own pin,
    // (480, 240) on the map, which is (576, 408) in the window. Where both sides may buzz, the
    // delays decide: in the arithmetic quiz PERIOD at 30 comes ahead of Z at 60. The
    // shuffleboard's button is let go 64 frames into POWERBAR, not on AIMING as in
    // HumanSideEntries, so the slingshot, which also gets the press at AIMING, needs its own
    // release at END RUBBER BAND. The course is fixed, and so is the quit limit.
    return "# The program's second run: through the start-up screens into the main menu, the shop, a team game of\n"
           "# two players, each side played by the script's entries on the games' events (or left idle where the\n"
           "# game ends without it), the shop again, where the team game's prize buys the last three minigames, a\n"
           "# practice game against the computer of every minigame, the options and the credits, and out through\n"
           "# the profile screen. The menu screens' entries take their events in turn (a longer text of the same\n"
           "# event takes its own turns). Its own seed draws a team game of games that end without long waits.\n"
           "seed 372\n"
           "start 2026-12-15 10:00:00\n"
           "\n"
           "on \"startup ready\" key RETURN press\n"
           "on \"state loaded MainMenuState\" pointer 640 360\n"
           "on \"menu screen 0\" after 10 callback Profile.swf triggerProfile0\n"
           "\n"
           "# The shop, twice: the minigames a new profile lacks, the free ones at the first visit and, with the\n"
           "# team game's prize, the spaghetti duel (item 1), the answer-picking quiz (5) and the slingshot (7)\n"
           "# at the second. The team game follows the first visit, the practice games the second.\n"
           "on \"menu screen 1\" after 10 callback MainMenu.swf triggerUnlockables\n"
           "on \"state loaded UnlockablesMenuState\" every after 30 callback UnlockablesCategories.swf triggerCategory1\n"
           + PracticeShopEntries() +
           "on \"state loaded UnlockablesMenuState\" every after 80 key ESCAPE press\n"
           "on \"state loaded UnlockablesMenuState\" every after 100 key ESCAPE press\n"
           "on \"state pop UnlockablesMenuState\" after 30 callback MainMenu.swf triggerTeamMode\n"
           "on \"state pop UnlockablesMenuState\" after 30 callback MainMenu.swf triggerTrainingMode\n"
           "\n"
           "# The team game: one player a team (the team screen's sizes), team 1 and then team 2 chosen, each\n"
           "# member named and given a character in turn. The show's intro skipped, each score screen continued,\n"
           "# the end screen's credits skipped; back in the main menu, the shop.\n"
           "on \"menu screen 2\" after 10 callback TeamSelection.swf NumberOfPlayersTeam1\n"
           "on \"menu screen 2 mode 1\" after 40 callback TeamSelection.swf NumberOfPlayersTeam2\n"
           "on \"menu screen 3\" after 10 callback NameSelection.swf TriggerConfirmName\n"
           "on \"menu screen 3 mode 1\" after 40 callback NameSelection.swf TriggerConfirmName\n"
           "on \"menu screen 4\" after 10 callback CharacterSelection.swf triggerCharacterConfirm\n"
           "on \"menu screen 4\" after 10 callback CharacterSelection.swf triggerCharacterConfirm\n" +
           SavedGameQuestionEntries() +
           "on \"manager state 5\" every after 30 key Z press\n"
           "on \"score screen\" every after 30 callback Score.swf TriggerNextGame\n"
           "on \"state loaded GameEndState\" every after 60 key ESCAPE press\n"
           "on \"menu screen 1\" after 10 callback MainMenu.swf triggerUnlockables\n"
           "\n"
           "# Practice against the computer: a name, a character, then the minigame selection's board, whose\n"
           "# visits click the games' tiles in turn; the visit after the last game goes back to the main screen.\n"
           "on \"menu screen 2\" after 10 callback TeamSelection.swf selectAI\n"
           "on \"menu screen 3\" after 10 callback NameSelection.swf TriggerConfirmName\n"
           "on \"menu screen 4\" after 10 callback CharacterSelection.swf triggerCharacterConfirm\n"
           + PracticeBoardEntries() +
           "on \"menu screen 4\" after 10 key ESCAPE press\n"
           "on \"menu screen 3\" after 10 key ESCAPE press\n"
           "on \"menu screen 2\" after 10 key ESCAPE press\n"
           "\n"
           "# Every game (in the team game the first side): the tutorial screen's start; the intro skipped and\n"
           "# the player ready with the action key (at the game's start, and the crossbow's before each of the\n"
           "# player's innings).\n"
           + StartEntries(10) +
           QuizBuzzEntries() +
           "# The spot-the-difference and foreign-words practices above are tried out (three rounds, below).\n"
           "# The map quiz (its practice tried out for one round, below): at each of a side's turns the pin\n"
           "# clicked onto the map at its pixel (400, 200) for the first side, (480, 240) for the second (the map\n"
           "# lies at (240, 150) of the 1280 x 720 picture), then the lock-in button below the map.\n"
           "on \"map turn 0\" every after 30 pointer 512 376\n"
           "on \"map turn 1\" every after 30 pointer 576 408\n"
           "on \"map turn\" every after 32 mouse left press\n"
           "on \"map turn\" every after 60 pointer 512 592\n"
           "on \"map turn\" every after 62 mouse left press\n"
           "# The letter scramble (its practice tried out for one word, below). At each of a side's turns three\n"
           "# letters of the board's middle are clicked (picture x 650, 590, 710 at y 300: the last free one\n"
           "# stays selected), then positions below them (y 450, from the middle\n"
           "# outwards) until one that is not solved yet takes the letter.\n"
           + LetterScrambleEntries("letters turn") +
           ActionGameEntries(2) +
           "# The card duel: the highest card left at each of the player's turns, 11 down to 1, then a card in\n"
           "# each of up to four tie-breaker rounds (which lay a random value whatever the card).\n"
           + CardDuelEntries(2) +
           "# The packing list: player one clicks nothing, so the game ends at its first turn's time limit (or\n"
           "# at the host's mistake). The word sorting: at each of player one's turns the words are selected\n"
           "# in order a few frames apart (placed words are no selection), then the last marker, where hardly\n"
           "# a word belongs: each of player one's turns ends the question with a point for the host.\n" +
           WordSortingPracticeEntries("sort turn") +
           "# The candle lighting: the pointer at the window's middle, over each next wick (the blips are left\n"
           "# unplayed, so the match goes out on the first walk).\n"
           "on \"candle turn player 1\" every pointer 512 384\n"
           "on \"candle turn player 2\" every pointer 512 120\n"
           "# The shuffleboard (its practice tried out for one inning, below): the pointer aiming at the left eight\n"
           "# zone, the power bar started half a second into each aim and the disc pushed just over a second\n"
           "# later; the computer's shots in fast-forward.\n"
           "on \"minigame enters AIMING\" every pointer 549 360\n"
           "on \"minigame enters AIMING\" every after 30 mouse left down\n"
           "on \"minigame enters POWERBAR\" every after 64 mouse left up\n"
           "on \"minigame enters AI AIMING\" every after 2 key Z press\n"
           "# The practices tried out and left: the games above so described, the longest ones (air hockey, the\n"
           "# card duel, the statement quiz) and those of which the team game plays whole games.\n" +
           TryoutEntries({"FehlerbilderMiniGame", "FremdsprachenMiniGame", "WoLiegtWasMiniGame",
                          "BuchstabensalatMiniGame", "ShuffleboardMiniGame", "AirhockeyMiniGame", "KartenduellMiniGame",
                          "WerLuegtMiniGame", "ToveskMiniGame", "BaeumeFaellenMiniGame", "SpaghettiMiniGame",
                          "SchaetzenMiniGame", "KnoepfchenDrueckenMiniGame", "StimmtsMiniGame",
                          "ArmbrustschiessenMiniGame", "WerWeissMehrMiniGame", "AutoreifenMiniGame", "EisenbahnMiniGame",
                          "KopfrechnenMiniGame", "FlitschenMiniGame", "SortierenMiniGame"}) +
           "# The second side of the team game: ready with its action key, the estimate typed like the first\n"
           "# side's, the railway's ball let go on its controller.\n"
           "on \"minigame enters READY UP\" every after 12 key PERIOD press\n"
           "on \"minigame enters PLAYER READY UP\" every after 12 key PERIOD press\n"
           "on \"numpad open player 2\" every after 60 callback HudNumPad.swf numPadValueChanged:7\n"
           "on \"numpad open player 2\" every after 70 callback HudNumPad.swf closeNumPad\n"
           "on \"minigame enters WAITING FOR RELEASE\" every after 70 action 0x40574002 1 1\n"
           "# The mental-arithmetic quiz: a buzz a second into each task (the estimate above typed for it); in\n"
           "# the team game the second side buzzes first, half a second in.\n"
           "on \"quiz task\" every after 30 key PERIOD press\n"
           "on \"quiz task\" every after 60 key Z press\n"
           "# The card duel: each side's look-away confirmed, and both sides ready once the laid cards are\n"
           "# compared (3 s).\n"
           "on \"minigame enters LOOK AWAY\" every after 10 key Z press\n"
           "on \"minigame enters LOOK AWAY\" every after 10 key PERIOD press\n"
           "on \"minigame enters BOTH PLAYERS DONE\" every after 200 key Z press\n"
           "on \"minigame enters BOTH PLAYERS DONE\" every after 200 key PERIOD press\n"
           "# The answer-picking quiz, for either side.\n" +
           AnswerPickingEntries("quiz turn") +
           "# The true-or-false quiz: the first side says yes to every statement a second after the answers open,\n"
           "# the second side no.\n"
           "on \"quiz answers open\" every after 60 action 0x40574009 0 1\n"
           "on \"quiz answers open\" every after 70 action 0x40574010 1 1\n"
           "# The spaghetti duel: a grab a fifth of a second after each signal.\n"
           "on \"spaghetti signal\" every after 12 key Z press\n"
           "# The slingshot, on either side's controller: each band pulled with a short mouse swing, let go half\n"
           "# a second later, fired a second and a half into the aim; the mouse button let go after each shot\n"
           "# (the shuffleboard's aim above holds it down).\n"
           "on \"minigame enters WAITING FOR BUTTON\" every after 10 action 0x40574019 0 1\n"
           "on \"minigame enters WAITING FOR BUTTON\" every after 10 action 0x40574019 1 1\n"
           "on \"minigame enters STRETCHING\" every motion 0 120 0 for 8\n"
           "on \"minigame enters STRETCHING\" every motion 1 120 0 for 8\n"
           "on \"minigame enters STRETCHING\" every after 30 action 0x40574042 0 1\n"
           "on \"minigame enters STRETCHING\" every after 30 action 0x40574042 1 1\n"
           "on \"minigame enters AIMING\" every after 90 action 0x40574015 0 1\n"
           "on \"minigame enters AIMING\" every after 90 action 0x40574015 1 1\n"
           "on \"minigame enters END RUBBER BAND\" every mouse left up\n"
           "# Button mashing: the action key pressed and let go again and again.\n" +
           ButtonMashingPracticeEntries() +
           "\n"
           "# The options and the credits, skipped; back in the main menu, out through the profile screen.\n"
           "on \"menu screen 1\" after 10 callback MainMenu.swf triggerOptions\n"
           "on \"menu screen 7\" after 10 callback Options.swf triggerCredits\n"
           "on \"menu screen 1\" after 10 key ESCAPE press\n"
           "on \"menu screen 0\" after 10 callback Profile.swf triggerExit\n"
           "\n"
           "# Should a step find nothing to do, the run still ends.\n"
           "at 600000 quit\n";
}

// Joins in no lines for single games. Within a game it only presses the action key, at 30, 90, 150
// and 210 frames into the manager's run state 3; the presses lie a second apart so that they reach
// both the intro and the wait for the players. The count must be at least 1, as in
// ProgramRunScript.
std::string ShowRunScript(int shows)
{
    // Only script comments again; the seed line, the repeated blocks and the quit limit make the
    // difference between one show and several.
    const std::string header =
        shows == 1
            ? "# A whole show of the sample minigames, for the program linked with them (tests/exe/show): the\n"
              "# start-up screens, profile 0, a show of sixteen games with a pause in the middle, its score\n"
              "# screens, the end screen's credits, and out through the profile screen. (The minigame selection's\n"
              "# board holds the shipped games' Ids only, so no sample game is practised from it.)\n"
            : "# The show of the sample minigames (show.txt) " + std::to_string(shows) + " times one after the other in one\n"
              "# process (tools/memorycurve): each next show is started from the main menu its predecessor's end\n"
              "# screen returns to; after the last one, out through the profile screen.\n";
    // The single show's own seed draws a show that comes to the first sample action game, whose tutorial
    // has pictures, before it is decided.
    const std::string seed = shows == 1 ? "seed 1\n" : "";
    // Screen 1 gets one line per show and then ESCAPE: with 3 shows the fourth visit goes on to
    // the profile screen, whose second line ends the program. This run opens no options or
    // credits, so a single "every" line can skip each end screen. The pause event comes once in a
    // show, so its ESCAPE is repeated per show, while the pause menu's own lines are "every" ones.
    // The quit limit is 40000 per show, a tenth of ProgramRunScript's.
    return header + seed +
           "start 2026-12-15 10:00:00\n"
           "\n"
           "on \"startup ready\" key RETURN press\n"
           "on \"state loaded MainMenuState\" pointer 640 360\n"
           "on \"menu screen 0\" after 10 callback Profile.swf triggerProfile0\n"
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
           "# A show.\n" +
           Repeated(shows, "on \"menu screen 1\" after 10 callback MainMenu.swf triggerShowMode\n"
                           "on \"menu screen 2\" after 10 callback TeamSelection.swf NumberOfPlayersTeam1\n"
                           "on \"menu screen 3\" after 10 callback NameSelection.swf TriggerConfirmName\n"
                           "on \"menu screen 4\" after 10 callback CharacterSelection.swf triggerCharacterConfirm\n") +
           SavedGameQuestionEntries() +
           "\n"
           "# The show's intro, skipped.\n" +
           Repeated(shows, "on \"manager state 5\" after 30 key Z press\n") +
           "\n"
           "# A pause in the eighth game: the music volume set and confirmed, then back to the game.\n" +
           Repeated(shows, "on \"show game 8\" after 60 key ESCAPE press\n") +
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
           "at " + std::to_string(40000 * shows) + " quit\n";
}

// Five scripts come from three builders: run.txt and shows.txt differ only in the number of shows
// given to ProgramRunScript, as do show.txt and sample-shows.txt with ShowRunScript. A change in
// one of these builders therefore changes two files.
bool WriteSampleScripts(const SampleFolder& folder)
{
    // The first text that cannot be written ends the chain with false; scripts written before it
    // stay, and those after it are not touched.
    return folder.WriteText("scripts/run.txt", ProgramRunScript(1)) &&
           folder.WriteText("scripts/practice.txt", PracticeRunScript()) &&
           folder.WriteText("scripts/show.txt", ShowRunScript(1)) &&
           folder.WriteText("scripts/shows.txt", ProgramRunScript(TEN_SHOWS)) &&
           folder.WriteText("scripts/sample-shows.txt", ShowRunScript(TEN_SHOWS));
}
