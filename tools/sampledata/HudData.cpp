/*
 * Generates the HUD's Flash movies from a table of text declarations. For each row the text shared
 * by all movies, the row's own lines and any generated icon lines are joined into one declaration,
 * which SwfMovieWriter turns into the bytes of a file below the HUD folder. Movies with the same
 * interface share one text constant, so an edit to such a constant changes each movie that names
 * it. The pieces are joined without separators, so every non-empty piece has to end with a line
 * break.
 */
#include "tools/sampledata/HudData.h"

#include "tools/sampledata/SampleFolder.h"
#include "tools/swfmovie/SwfMovieWriter.h"

#include <string>
#include <vector>

namespace
{
constexpr const char* kFolder = "DvdPc/Common/Gui/hud/";

// What every HUD movie has: strict names, the functions every widget calls and the input switches
// every movie gets.
constexpr const char* kCommon = R"(swfdecl 1
mode strict
function Init
function UpdateHudElement
method enableInput
method disableInput
)";

// One row of the table: where a movie goes and what it declares beyond kCommon. The default of
// correctIcons lets a row give just the first two values.
struct HudMovie
{
    // Path relative to kFolder; it may name a subfolder, as "HudCountryBorders/Germany.swf" does.
    const char* file;
    // Lines that follow kCommon. A movie with nothing of its own gives an empty string, not null,
    // because the pointer is appended to a std::string.
    const char* declaration;
    // Answer buttons with a correct-answer icon each ("answerButtons.correctIcon1" ...).
    int correctIcons = 0;
};

// Equals the length of answerTexts and answerState in HudCheckAnswers.swf. Those lengths are
// written out in the declaration text, so a change here has to be made there too.
constexpr int kCheckAnswers = 15;
// The same tie holds for the three arrays of 15 in HudKofferPacken.swf.
constexpr int kSuitcaseAnswers = 15;

// Builds one visibility variable per icon, hidden at the start. A count of 2 gives the lines "var
// answerButtons.correctIcon1.visible bool false" and the same for correctIcon2; a count of 0 gives
// an empty string, which leaves the declaration as it was.
std::string CorrectIcons(int count)
{
    std::string lines;
    // Icon names are numbered from 1, so the last number is the count itself and not one less.
    for (int icon = 1; icon <= count; ++icon)
    {
        lines += "var answerButtons.correctIcon";
        lines += std::to_string(icon);
        // The line break ends this declaration; without it the next icon's "var" would run on in
        // the same line.
        lines += ".visible bool false\n";
    }
    return lines;
}

// Used by HudAnswers.swf and HudAnswersThin.swf. All five arrays have the same length, four, and
// should keep it together.
constexpr const char* kAnswers = R"(array answerTexts string 4
array answerState s32 4
array firstAnswerIcons s32 4
array secondAnswerIcons s32 4
array answerLocked bool 4
)";

// The left and right dice movies declare the same names, so the side is told by the file alone.
// There is room for six dice values, while visibleDices starts at 0.
constexpr const char* kDice = R"(var visibleDices s32 0
array diceValues s32 6
)";

// An ordinary literal instead of a raw one, so the empty default text needs escaped quotes and
// each line its own "\n". Shared by the normal and the small number movie.
constexpr const char* kNumber = "var number string \"\"\nfunction FadeInNumber\nfunction FadeOutNumber\n";

// Shared by the left and right player movies. It includes the switches of particular games, such
// as isWoLiegtWas, so both sides have them in whichever game they are shown.
constexpr const char* kPlayer = R"(var platform string ""
var active bool false
var playerName string ""
var playerIcon s32 0
var pointsVisible bool false
var maxPoints s32 0
var points s32 0
var pointStyle s32 0
var counterVisible bool false
var maxCounter s32 0
var counter s32 0
var sideTextVisible bool false
var sideText string ""
var isWoLiegtWas bool false
var readyUpIcon s32 0
var moveDisconnected bool false
var isIntroSkippable bool false
var isAiSkippable bool false
var isBlinking bool false
method highlightSideText
function FadeOutBlip
)";

// Used by the top, small top and centre question movies. HudQuestionTopFlag.swf repeats these two
// lines in its own declaration, so a change here does not reach it. The count starts at -1, a
// value no real number of characters can have.
constexpr const char* kQuestion = R"(var questionText string ""
var characterCount s32 -1
)";

// Used by HudStatistics.swf and HudStatisticsSchiessen.swf. Both columns have ten text entries,
// and slotCount starts at 0.
constexpr const char* kStatistics = R"(var firstName string ""
var firstResult string ""
var secondName string ""
var secondResult string ""
var slotCount s32 0
array firstValues string 10
array secondValues string 10
)";

// Shared by HudTargetTime.swf and HudTargetTimeTop.swf; the time is a text and starts empty.
constexpr const char* kTargetTime = "var targetTime string \"\"\n";

// HudRightWrong.swf uses this as well, so its two answers also go by the Yes and No names.
constexpr const char* kYesNo = R"(var isActive bool false
var answerStateYes s32 0
var answerStateNo s32 0
var iconYesLeft s32 0
var iconYesRight s32 0
var iconNoLeft s32 0
var iconNoRight s32 0
)";

// One row per file, with distinct names so that no row writes to another's path. Names must be
// kept letter for letter: HudKerzenAnzuenden.swf has both blipTopStates and blipsTopStates, and
// its method init stands beside the common function Init. Types differ between similar movies too:
// the player icons are u32 in HudEisenbahn.swf but s32 in HudBaeumeFaellen.swf. An array line
// gives type and length and may add starting values, as slotPositions does with nine times -1. In
// HudKartenduell.swf card N starts with face N + 1, from card0 with 1 to card10 with 11.
const HudMovie kMovies[] = {
    {"HudAngle.swf", R"(var angle f32 0
var minAngle f32 0
var maxAngle f32 0
var marker1Angle f32 0
var marker2Angle f32 0
)"},
    {"HudAnswers.swf", kAnswers},
    {"HudAnswersThin.swf", kAnswers},
    {"HudAutoreifen.swf", R"(var firstName string ""
var secondName string ""
array firstValues string 5
array secondValues string 5
)"},
    {"HudBrokenScreen.swf", ""},
    {"HudBuchstabensalat.swf", R"(script HudBuchstabensalat
var word string ""
var correctWord string ""
var isLetterCorrect bool false
var selectedLetter s32 0
var selectedPosition s32 0
var currentPlayer s32 0
var activeHotspot s32 0
array resultArray bool 17
method reset
method resetGame
method resolve
method startGame
method init
method selectAiLetter
method selectAiPosition
method getFirstHotspotPosition
method stopBlinking
)"},
    {"HudCameraSwitch.swf", R"(var platform string ""
method reset
method fadeOut
method showTutorial
method hideTutorial
)"},
    {"HudKerzenAnzuenden.swf", R"(script HudCandle
var flamePosition f32 0
var flameSpeed f32 0
var flameState s32 0
array flameCoordinates f32 2
array blipsTop f32 16
array blipsBottom f32 16
array blipTopStates s32 16
array blipBottomStates s32 16
array blipsTopStates s32 16
array blipsBottomStates s32 16
var showIntroAnim bool false
var platform string ""
method init
method reset
method clearArrays
method updateHudElement
)"},
    {"HudCheckAnswers.swf", R"(script HudCheckAnswers
var visibleAnswers s32 0
array answerTexts string 15
array answerState s32 15
)", kCheckAnswers},
    // The country-border widget's movies, one per country (this sample data has one).
    {"HudCountryBorders/Germany.swf", R"(var countryName string ""
var countryIndex s32 0
var direction bool false
function ResetAnimation
function RevealCountry
function StartAnimation
function StopAnimation
)"},
    {"HudCycle.swf", R"(var markerDegree s32 0
var sectorDegree s32 0
var sectorSizeDegree s32 0
)"},
    {"HudDiceLeft.swf", kDice},
    {"HudDiceRight.swf", kDice},
    {"HudFangenFrame.swf", ""},
    {"HudFehlerbilder.swf", R"(script HudFehlerbilder
var playerHasSet bool false
var isCorrect bool false
array playerCoordinates s32 2
array resolveCoordinates s32 2
method reset
method resolve
method resolvePlayer
method setPlayerMarker
method removeTexture
method replaceTexture
bitmap texture1
bitmap texture2
)"},
    {"HudInfoText.swf", "var infoText string \"\"\n"},
    {"HudKartenduell.swf", R"(script HudKartenduell
var isHidden bool false
var isPlayer1Visible bool false
var isPlayer2Visible bool false
array cardsPlayer1 bool 11
array cardsPlayer2 bool 11
var card0.enabled bool false
var card0.face s32 1
var card1.enabled bool false
var card1.face s32 2
var card2.enabled bool false
var card2.face s32 3
var card3.enabled bool false
var card3.face s32 4
var card4.enabled bool false
var card4.face s32 5
var card5.enabled bool false
var card5.face s32 6
var card6.enabled bool false
var card6.face s32 7
var card7.enabled bool false
var card7.face s32 8
var card8.enabled bool false
var card8.face s32 9
var card9.enabled bool false
var card9.face s32 10
var card10.enabled bool false
var card10.face s32 11
)"},
    {"HudKartenReveal.swf", "var cardPlayer1 s32 0\nvar cardPlayer2 s32 0\n"},
    {"HudKofferPacken.swf", R"(script HudKofferPacken
var aiButtonId s32 0
var visibleAnswers s32 0
array answerState s32 15
array answerTexts string 15
array answerMapping s32 15
method addAnswer
method triggerAnswer
method reset
method shuffle
)", kSuitcaseAnswers},
    {"HudLicenseAnswers.swf", R"(var hasImage bool false
var player1Number s32 0
var player2Number s32 0
array answerStates s32 4
array hasPlayer1Clicked bool 4
array hasPlayer2Clicked bool 4
array player1Answer bool 4
array player2Answer bool 4
array player1AnswerVisible bool 4
array player2AnswerVisible bool 4
array answerText string 4
array setVisible bool 4
)"},
    {"HudNumber.swf", kNumber},
    {"HudNumberSmall.swf", kNumber},
    {"HudNumPad.swf", R"(script HudNumPad
var isCommaVisible bool false
var numPadValue string ""
var maxNumberOfDigits s32 0
var answerValue string ""
var isAnswerVisible bool false
function SetStateNormal
function SetStateRight
function SetStateWrong
)"},
    {"HudPercent.swf", R"(var skin s32 0
var percent f32 0
var firstMarkerVisible bool false
var firstMarker f32 0
var secondMarkerVisible bool false
var secondMarker f32 0
var regionVisible bool false
var isArrowVisible bool false
)"},
    {"HudPlayerLeft.swf", kPlayer},
    {"HudPlayerRight.swf", kPlayer},
    {"HudQuestionTop.swf", kQuestion},
    {"HudQuestionTopFlag.swf", R"(var questionText string ""
var characterCount s32 -1
var isFlagEnabled bool false
var currentLanguage s32 0
)"},
    {"HudQuestionTopSmall.swf", kQuestion},
    {"HudQuestionCenter.swf", kQuestion},
    {"HudQuickHelp.swf", "var helpText string \"\"\n"},
    {"HudReadyUp.swf", "var titleText string \"\"\n"},
    {"HudSchaetzen.swf", R"(var isFirstCorrect bool false
var firstIcon s32 0
var firstText string ""
var secondIcon s32 0
var secondText string ""
var correctText string ""
)"},
    {"HudSignal.swf", "var isActive bool false\n"},
    {"HudSortieren.swf", R"(script HudSortieren
var isAiActive bool false
var selectedAnswer s32 0
var selectedMarker s32 0
var correctAnswerSlot s32 0
var isAnswerCorrect bool false
array descriptorText string 2
array answers string 9
array slotPositions s32 9 -1 -1 -1 -1 -1 -1 -1 -1 -1
method reset
method resetGame
method selectAiAnswer
method sortAnswer
method sortCorrectAnswer
method resolveAnswer
)"},
    {"HudStatement.swf", "var statementText string \"\"\nvar timePercent f32 0\n"},
    {"HudStatistics.swf", kStatistics},
    {"HudStatisticsSchiessen.swf", kStatistics},
    {"HudTarget.swf", ""},
    {"HudTargetTime.swf", kTargetTime},
    {"HudTargetTimeTop.swf", kTargetTime},
    {"HudTime.swf", R"(var isTime1Active bool false
var isTime2Active bool false
var time1 string "00:00:00"
var time2 string "00:00:00"
)"},
    {"HudTimeStatistics.swf", R"(var goalTime string ""
var goalTimeVisible bool false
var firstName string ""
var firstTime string ""
var firstDifference string ""
var firstDifferenceVisible bool false
var firstColor s32 0
var secondName string ""
var secondTime string ""
var secondDifference string ""
var secondDifferenceVisible bool false
var secondColor s32 0
var playerIcon1 s32 0
var playerIcon2 s32 0
)"},
    {"HudToolCount.swf", R"(var toolType s32 0
var maxToolCount s32 0
var toolCount s32 0
)"},
    {"HudEisenbahn.swf", R"(var player1Name string ""
var player2Name string ""
var playerIcon1 u32 0
var playerIcon2 u32 0
array train1 s32 3
array train2 s32 3
)"},
    {"HudBaeumeFaellen.swf", R"(var icon s32 0
var color1 s32 0
var color2 s32 0
var name1 string ""
var name2 string ""
var time1 string "00:00.00"
var time2 string "00:00.00"
var trees1 string "0"
var trees2 string "0"
var playerIcon1 s32 0
var playerIcon2 s32 0
)"},
    {"HudWoLiegtWas.swf", R"(script HudWoLiegtWas
var pin1X s32 0
var pin1Y s32 0
var pin2X s32 0
var pin2Y s32 0
var targetX s32 0
var targetY s32 0
var isPin1Visible bool false
var isPin2Visible bool false
var isTargetVisible bool false
var activePlayer s32 0
method reset
method setPlayer1Pin
method setPlayer2Pin
method setTarget
)"},
    {"HudYesNo.swf", kYesNo},
    {"HudRightWrong.swf", kYesNo},
};
} // namespace

// Stops at the first file that cannot be written and returns false; movies written before it stay
// in the folder, and the rows after it are not tried.
bool WriteHudData(const SampleFolder& folder)
{
    // The same settings serve every movie, so they are set up once outside the loop.
    SwfMovieSettings settings;
    settings.compressed = true;
    for (const HudMovie& movie : kMovies)
    {
        // kCommon has to come first because it opens with the "swfdecl 1" line that heads a
        // declaration. A fresh string per row keeps one movie's names out of the next.
        std::string declaration(kCommon);
        // For HudTarget.swf both additions are empty and the common part is the whole declaration;
        // for HudCheckAnswers.swf 15 icon lines follow its own.
        declaration.append(movie.declaration).append(CorrectIcons(movie.correctIcons));
        const std::vector<std::uint8_t> bytes = SwfMovieWriter::Write(settings, declaration);
        std::string path(kFolder);
        path.append(movie.file);
        if (!folder.WriteBytes(path, bytes))
            return false;
    }
    return true;
}
