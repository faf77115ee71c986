// Every widget's construction and operations against what its movie must receive: the values written
// (in order, with their kinds) and the functions and methods called.
#include "foundation/text/Text.h"
#include "tests/ui/hud/HudFixture.h"
#include "ui/hud/HudAngle.h"
#include "ui/hud/HudAnswers.h"
#include "ui/hud/HudAutoreifen.h"
#include "ui/hud/HudBrokenScreen.h"
#include "ui/hud/HudBuchstabensalat.h"
#include "ui/hud/HudCameraSwitch.h"
#include "ui/hud/HudCandle.h"
#include "ui/hud/HudCheckAnswers.h"
#include "ui/hud/HudCycle.h"
#include "ui/hud/HudDice.h"
#include "ui/hud/HudFangenFrame.h"
#include "ui/hud/HudFehlerbilder.h"
#include "ui/hud/HudGeneric.h"
#include "ui/hud/HudInfoText.h"
#include "ui/hud/HudKartenReveal.h"
#include "ui/hud/HudKartenduell.h"
#include "ui/hud/HudKofferpacken.h"
#include "ui/hud/HudLicenseAnswers.h"
#include "ui/hud/HudNumPad.h"
#include "ui/hud/HudNumber.h"
#include "ui/hud/HudPercent.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudQuestion.h"
#include "ui/hud/HudQuickHelp.h"
#include "ui/hud/HudReadyUp.h"
#include "ui/hud/HudSchaetzen.h"
#include "ui/hud/HudSignal.h"
#include "ui/hud/HudSortieren.h"
#include "ui/hud/HudStatement.h"
#include "ui/hud/HudStatistics.h"
#include "ui/hud/HudTarget.h"
#include "ui/hud/HudTargetTime.h"
#include "ui/hud/HudTime.h"
#include "ui/hud/HudTimeStatistics.h"
#include "ui/hud/HudToolCount.h"
#include "ui/hud/HudTrains.h"
#include "ui/hud/HudTreeCandle.h"
#include "ui/hud/HudWoLiegtWas.h"
#include "ui/hud/HudYesNo.h"
#include "ui/flash/FlashManager.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>

using ::testing::ElementsAreArray;

namespace
{
using Strings = std::vector<std::string>;

// One row of the construction table: how to make a widget and the state it must be in straight
// after its constructor. ConstructionCases() supplies the rows and the first test checks them;
// OperationCase and the second test do the same for calls made on a finished widget. Both tables
// hold factories instead of widgets, so nothing is built until a test asks for it, and each row
// gets a new widget that earlier rows have not touched.
struct ConstructionCase
{
    const char* name;
    MakeWidget make;
    // Compared as text with the widget's own file name, so the [CP] prefix has to stay in it
    // unexpanded.
    const char* path;
    // Checked twice, against the widget's IsVisible() and against the flash manager's list of
    // visible movies, so the two cannot drift apart unnoticed.
    bool shown;
    // True demands exactly one "fn Init" call during construction, false demands none.
    bool init;
    // Each entry is the value's name, its kind and its content, as in "skin s32 4"; texts stand in
    // quotes. The order counts, and an empty list means that the constructor must write nothing.
    Strings writes;
};

// One row of the operation table. The run step may call several setters in a row, and the expected
// lists then hold their combined output in call order. What the constructor wrote is not part of
// it, because the test clears the logs between make and run.
struct OperationCase
{
    const char* name;
    MakeWidget make;
    // Takes the widget through its base class; On<T> hands it to the lambda as a T, so the type
    // named there has to be the one that New<T> creates.
    RunWidget run;
    Strings writes;
    // "fn" and "method" mark two different ways of calling into the movie, so the prefix is part
    // of the expectation. Calls and writes are kept in separate lists: a row fixes the order
    // within each list, but not whether a write came before or after a call.
    Strings calls;
};

// Covers the layouts a widget can be built with, one row each. The number or flag given to the
// constructor picks the movie: HudNumber(1) loads HudNumberSmall.swf, and HudYesNo(false) loads
// HudRightWrong.swf. Different arguments may also share a file: HudStatistics 0 and 2 both load
// HudStatistics.swf, and both HudTreeCandle rows load HudBaeumeFaellen.swf and differ only in the
// icon value they write, 0 for true and 1 for false.
std::vector<ConstructionCase> ConstructionCases()
{
    // HudAutoreifen blanks five rows on construction, going row by row with the first player's
    // value before the second's. Listing all first values ahead of the second ones would fail,
    // because the comparison is ordered.
    const Strings clearedRows = {
        "firstValues[0] utf8 \"\"", "secondValues[0] utf8 \"\"", "firstValues[1] utf8 \"\"",
        "secondValues[1] utf8 \"\"", "firstValues[2] utf8 \"\"", "secondValues[2] utf8 \"\"",
        "firstValues[3] utf8 \"\"", "secondValues[3] utf8 \"\"", "firstValues[4] utf8 \"\"",
        "secondValues[4] utf8 \"\""};
    // HudCandle is the one row without an Init call; its movie gets "method init" later, from
    // StartIntro(). HudGeneric accepts a bare name, which becomes [CP]/Gui/hud/HudInfoText.swf, or
    // a full path, which is kept as given. Constructor arguments can show up as first values, so
    // HudPercent(4) writes skin 4. The right player panel writes two skippable flags, both false,
    // that the left one does not have.
    return {
        {"Angle", New<HudAngle>(), "[CP]/Gui/hud/HudAngle.swf", true, true, {}},
        {"Answers 0", New<HudAnswers>(0), "[CP]/Gui/hud/HudAnswers.swf", true, true, {}},
        {"Answers 1", New<HudAnswers>(1), "[CP]/Gui/hud/HudAnswersThin.swf", true, true, {}},
        {"Autoreifen", New<HudAutoreifen>(), "[CP]/Gui/hud/HudAutoreifen.swf", true, true, clearedRows},
        {"BrokenScreen", New<HudBrokenScreen>(), "[CP]/Gui/hud/HudBrokenScreen.swf", true, true, {}},
        {"Buchstabensalat", New<HudBuchstabensalat>(), "[CP]/Gui/hud/HudBuchstabensalat.swf", false, true, {}},
        {"CameraSwitch", New<HudCameraSwitch>(), "[CP]/Gui/hud/HudCameraSwitch.swf", true, true, {}},
        {"Candle", New<HudCandle>(), "[CP]/Gui/hud/HudKerzenAnzuenden.swf", false, false, {}},
        {"CheckAnswers", New<HudCheckAnswers>(), "[CP]/Gui/hud/HudCheckAnswers.swf", true, true, {}},
        {"Cycle", New<HudCycle>(), "[CP]/Gui/hud/HudCycle.swf", true, true, {}},
        {"Dice left", New<HudDice>(true), "[CP]/Gui/hud/HudDiceLeft.swf", true, true, {}},
        {"Dice right", New<HudDice>(false), "[CP]/Gui/hud/HudDiceRight.swf", true, true, {}},
        {"FangenFrame", New<HudFangenFrame>(), "[CP]/Gui/hud/HudFangenFrame.swf", true, true, {}},
        {"Fehlerbilder", New<HudFehlerbilder>(), "[CP]/Gui/hud/HudFehlerbilder.swf", true, true, {}},
        {"Generic by name", New<HudGeneric>(String("HudInfoText"), false, false), "[CP]/Gui/hud/HudInfoText.swf",
         false, true, {}},
        {"Generic by path", New<HudGeneric>(String("[CP]/Gui/hud/HudTarget.swf"), true, true),
         "[CP]/Gui/hud/HudTarget.swf", true, true, {}},
        {"InfoText", New<HudInfoText>(), "[CP]/Gui/hud/HudInfoText.swf", true, true, {}},
        {"Kartenduell", New<HudKartenduell>(), "[CP]/Gui/hud/HudKartenduell.swf", true, true, {}},
        {"KartenReveal", New<HudKartenReveal>(), "[CP]/Gui/hud/HudKartenReveal.swf", true, true, {}},
        {"Kofferpacken", New<HudKofferpacken>(), "[CP]/Gui/hud/HudKofferPacken.swf", true, true, {}},
        {"LicenseAnswers", New<HudLicenseAnswers>(), "[CP]/Gui/hud/HudLicenseAnswers.swf", true, true,
         {"hasImage bool true"}},
        {"Number 0", New<HudNumber>(0), "[CP]/Gui/hud/HudNumber.swf", true, true, {}},
        {"Number 1", New<HudNumber>(1), "[CP]/Gui/hud/HudNumberSmall.swf", true, true, {}},
        {"NumPad", New<HudNumPad>(true), "[CP]/Gui/hud/HudNumPad.swf", false, true, {"isCommaVisible bool true"}},
        {"Percent", New<HudPercent>(4), "[CP]/Gui/hud/HudPercent.swf", true, true, {"skin s32 4"}},
        {"Player left", New<HudPlayer>(true), "[CP]/Gui/hud/HudPlayerLeft.swf", true, true,
         {"platform utf16 \"pc\""}},
        {"Player right", New<HudPlayer>(false), "[CP]/Gui/hud/HudPlayerRight.swf", true, true,
         {"platform utf16 \"pc\"", "isIntroSkippable bool false", "isAiSkippable bool false"}},
        {"Question 0", New<HudQuestion>(0), "[CP]/Gui/hud/HudQuestionTop.swf", true, true, {}},
        {"Question 1", New<HudQuestion>(1), "[CP]/Gui/hud/HudQuestionTopFlag.swf", true, true, {}},
        {"Question 2", New<HudQuestion>(2), "[CP]/Gui/hud/HudQuestionTopSmall.swf", true, true, {}},
        {"Question 3", New<HudQuestion>(3), "[CP]/Gui/hud/HudQuestionCenter.swf", true, true, {}},
        {"QuickHelp", New<HudQuickHelp>(), "[CP]/Gui/hud/HudQuickHelp.swf", true, true, {}},
        {"ReadyUp", New<HudReadyUp>(), "[CP]/Gui/hud/HudReadyUp.swf", true, true, {}},
        {"Schaetzen", New<HudSchaetzen>(), "[CP]/Gui/hud/HudSchaetzen.swf", true, true, {}},
        {"Signal", New<HudSignal>(), "[CP]/Gui/hud/HudSignal.swf", true, true, {"isActive bool false"}},
        {"Sortieren", New<HudSortieren>(), "[CP]/Gui/hud/HudSortieren.swf", true, true, {}},
        {"Statement", New<HudStatement>(), "[CP]/Gui/hud/HudStatement.swf", true, true, {}},
        {"Statistics 0", New<HudStatistics>(0), "[CP]/Gui/hud/HudStatistics.swf", true, true, {}},
        {"Statistics 1", New<HudStatistics>(1), "[CP]/Gui/hud/HudStatisticsSchiessen.swf", true, true, {}},
        {"Statistics 2", New<HudStatistics>(2), "[CP]/Gui/hud/HudStatistics.swf", true, true, {}},
        {"Target", New<HudTarget>(), "[CP]/Gui/hud/HudTarget.swf", true, true, {}},
        {"TargetTime 0", New<HudTargetTime>(0), "[CP]/Gui/hud/HudTargetTime.swf", true, true, {}},
        {"TargetTime 1", New<HudTargetTime>(1), "[CP]/Gui/hud/HudTargetTimeTop.swf", true, true, {}},
        {"Time", New<HudTime>(), "[CP]/Gui/hud/HudTime.swf", true, true, {}},
        {"TimeStatistics", New<HudTimeStatistics>(), "[CP]/Gui/hud/HudTimeStatistics.swf", true, true, {}},
        {"ToolCount", New<HudToolCount>(), "[CP]/Gui/hud/HudToolCount.swf", true, true, {}},
        {"Trains", New<HudTrains>(), "[CP]/Gui/hud/HudEisenbahn.swf", true, true, {}},
        {"TreeCandle trees", New<HudTreeCandle>(true), "[CP]/Gui/hud/HudBaeumeFaellen.swf", false, true,
         {"icon s32 0"}},
        {"TreeCandle candles", New<HudTreeCandle>(false), "[CP]/Gui/hud/HudBaeumeFaellen.swf", false, true,
         {"icon s32 1"}},
        {"WoLiegtWas", New<HudWoLiegtWas>(), "[CP]/Gui/hud/HudWoLiegtWas.swf", true, true, {}},
        {"YesNo", New<HudYesNo>(true), "[CP]/Gui/hud/HudYesNo.swf", true, true, {}},
        {"RightWrong", New<HudYesNo>(false), "[CP]/Gui/hud/HudRightWrong.swf", true, true, {}},
    };
}

// Some rows fix rules that are easy to break. HudTime cuts hundredths off instead of rounding:
// 1.01f is stored slightly below 1.01, so the text is 00:01:00, and 9.99f gives 00:09:98 for the
// same reason. Seconds are not carried into minutes either, so 100 becomes 00:100:00.
std::vector<OperationCase> OperationCases()
{
    // What Shuffle() must write before anything else is compared: each answer state set back to 0.
    Strings shuffled = {};
    // Runs from answerState[0] to answerState[14] in ascending order. The 15 has to match the
    // number of answers on the HudKofferpacken board, whose last index, 14, is also used in the
    // answers row further down.
    for (int answer = 0; answer < 15; ++answer)
        shuffled.push_back(Joined({"answerState[", std::to_string(answer), "] s32 0"}));
    // Static storage lets the captureless lambdas below name these arrays, and keeps them alive
    // after this function has returned, which is when the lambdas run.
    static constexpr std::array<float, 2> kTopBlips = {0.25f, 0.5f};
    static constexpr std::array<float, 1> kBottomBlips = {0.75f};
    // HudAngle scales only the two ends of its range, by 180: a minimum of 0.5 is written as 90
    // and a maximum of 1 as 180, while SetAngle(0.25f) stays 0.25. HudTreeCandle's SetColors()
    // writes 0 for both players when the leader is -1; otherwise the leader gets 1 and the other
    // player 2, with the leader's value written first. Leader 0 is the first player, and leader 2
    // gives the same result as leader 1.
    return {
        // Angle: the range's ends in degrees, the rest as fractions.
        {"Angle", New<HudAngle>(), On<HudAngle>([](HudAngle& w) { w.SetAngle(0.25f); }), {"angle f32 0.25"}, {}},
        {"Angle min 0", New<HudAngle>(), On<HudAngle>([](HudAngle& w) { w.SetMinAngle(0.0f); }), {"minAngle f32 0"}, {}},
        {"Angle max 1", New<HudAngle>(), On<HudAngle>([](HudAngle& w) { w.SetMaxAngle(1.0f); }), {"maxAngle f32 180"}, {}},
        {"Angle min half", New<HudAngle>(), On<HudAngle>([](HudAngle& w) { w.SetMinAngle(0.5f); }), {"minAngle f32 90"}, {}},
        {"Angle markers", New<HudAngle>(),
         On<HudAngle>([](HudAngle& w) { w.SetMarker1Angle(0.4f); w.SetMarker2Angle(0.6f); }),
         {"marker1Angle f32 0.4", "marker2Angle f32 0.6"}, {}},
        // Answers.
        {"Answers text", New<HudAnswers>(0), On<HudAnswers>([](HudAnswers& w) { w.SetAnswerText(2, Text(u"Rom")); }),
         {"answerTexts[2] utf16 \"Rom\""}, {}},
        {"Answers state", New<HudAnswers>(1), On<HudAnswers>([](HudAnswers& w) { w.SetAnswerState(1, 2); }),
         {"answerState[1] s32 2"}, {}},
        {"Answers icons", New<HudAnswers>(0), On<HudAnswers>([](HudAnswers& w) { w.SetAnswerIcons(3, 1, -1); }),
         {"firstAnswerIcons[3] s32 1", "secondAnswerIcons[3] s32 -1"}, {}},
        {"Answers locked", New<HudAnswers>(0), On<HudAnswers>([](HudAnswers& w) { w.SetAnswerLocked(0, true); }),
         {"answerLocked[0] bool true"}, {}},
        // Autoreifen.
        {"Autoreifen names", New<HudAutoreifen>(),
         On<HudAutoreifen>([](HudAutoreifen& w) { w.SetFirstName(Text(u"Anna")); w.SetSecondName(Text(u"Ben")); }),
         {"firstName utf16 \"Anna\"", "secondName utf16 \"Ben\""}, {}},
        {"Autoreifen throws", New<HudAutoreifen>(),
         On<HudAutoreifen>([](HudAutoreifen& w) { w.SetFirstValue(2, true); w.SetSecondValue(4, false); }),
         {"firstValues[2] utf8 \"1\"", "secondValues[4] utf8 \"0\""}, {}},
        // Buchstabensalat.
        {"Buchstabensalat calls", New<HudBuchstabensalat>(), On<HudBuchstabensalat>([](HudBuchstabensalat& w) {
             // None of these nine calls passes a value, so the write list is empty. InitBoard()
             // ends up in the movie's own "init" method, which is separate from the "fn Init" call
             // made on construction.
             w.Reset(); w.ResetGame(); w.Resolve(); w.StartGame(); w.InitBoard(); w.SelectAiLetter();
             w.SelectAiPosition(); w.GetFirstHotspotPosition(); w.StopBlinking();
         }),
         {},
         {"method reset", "method resetGame", "method resolve", "method startGame", "method init",
          "method selectAiLetter", "method selectAiPosition", "method getFirstHotspotPosition", "method stopBlinking"}},
        {"Buchstabensalat words", New<HudBuchstabensalat>(), On<HudBuchstabensalat>([](HudBuchstabensalat& w) {
             // Plain character strings reach the movie as utf8, whereas Text arguments elsewhere
             // in the table arrive as utf16. The kind is compared too, so changing a parameter's
             // type breaks the row.
             w.SetWord("OMTA"); w.SetCorrectWord("TOMA");
         }),
         {"word utf8 \"OMTA\"", "correctWord utf8 \"TOMA\""}, {}},
        {"Buchstabensalat letter correct", New<HudBuchstabensalat>(),
         On<HudBuchstabensalat>([](HudBuchstabensalat& w) { w.SetLetterCorrect(true); }),
         {"isLetterCorrect bool true"}, {"method resolve"}},
        {"Buchstabensalat selection", New<HudBuchstabensalat>(), On<HudBuchstabensalat>([](HudBuchstabensalat& w) {
             // These indices go out exactly as given, 3 as 3 and 4 as 4. HudSortieren, by
             // contrast, adds 1 to its selection, so the two widgets must not share a conversion.
             w.SetSelectedLetter(3); w.SetSelectedPosition(4); w.SetCurrentPlayer(1); w.SetActiveHotspot(5);
         }),
         {"selectedLetter s32 3", "selectedPosition s32 4", "currentPlayer s32 1", "activeHotspot s32 5"}, {}},
        // CameraSwitch: the platforms 1 to 4 by name, any other number nothing.
        {"CameraSwitch calls", New<HudCameraSwitch>(), On<HudCameraSwitch>([](HudCameraSwitch& w) {
             // The flag of ShowTutorial() is never written as a value; it chooses between two
             // movie methods, showTutorial for true and hideTutorial for false.
             w.Reset(); w.FadeOut(); w.ShowTutorial(true); w.ShowTutorial(false);
         }),
         {}, {"method reset", "method fadeOut", "method showTutorial", "method hideTutorial"}},
        {"CameraSwitch platform 0", New<HudCameraSwitch>(), On<HudCameraSwitch>([](HudCameraSwitch& w) { w.SetPlatform(0); }), {}, {}},
        {"CameraSwitch platform 1", New<HudCameraSwitch>(), On<HudCameraSwitch>([](HudCameraSwitch& w) { w.SetPlatform(1); }),
         {"platform utf16 \"pc\""}, {}},
        {"CameraSwitch platform 2", New<HudCameraSwitch>(), On<HudCameraSwitch>([](HudCameraSwitch& w) { w.SetPlatform(2); }),
         {"platform utf16 \"ps3\""}, {}},
        {"CameraSwitch platform 3", New<HudCameraSwitch>(), On<HudCameraSwitch>([](HudCameraSwitch& w) { w.SetPlatform(3); }),
         {"platform utf16 \"wii\""}, {}},
        {"CameraSwitch platform 4", New<HudCameraSwitch>(), On<HudCameraSwitch>([](HudCameraSwitch& w) { w.SetPlatform(4); }),
         {"platform utf16 \"ps3move\""}, {}},
        {"CameraSwitch platform 5", New<HudCameraSwitch>(), On<HudCameraSwitch>([](HudCameraSwitch& w) { w.SetPlatform(5); }), {}, {}},
        // Candle.
        {"Candle intro", New<HudCandle>(), On<HudCandle>([](HudCandle& w) { w.StartIntro(); }),
         {"flamePosition f32 0", "showIntroAnim bool true", "platform utf16 \"pc\""}, {"method init"}},
        {"Candle reset", New<HudCandle>(), On<HudCandle>([](HudCandle& w) { w.Reset(); }), {"flamePosition f32 0"},
         {"method reset", "method clearArrays", "method updateHudElement"}},
        {"Candle flame", New<HudCandle>(), On<HudCandle>([](HudCandle& w) {
             // Three calls give four writes, because StopFlame() accounts for the last two: it
             // sets the speed to 0 first and then puts the position back to 0.
             w.SetFlamePosition(0.5f); w.SetFlameSpeed(2.0f); w.StopFlame();
         }),
         {"flamePosition f32 0.5", "flameSpeed f32 2", "flameSpeed f32 0", "flamePosition f32 0"}, {}},
        {"Candle no blips", New<HudCandle>(), On<HudCandle>([](HudCandle& w) { w.SetTopBlips({}); w.SetBottomBlips({}); }), {}, {}},
        {"Candle blips", New<HudCandle>(), On<HudCandle>([](HudCandle& w) {
             // Each blip yields two writes, its position and then a state of 0, before the next
             // blip follows. Two top blips therefore make four writes and one bottom blip makes
             // two. An empty list writes nothing at all, as the row before this one requires.
             w.SetTopBlips(kTopBlips); w.SetBottomBlips(kBottomBlips);
         }),
         {"blipsTop[0] f32 0.25", "blipTopStates[0] s32 0", "blipsTop[1] f32 0.5", "blipTopStates[1] s32 0",
          "blipsBottom[0] f32 0.75", "blipBottomStates[0] s32 0"}, {}},
        {"Candle blip states", New<HudCandle>(), On<HudCandle>([](HudCandle& w) {
             // Changes the state of a single blip by index, 3 and 4 unshifted, and leaves its
             // position alone. No update call is expected here, unlike SetFlameState() in the next
             // row, which calls UpdateHudElement itself.
             w.SetTopBlipState(3, 1); w.SetBottomBlipState(4, 2);
         }),
         {"blipsTopStates[3] s32 1", "blipsBottomStates[4] s32 2"}, {}},
        {"Candle flame state", New<HudCandle>(), On<HudCandle>([](HudCandle& w) { w.SetFlameState(2); }),
         {"flameState s32 2"}, {"fn UpdateHudElement"}},
        // CheckAnswers; the correct-answer icon of answer i is correctIcon<i + 1>.
        {"CheckAnswers", New<HudCheckAnswers>(), On<HudCheckAnswers>([](HudCheckAnswers& w) {
             // Six visible answers have indices 0 to 5, so the text goes to the last of them.
             // Indices in square brackets are passed on unchanged; only the icon in the next row
             // carries the index plus 1 in its name, 6 becoming correctIcon7.
             w.SetVisibleAnswers(6); w.SetAnswerText(5, Text(u"Gold")); w.SetAnswerState(0, 1);
         }),
         {"visibleAnswers s32 6", "answerTexts[5] utf16 \"Gold\"", "answerState[0] s32 1"}, {}},
        {"CheckAnswers icon", New<HudCheckAnswers>(),
         On<HudCheckAnswers>([](HudCheckAnswers& w) { w.SetCorrectIconVisible(6, true); }),
         {"answerButtons.correctIcon7.visible bool true"}, {}},
        {"Cycle", New<HudCycle>(), On<HudCycle>([](HudCycle& w) {
             // Whole degrees in and whole degrees out, as s32. HudAngle takes fractions and writes
             // f32, so its scaling must not be applied here.
             w.SetMarkerDegree(90); w.SetSectorDegree(180); w.SetSectorSizeDegree(45);
         }),
         {"markerDegree s32 90", "sectorDegree s32 180", "sectorSizeDegree s32 45"}, {}},
        {"Dice", New<HudDice>(true), On<HudDice>([](HudDice& w) { w.SetVisibleDices(3); w.SetDiceValue(2, 6); }),
         {"visibleDices s32 3", "diceValues[2] s32 6"}, {}},
        // Fehlerbilder.
        {"Fehlerbilder calls", New<HudFehlerbilder>(), On<HudFehlerbilder>([](HudFehlerbilder& w) {
             // SetPlayerMarker() carries no position. The coordinates travel separately through
             // SetPlayerCoordinates(), which sets playerHasSet to true before writing x into
             // element 0 and y into element 1. SetResolveCoordinates() writes its pair in the same
             // layout but without such a flag.
             w.Reset(); w.Resolve(); w.ResolvePlayer(); w.SetPlayerMarker();
         }),
         {}, {"method reset", "method resolve", "method resolvePlayer", "method setPlayerMarker"}},
        {"Fehlerbilder player", New<HudFehlerbilder>(),
         On<HudFehlerbilder>([](HudFehlerbilder& w) { w.SetPlayerCoordinates(10, 20); }),
         {"playerHasSet bool true", "playerCoordinates[0] s32 10", "playerCoordinates[1] s32 20"}, {}},
        {"Fehlerbilder resolve", New<HudFehlerbilder>(),
         On<HudFehlerbilder>([](HudFehlerbilder& w) { w.SetResolveCoordinates(30, 40); }),
         {"resolveCoordinates[0] s32 30", "resolveCoordinates[1] s32 40"}, {}},
        {"InfoText", New<HudInfoText>(), On<HudInfoText>([](HudInfoText& w) { w.SetInfoText(Text(u"Achtung")); }),
         {"infoText utf16 \"Achtung\""}, {}},
        // Kartenduell: "isHidden" only ever true.
        {"Kartenduell", New<HudKartenduell>(), On<HudKartenduell>([](HudKartenduell& w) {
             // SetCardsHidden() has no argument, so this widget offers no way to write false here.
             // The player is part of the value's name, while the card number is the array index
             // and is not shifted: card 10 of player 1 is cardsPlayer1[10].
             w.SetCardsHidden(); w.SetPlayer1Visible(true); w.SetPlayer2Visible(false); w.SetPlayer1Card(10, true);
             w.SetPlayer2Card(0, false);
         }),
         {"isHidden bool true", "isPlayer1Visible bool true", "isPlayer2Visible bool false",
          "cardsPlayer1[10] bool true", "cardsPlayer2[0] bool false"}, {}},
        {"KartenReveal", New<HudKartenReveal>(), On<HudKartenReveal>([](HudKartenReveal& w) {
             // The revealed card is a plain number per player, unlike HudKartenduell, which keeps
             // one flag for each card.
             w.SetCardPlayer1(3); w.SetCardPlayer2(9);
         }),
         {"cardPlayer1 s32 3", "cardPlayer2 s32 9"}, {}},
        // Kofferpacken.
        {"Kofferpacken calls", New<HudKofferpacken>(), On<HudKofferpacken>([](HudKofferpacken& w) {
             // Both are bare method calls. The next two rows combine a call with values:
             // TriggerAiAnswer(7) passes its button through aiButtonId, and Shuffle() resets the
             // 15 answer states built at the top of this function.
             w.AddAnswer(); w.Reset();
         }),
         {}, {"method addAnswer", "method reset"}},
        {"Kofferpacken computer answer", New<HudKofferpacken>(),
         On<HudKofferpacken>([](HudKofferpacken& w) { w.TriggerAiAnswer(7); }), {"aiButtonId s32 7"},
         {"method triggerAnswer"}},
        {"Kofferpacken shuffle", New<HudKofferpacken>(), On<HudKofferpacken>([](HudKofferpacken& w) { w.Shuffle(); }),
         shuffled, {"method shuffle"}},
        {"Kofferpacken answers", New<HudKofferpacken>(), On<HudKofferpacken>([](HudKofferpacken& w) {
             // Index 14 is the last answer. It stays 14 in answerState but turns into 15 in the
             // icon's name, so both numberings have to survive a change to the board's size.
             w.SetAnswerState(14, 2); w.SetAnswerText(0, Text(u"Hut")); w.SetCorrectIconVisible(14, true);
         }),
         {"answerState[14] s32 2", "answerTexts[0] utf16 \"Hut\"", "answerButtons.correctIcon15.visible bool true"}, {}},
        // LicenseAnswers: per-player names from the player index + 1.
        {"LicenseAnswers", New<HudLicenseAnswers>(), On<HudLicenseAnswers>([](HudLicenseAnswers& w) {
             // Replaces the true that the constructor wrote for hasImage. The value names belong
             // to this movie: HudCheckAnswers writes answerState and answerTexts, while this
             // widget writes answerStates and answerText. "setVisible[3]" is an array element
             // being written, not a method call.
             w.SetHasImage(false); w.SetAnswerState(2, 1); w.SetAnswerText(1, Text(u"B")); w.SetAnswerVisible(3, false);
         }),
         {"hasImage bool false", "answerStates[2] s32 1", "answerText[1] utf16 \"B\"", "setVisible[3] bool false"}, {}},
        {"LicenseAnswers players", New<HudLicenseAnswers>(), On<HudLicenseAnswers>([](HudLicenseAnswers& w) {
             // The first argument is the player, counted from 0 here and from 1 in the name, so
             // player 0 writes player1Number. SetPlayerClicked(1, 3, true) shows both rules at
             // once: player 1 becomes hasPlayer2Clicked, answer 3 stays [3].
             w.SetPlayerNumber(0, 3); w.SetPlayerNumber(1, 4); w.SetPlayerClicked(1, 3, true);
             // Giving an answer and showing it are separate values, so either can change without
             // the other.
             w.SetPlayerAnswer(0, 1, true); w.SetPlayerAnswerVisible(1, 0, true);
         }),
         {"player1Number s32 3", "player2Number s32 4", "hasPlayer2Clicked[3] bool true", "player1Answer[1] bool true",
          "player2AnswerVisible[0] bool true"}, {}},
        // Number.
        {"Number", New<HudNumber>(0), On<HudNumber>([](HudNumber& w) {
             // Both setters write the same value, number, and the later one wins. SetNumberInt()
             // turns its argument into text first, which is why -3 arrives as utf16 "-3" and not
             // as s32. The two fades write nothing and only call a function.
             w.SetNumber(Text(u"Los!")); w.SetNumberInt(-3); w.FadeIn(); w.FadeOut();
         }),
         {"number utf16 \"Los!\"", "number utf16 \"-3\""}, {"fn FadeInNumber", "fn FadeOutNumber"}},
        {"NumPad", New<HudNumPad>(false), On<HudNumPad>([](HudNumPad& w) {
             // The constructor's flag false concerns the comma key, and its write is cleared
             // before this runs. The entered value is handed over as text, so "12,5" keeps its
             // comma and is not parsed as a number.
             w.SetNumPadValue(Text(u"12,5")); w.SetMaxNumberOfDigits(4); w.SetAnswerValue(Text(u"13"));
             // The three states have a function each and no value behind them, so the write list
             // ends with isAnswerVisible.
             w.SetAnswerVisible(true); w.SetStateNormal(); w.SetStateRight(); w.SetStateWrong();
         }),
         {"numPadValue utf16 \"12,5\"", "maxNumberOfDigits s32 4", "answerValue utf16 \"13\"", "isAnswerVisible bool true"},
         {"fn SetStateNormal", "fn SetStateRight", "fn SetStateWrong"}},
        {"Percent", New<HudPercent>(2), On<HudPercent>([](HudPercent& w) {
             // Skin 3 replaces the 2 given to the constructor. Percent and both markers stay
             // fractions, 0.75 and not 75.
             w.SetSkin(3); w.SetPercent(0.75f); w.SetFirstMarkerVisible(true); w.SetFirstMarker(0.25f);
             // Hiding a marker does not keep its position from being written: the second marker is
             // set to false and still receives 0.5. The names follow no single pattern either,
             // regionVisible standing next to isArrowVisible.
             w.SetSecondMarkerVisible(false); w.SetSecondMarker(0.5f); w.SetRegionVisible(true); w.SetArrowVisible(false);
         }),
         {"skin s32 3", "percent f32 0.75", "firstMarkerVisible bool true", "firstMarker f32 0.25",
          "secondMarkerVisible bool false", "secondMarker f32 0.5", "regionVisible bool true", "isArrowVisible bool false"},
         {}},
        // Player panel values.
        {"Player", New<HudPlayer>(true), On<HudPlayer>([](HudPlayer& w) {
             // Sixteen setters produce sixteen writes in exactly this order, followed by two calls
             // without a value. Reordering the setters means reordering the expected list as well.
             w.SetActive(true); w.SetPlayerName(Text(u"Anna")); w.SetPlayerIcon(2); w.SetPointsVisible(true);
             w.SetMaxPoints(7); w.SetPoints(1); w.SetPointStyle(1); w.SetCounterVisible(true); w.SetMaxCounter(10);
             w.SetCounter(4); w.SetSideTextVisible(true); w.SetSideText(Text(u"0")); w.SetWoLiegtWasMode(true);
             // The last two operations differ in kind: HighlightSideText() calls a method of the
             // movie, FadeOutBlip() a function, hence the different prefixes. SetBlinking() is a
             // plain value and calls neither.
             w.SetReadyUpIcon(1); w.SetMoveDisconnected(false); w.SetBlinking(true); w.HighlightSideText();
             w.FadeOutBlip();
         }),
         {"active bool true", "playerName utf16 \"Anna\"", "playerIcon s32 2", "pointsVisible bool true",
          "maxPoints s32 7", "points s32 1", "pointStyle s32 1", "counterVisible bool true", "maxCounter s32 10",
          "counter s32 4", "sideTextVisible bool true", "sideText utf16 \"0\"", "isWoLiegtWas bool true",
          "readyUpIcon s32 1", "moveDisconnected bool false", "isBlinking bool true"},
         {"method highlightSideText", "fn FadeOutBlip"}},
        // Question: the flag and the language only in layout 1; -1 shows the whole text.
        {"Question 0", New<HudQuestion>(0), On<HudQuestion>([](HudQuestion& w) {
             // Four calls but only two writes, since layout 0 ignores the flag and the language.
             // WHOLE_TEXT reaches the movie as -1, the same way as an ordinary character count.
             w.SetQuestionText(Text(u"Wer?")); w.SetCharacterCount(HudQuestion::WHOLE_TEXT); w.SetFlagEnabled(true);
             w.SetLanguage(2);
         }),
         {"questionText utf16 \"Wer?\"", "characterCount s32 -1"}, {}},
        {"Question 1", New<HudQuestion>(1), On<HudQuestion>([](HudQuestion& w) {
             // The language is shifted by one on its way out, 2 becoming 3. The two rows after
             // this expect no writes at all in layouts 2 and 3, and language 0 or a disabled flag
             // makes no exception.
             w.SetCharacterCount(12); w.SetFlagEnabled(true); w.SetLanguage(2);
         }),
         {"characterCount s32 12", "isFlagEnabled bool true", "currentLanguage s32 3"}, {}},
        {"Question 2", New<HudQuestion>(2), On<HudQuestion>([](HudQuestion& w) { w.SetFlagEnabled(true); w.SetLanguage(0); }), {}, {}},
        {"Question 3", New<HudQuestion>(3), On<HudQuestion>([](HudQuestion& w) { w.SetFlagEnabled(false); w.SetLanguage(1); }), {}, {}},
        {"QuickHelp", New<HudQuickHelp>(), On<HudQuickHelp>([](HudQuickHelp& w) { w.SetHelpText(Text(u"Hilfe")); }),
         {"helpText utf16 \"Hilfe\""}, {}},
        {"ReadyUp", New<HudReadyUp>(), On<HudReadyUp>([](HudReadyUp& w) { w.SetTitleText(Text(u"Bereit?")); }),
         {"titleText utf16 \"Bereit?\""}, {}},
        {"Schaetzen", New<HudSchaetzen>(), On<HudSchaetzen>([](HudSchaetzen& w) {
             // The estimates are passed as character strings and arrive as utf8 texts, not
             // numbers. Only the first player has a correct mark in this row, and it is written
             // ahead of the icon and the text.
             w.SetFirstCorrect(true); w.SetFirstIcon(1); w.SetFirstText("120"); w.SetSecondIcon(2);
             w.SetSecondText("95"); w.SetCorrectText("110");
         }),
         {"isFirstCorrect bool true", "firstIcon s32 1", "firstText utf8 \"120\"", "secondIcon s32 2",
          "secondText utf8 \"95\"", "correctText utf8 \"110\""}, {}},
        {"Signal", New<HudSignal>(), On<HudSignal>([](HudSignal& w) { w.SetActive(true); }), {"isActive bool true"}, {}},
        // Sortieren: answers, markers and slots count from 1 in the movie.
        {"Sortieren calls", New<HudSortieren>(), On<HudSortieren>([](HudSortieren& w) {
             // Simple calls without values. SortCorrectAnswer() in the next row does more: it
             // writes isAnswerCorrect as true and then calls sortCorrectAnswer, sortAnswer and
             // resolveAnswer in that order. ResolveAnswer() on its own writes the given result and
             // makes just the last of these calls.
             w.Reset(); w.ResetGame(); w.SelectAiAnswer(); w.SortAnswer();
         }),
         {}, {"method reset", "method resetGame", "method selectAiAnswer", "method sortAnswer"}},
        {"Sortieren sort correct", New<HudSortieren>(), On<HudSortieren>([](HudSortieren& w) { w.SortCorrectAnswer(); }),
         {"isAnswerCorrect bool true"}, {"method sortCorrectAnswer", "method sortAnswer", "method resolveAnswer"}},
        {"Sortieren resolve", New<HudSortieren>(), On<HudSortieren>([](HudSortieren& w) { w.ResolveAnswer(false); }),
         {"isAnswerCorrect bool false"}, {"method resolveAnswer"}},
        {"Sortieren values", New<HudSortieren>(), On<HudSortieren>([](HudSortieren& w) {
             // SetSelection(2, 4) therefore gives 3 and 5, and slot 0 gives 1.
             w.SetAiActive(true); w.SetSelection(2, 4); w.SetCorrectAnswerSlot(0);
             // Array indices are not shifted, so answer 7 stays answers[7] although a selected
             // answer 7 would be written as 8. The two descriptor texts fill elements 0 and 1 in
             // argument order.
             w.SetDescriptorTexts(Text(u"alt"), Text(u"neu")); w.SetAnswer(7, Text(u"Rad"));
         }),
         {"isAiActive bool true", "selectedAnswer s32 3", "selectedMarker s32 5", "correctAnswerSlot s32 1",
          "descriptorText[0] utf16 \"alt\"", "descriptorText[1] utf16 \"neu\"", "answers[7] utf16 \"Rad\""}, {}},
        {"Statement", New<HudStatement>(), On<HudStatement>([](HudStatement& w) {
             // The time is handed over as a fraction, so half the time is 0.5 and not 50.
             w.SetStatementText(Text(u"Ja")); w.SetTimePercent(0.5f);
         }),
         {"statementText utf16 \"Ja\"", "timePercent f32 0.5"}, {}},
        {"Statistics", New<HudStatistics>(1), On<HudStatistics>([](HudStatistics& w) {
             // Results and row values are texts here, even when they hold figures. HudAutoreifen
             // uses the names firstValues and secondValues too, but writes them as utf8, so an
             // expectation copied from there would fail on its kind.
             w.SetFirstName(Text(u"A")); w.SetFirstResult(Text(u"10")); w.SetSecondName(Text(u"B"));
             // Four slots make 3 the highest row index, which the first player's value uses.
             w.SetSecondResult(Text(u"8")); w.SetSlotCount(4); w.SetFirstValues(3, Text(u"5"));
             w.SetSecondValues(0, Text(u"2"));
         }),
         {"firstName utf16 \"A\"", "firstResult utf16 \"10\"", "secondName utf16 \"B\"", "secondResult utf16 \"8\"",
          "slotCount s32 4", "firstValues[3] utf16 \"5\"", "secondValues[0] utf16 \"2\""}, {}},
        {"TargetTime", New<HudTargetTime>(1), On<HudTargetTime>([](HudTargetTime& w) { w.SetTargetTime(Text(u"0:30")); }),
         {"targetTime utf16 \"0:30\""}, {}},
        // Time: the active marks reach the movie at once; the stopwatch texts as chars.
        {"Time active", New<HudTime>(), On<HudTime>([](HudTime& w) { w.SetActive(false, true); }),
         {"isTime1Active bool true"}, {"fn UpdateHudElement"}},
        {"Time second active", New<HudTime>(), On<HudTime>([](HudTime& w) { w.SetActive(true, false); }),
         {"isTime2Active bool false"}, {"fn UpdateHudElement"}},
        {"Time 9.99", New<HudTime>(), On<HudTime>([](HudTime& w) { w.SetTime(false, 9.99f); }),
         {"time1 utf8 \"00:09:98\""}, {}},
        {"Time 10", New<HudTime>(), On<HudTime>([](HudTime& w) { w.SetTime(true, 10.0f); }), {"time2 utf8 \"00:10:00\""}, {}},
        {"Time 1.01", New<HudTime>(), On<HudTime>([](HudTime& w) { w.SetTime(false, 1.01f); }),
         {"time1 utf8 \"00:01:00\""}, {}},
        {"Time 3.3", New<HudTime>(), On<HudTime>([](HudTime& w) { w.SetTime(false, 3.3f); }), {"time1 utf8 \"00:03:29\""}, {}},
        {"Time 5.5", New<HudTime>(), On<HudTime>([](HudTime& w) { w.SetTime(false, 5.5f); }), {"time1 utf8 \"00:05:50\""}, {}},
        {"Time 42.25", New<HudTime>(), On<HudTime>([](HudTime& w) { w.SetTime(false, 42.25f); }),
         {"time1 utf8 \"00:42:25\""}, {}},
        {"Time 100", New<HudTime>(), On<HudTime>([](HudTime& w) { w.SetTime(false, 100.0f); }),
         {"time1 utf8 \"00:100:00\""}, {}},
        {"TimeStatistics", New<HudTimeStatistics>(), On<HudTimeStatistics>([](HudTimeStatistics& w) {
             // A text and its visibility are independent values; showing the goal time takes both
             // calls.
             w.SetGoalTime(Text(u"10")); w.SetGoalTimeVisible(true); w.SetFirstName(Text(u"A"));
             w.SetFirstTime(Text(u"9")); w.SetFirstDifference(Text(u"-1")); w.SetFirstDifferenceVisible(true);
             w.SetFirstColor(1); w.SetSecondName(Text(u"B")); w.SetSecondTime(Text(u"12"));
             // The second difference is hidden, yet its text "+2" is still written. Colours and
             // icons pass through as plain s32 numbers without a shift.
             w.SetSecondDifference(Text(u"+2")); w.SetSecondDifferenceVisible(false); w.SetSecondColor(2);
             w.SetPlayerIcon1(3); w.SetPlayerIcon2(4);
         }),
         {"goalTime utf16 \"10\"", "goalTimeVisible bool true", "firstName utf16 \"A\"", "firstTime utf16 \"9\"",
          "firstDifference utf16 \"-1\"", "firstDifferenceVisible bool true", "firstColor s32 1",
          "secondName utf16 \"B\"", "secondTime utf16 \"12\"", "secondDifference utf16 \"+2\"",
          "secondDifferenceVisible bool false", "secondColor s32 2", "playerIcon1 s32 3", "playerIcon2 s32 4"},
         {}},
        {"ToolCount", New<HudToolCount>(), On<HudToolCount>([](HudToolCount& w) {
             // The maximum and the current count are two separate writes; neither call adjusts the
             // other value.
             w.SetToolType(1); w.SetMaxToolCount(4); w.SetToolCount(3);
         }),
         {"toolType s32 1", "maxToolCount s32 4", "toolCount s32 3"}, {}},
        // Trains: the icons unsigned, the wagons 1 or 0.
        {"Trains", New<HudTrains>(), On<HudTrains>([](HudTrains& w) {
             // The flag picks the player, false for the first and true for the second. It ends up
             // in a different place in each name: player1Name, but playerIcon2.
             w.SetPlayerName(false, Text(u"A")); w.SetPlayerName(true, Text(u"B")); w.SetPlayerIcon(true, 3);
             // The wagon index is not shifted, and the flag becomes a number: wagon 2 of the first
             // train is train1[2] with s32 1, while emptying wagon 0 of the second is train2[0]
             // with s32 0. Writing a bool would fail on the kind.
             w.SetWagonFilled(false, 2, true); w.SetWagonFilled(true, 0, false);
         }),
         {"player1Name utf16 \"A\"", "player2Name utf16 \"B\"", "playerIcon2 u32 3", "train1[2] s32 1",
          "train2[0] s32 0"}, {}},
        // TreeCandle: leader colours reach the movie at once; rows count from 1.
        {"TreeCandle no leader", New<HudTreeCandle>(true), On<HudTreeCandle>([](HudTreeCandle& w) { w.SetColors(-1); }),
         {"color1 s32 0", "color2 s32 0"}, {"fn UpdateHudElement"}},
        {"TreeCandle first leads", New<HudTreeCandle>(true), On<HudTreeCandle>([](HudTreeCandle& w) { w.SetColors(0); }),
         {"color1 s32 1", "color2 s32 2"}, {"fn UpdateHudElement"}},
        {"TreeCandle second leads", New<HudTreeCandle>(true), On<HudTreeCandle>([](HudTreeCandle& w) { w.SetColors(1); }),
         {"color2 s32 1", "color1 s32 2"}, {"fn UpdateHudElement"}},
        {"TreeCandle leader 2", New<HudTreeCandle>(true), On<HudTreeCandle>([](HudTreeCandle& w) { w.SetColors(2); }),
         {"color2 s32 1", "color1 s32 2"}, {"fn UpdateHudElement"}},
        {"TreeCandle row", New<HudTreeCandle>(false), On<HudTreeCandle>([](HudTreeCandle& w) {
             // One call fills a whole row, and row 0 appears as the suffix 1 in four value names.
             // The seconds become a utf8 text with a dot before the hundredths, 7.5 giving
             // 00:07.50, where HudTime uses a colon. The count of 12 is turned into utf16 text,
             // while the icon remains a number.
             w.SetPlayerEntry(0, Text(u"Anna"), 7.5f, 12, 3);
         }),
         {"name1 utf16 \"Anna\"", "time1 utf8 \"00:07.50\"", "trees1 utf16 \"12\"", "playerIcon1 s32 3"}, {}},
        {"TreeCandle row at 0 s", New<HudTreeCandle>(false), On<HudTreeCandle>([](HudTreeCandle& w) {
             // Zero is a real entry and not a blank one: the time is still written in full as
             // 00:00.00 and the count as "0".
             w.SetPlayerEntry(1, Text(u"Ben"), 0.0f, 0, 1);
         }),
         {"name2 utf16 \"Ben\"", "time2 utf8 \"00:00.00\"", "trees2 utf16 \"0\"", "playerIcon2 s32 1"}, {}},
        // WoLiegtWas.
        {"WoLiegtWas pins", New<HudWoLiegtWas>(), On<HudWoLiegtWas>([](HudWoLiegtWas& w) {
             // Each pin setter writes x and y and then calls its own method, so two pins yield
             // four values and two calls. Reset() contributes only its call.
             w.Reset(); w.SetPin1(100, 200); w.SetPin2(300, 400);
         }),
         {"pin1X s32 100", "pin1Y s32 200", "pin2X s32 300", "pin2Y s32 400"},
         {"method reset", "method setPlayer1Pin", "method setPlayer2Pin"}},
        {"WoLiegtWas target", New<HudWoLiegtWas>(), On<HudWoLiegtWas>([](HudWoLiegtWas& w) {
             // Only SetTarget() calls a method; the visibility setters and the active player are
             // values alone. SetActivePlayer(1) writes 2, as the movie counts players from 1, but
             // the coordinates 5 and 6 stay as they are.
             w.SetTarget(5, 6); w.SetPin1Visible(true); w.SetPin2Visible(false); w.ShowTarget(true); w.SetActivePlayer(1);
         }),
         {"targetX s32 5", "targetY s32 6", "isPin1Visible bool true", "isPin2Visible bool false",
          "isTargetVisible bool true", "activePlayer s32 2"},
         {"method setTarget"}},
        {"YesNo", New<HudYesNo>(false), On<HudYesNo>([](HudYesNo& w) {
             // Built with false, so this runs on HudRightWrong.swf; the values keep their Yes and
             // No names in that movie.
             w.SetActive(true); w.SetAnswerStateYes(1); w.SetAnswerStateNo(2); w.SetIconYesLeft(3); w.SetIconYesRight(4);
             // The two icon sides of an answer are separate values, so setting one leaves the
             // other as it was.
             w.SetIconNoLeft(5); w.SetIconNoRight(6);
         }),
         {"isActive bool true", "answerStateYes s32 1", "answerStateNo s32 2", "iconYesLeft s32 3", "iconYesRight s32 4",
          "iconNoLeft s32 5", "iconNoRight s32 6"}, {}},
    };
}

class HudWidgetWritesTest : public HudFixture
{
};
} // namespace

// Builds each widget once and checks what the constructor alone has done, before any operation or
// update.
TEST_F(HudWidgetWritesTest, EachWidgetLoadsItsMovieShownOrHiddenWithOrWithoutInitAndWritesItsFirstValues)
{
    // The loop keeps the returned vector alive until its end, so the references to its rows stay
    // valid.
    for (const ConstructionCase& row : ConstructionCases())
    {
        SCOPED_TRACE(row.name);
        // Has to come before the widget is made, because the constructor's writes and calls are
        // what is being checked. The previous row's widget is already destroyed at this point.
        ClearLogs();
        const std::unique_ptr<UiBase> widget = row.make();
        // Leaves the test at once on a missing movie, skipping the remaining rows too, because the
        // checks below compare the movie itself.
        ASSERT_TRUE(widget->HasMovie());
        EXPECT_EQ(std::string(widget->GetFileName().GetCString()), row.path);
        EXPECT_EQ(widget->IsVisible(), row.shown);
        const std::vector<FlashFile*>& visible = GetFlashManager().visible;
        // Counting instead of searching also catches a movie entered in the list twice.
        EXPECT_EQ(std::count(visible.begin(), visible.end(), widget->GetMovie()), row.shown ? 1 : 0);
        const Strings calls = Calls(*widget);
        // Only Init is counted, so other calls made during construction do not fail the row.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "fn Init"), row.init ? 1 : 0);
        EXPECT_THAT(Writes(*widget), ElementsAreArray(row.writes));
    }
}

// Runs each row's operations on a new widget and compares both logs completely: an extra write or
// call fails the row just as a missing one does.
TEST_F(HudWidgetWritesTest, EachOperationWritesTheNamedValuesWithTheirKindsAndCallsTheNamedFunctions)
{
    for (const OperationCase& row : OperationCases())
    {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<UiBase> widget = row.make();
        // Cleared after construction, the reverse of the test above, so first values such as
        // HudSignal's isActive false do not mix with those of the operation.
        ClearLogs();
        // No Update() follows, so an UpdateHudElement call in the expected list, as for HudTime's
        // active marks, must come from the operation itself.
        row.run(*widget);
        EXPECT_THAT(Writes(*widget), ElementsAreArray(row.writes));
        EXPECT_THAT(Calls(*widget), ElementsAreArray(row.calls));
    }
}
