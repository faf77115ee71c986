// The widgets' answers to their movies' callback strings (which delegate hears what, and what stays
// unhandled) and their reads of the movie's values, with the defaults of failed reads.
#include "tests/ui/hud/HudFixture.h"
#include "ui/base/HotspotManager.h"
#include "ui/flash/FlashFile.h"
#include "ui/hud/HudAngle.h"
#include "ui/hud/HudAnswers.h"
#include "ui/hud/HudBuchstabensalat.h"
#include "ui/hud/HudCandle.h"
#include "ui/hud/HudCheckAnswers.h"
#include "ui/hud/HudFehlerbilder.h"
#include "ui/hud/HudGeneric.h"
#include "ui/hud/HudKartenduell.h"
#include "ui/hud/HudKofferpacken.h"
#include "ui/hud/HudLicenseAnswers.h"
#include "ui/hud/HudNumPad.h"
#include "ui/hud/HudPercent.h"
#include "ui/hud/HudSortieren.h"
#include "ui/hud/HudWoLiegtWas.h"
#include "ui/hud/HudYesNo.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace
{
using Strings = std::vector<std::string>;

// What the bound delegates heard, each call as its delegate's name and arguments.
struct Heard
{
    // In the order of the calls, so a comparison also catches a delegate called twice or in the
    // wrong order.
    Strings calls;

    void Notice() { calls.push_back("Notice()"); }
    void OtherNotice() { calls.push_back("OtherNotice()"); }
    void Index(std::int32_t value) { calls.push_back(Joined({"Index(", std::to_string(value), ")"})); }
    // Has the signature of Index but leaves another name, so a widget with two such delegates
    // shows which one it called.
    void OtherIndex(std::int32_t value) { calls.push_back(Joined({"OtherIndex(", std::to_string(value), ")"})); }
    void Pair(std::int32_t a, std::int32_t b)
    {
        calls.push_back(Joined({"Pair(", std::to_string(a), ", ", std::to_string(b), ")"}));
    }
    void Answer(bool yes) { calls.push_back(yes ? "Answer(true)" : "Answer(false)"); }
    // The quotes keep an empty text visible: it is recorded as Words("").
    void Words(const String& text) { calls.push_back(Joined({"Words(\"", text.GetCString(), "\")"})); }
};

using MakeBound = std::function<std::unique_ptr<UiBase>(Heard&)>;

// Hides the concrete widget type so that one table can hold them all. The parameter is a plain
// function pointer, so the lambdas passed in cannot capture and get the Heard only as an argument.
// Callers must name Widget, because it cannot be deduced from a lambda. The delegates hold the
// address of that Heard, which therefore has to outlive the widget.
template <typename Widget>
MakeBound Bound(std::unique_ptr<Widget> (*make)(Heard&))
{
    return [make](Heard& heard) { return std::unique_ptr<UiBase>(make(heard)); };
}

MakeBound Answers()
{
    return Bound<HudAnswers>([](Heard& heard) {
        auto widget = std::make_unique<HudAnswers>(0);
        widget->onAnswer = Delegate<void, std::int32_t>(&heard, &Heard::Index);
        return widget;
    });
}

// The letter and position messages carry no number; the widget reports the selection it was given.
// The two presets differ, 4 and 7, so a mix-up of letter and position would show in the recorded
// value as well as in the delegate's name.
MakeBound Buchstabensalat()
{
    return Bound<HudBuchstabensalat>([](Heard& heard) {
        auto widget = std::make_unique<HudBuchstabensalat>();
        widget->onLetterSelected = Delegate<void, std::int32_t>(&heard, &Heard::Index);
        widget->onPositionSelected = Delegate<void, std::int32_t>(&heard, &Heard::OtherIndex);
        widget->onNextHotspot = Delegate<void, std::int32_t, std::int32_t>(&heard, &Heard::Pair);
        widget->SetSelectedLetter(4);
        widget->SetSelectedPosition(7);
        return widget;
    });
}

MakeBound CheckAnswers()
{
    return Bound<HudCheckAnswers>([](Heard& heard) {
        auto widget = std::make_unique<HudCheckAnswers>();
        widget->onAnswer = Delegate<void, std::int32_t>(&heard, &Heard::Index);
        return widget;
    });
}

MakeBound Fehlerbilder()
{
    return Bound<HudFehlerbilder>([](Heard& heard) {
        auto widget = std::make_unique<HudFehlerbilder>();
        widget->onConfirmed = Delegate<void>(&heard, &Heard::Notice);
        return widget;
    });
}

MakeBound Generic()
{
    return Bound<HudGeneric>([](Heard& heard) {
        auto widget = std::make_unique<HudGeneric>(String("HudTarget"), false, true);
        widget->onCallback = Delegate<void, const String&>(&heard, &Heard::Words);
        return widget;
    });
}

MakeBound Kartenduell()
{
    return Bound<HudKartenduell>([](Heard& heard) {
        auto widget = std::make_unique<HudKartenduell>();
        widget->onCardSelected = Delegate<void, std::int32_t>(&heard, &Heard::Index);
        return widget;
    });
}

MakeBound Kofferpacken()
{
    return Bound<HudKofferpacken>([](Heard& heard) {
        auto widget = std::make_unique<HudKofferpacken>();
        widget->onAnswer = Delegate<void, std::int32_t>(&heard, &Heard::Index);
        return widget;
    });
}

MakeBound NumPad()
{
    return Bound<HudNumPad>([](Heard& heard) {
        auto widget = std::make_unique<HudNumPad>(true);
        widget->onClose = Delegate<void>(&heard, &Heard::Notice);
        widget->onValueChanged = Delegate<void, const String&>(&heard, &Heard::Words);
        return widget;
    });
}

MakeBound Sortieren()
{
    return Bound<HudSortieren>([](Heard& heard) {
        auto widget = std::make_unique<HudSortieren>();
        widget->onAnswerSelected = Delegate<void, std::int32_t>(&heard, &Heard::Index);
        widget->onMarkerSelected = Delegate<void, std::int32_t>(&heard, &Heard::OtherIndex);
        return widget;
    });
}

// The two delegates take no arguments, so only the names Notice and OtherNotice tell locking in
// from a click.
MakeBound WoLiegtWas()
{
    return Bound<HudWoLiegtWas>([](Heard& heard) {
        auto widget = std::make_unique<HudWoLiegtWas>();
        widget->onAnswerLockedIn = Delegate<void>(&heard, &Heard::Notice);
        widget->onClick = Delegate<void>(&heard, &Heard::OtherNotice);
        return widget;
    });
}

MakeBound YesNo()
{
    return Bound<HudYesNo>([](Heard& heard) {
        auto widget = std::make_unique<HudYesNo>(true);
        widget->onAnswer = Delegate<void, bool>(&heard, &Heard::Answer);
        return widget;
    });
}

// Drops the Heard, since no delegate is bound. Rows made this way expect no calls and check only
// whether the widget accepts the message.
MakeBound Unbound(MakeWidget make)
{
    return [make](Heard&) { return make(); };
}

// One message fired at one fresh widget, with what must follow from it. The calls heard and the
// handled flag are separate expectations: an unbound widget can handle a message that no delegate
// hears.
struct CallbackCase
{
    const char* name;
    // Called once for the row, with the Heard that collects its calls.
    MakeBound make;
    const char* message;
    Strings heard;
    // True when no "Unhandled" line may be logged; false demands exactly one.
    bool handled;
};

// The numbering differs between widgets. Messages such as "triggerAnswer1", "selectedCard:1" and
// "selectAnswer:1" count from 1 and reach the delegate as 0, while "triggerAnswer:7" of the
// check-answer board and "triggerAnswer:14" of the suitcase pass their number unchanged. A number
// past a widget's last one is not clamped but left unhandled, as "selectedCard:12" shows after the
// last card, 11.
std::vector<CallbackCase> CallbackCases()
{
    // Near misses stand beside the matches: a longer word, a missing colon or a leading zero as in
    // "selectedCard:05" is not accepted. A missing second number in "nextActiveHotspot:3" is
    // accepted and counts as 0. The number pad hands on its text as it is, so "12,5" keeps its
    // comma and an empty value still reaches the delegate.
    return {
        {"Answers first", Answers(), "triggerAnswer1", {"Index(0)"}, true},
        {"Answers last", Answers(), "triggerAnswer4", {"Index(3)"}, true},
        {"Answers past the last", Answers(), "triggerAnswer5", {}, false},
        {"Answers without a number", Answers(), "triggerAnswer", {}, false},
        {"Buchstabensalat letter", Buchstabensalat(), "letterSelected", {"Index(4)"}, true},
        {"Buchstabensalat position", Buchstabensalat(), "positionSelected", {"OtherIndex(7)"}, true},
        {"Buchstabensalat next hotspot", Buchstabensalat(), "nextActiveHotspot:3:5", {"Pair(3, 5)"}, true},
        {"Buchstabensalat next hotspot, one number", Buchstabensalat(), "nextActiveHotspot:3", {"Pair(3, 0)"}, true},
        {"Buchstabensalat letter, longer", Buchstabensalat(), "letterSelectedTwice", {}, false},
        {"CheckAnswers", CheckAnswers(), "triggerAnswer:7", {"Index(7)"}, true},
        {"CheckAnswers without the colon", CheckAnswers(), "triggerAnswer7", {}, false},
        {"Fehlerbilder", Fehlerbilder(), "confirmed", {"Notice()"}, true},
        {"Fehlerbilder, longer", Fehlerbilder(), "confirmedNow", {}, false},
        {"Generic", Generic(), "Resume", {"Words(\"Resume\")"}, true},
        {"Generic, a common command too", Generic(), "DisableHotspot:0", {"Words(\"DisableHotspot:0\")"}, true},
        {"Kartenduell first", Kartenduell(), "selectedCard:1", {"Index(0)"}, true},
        {"Kartenduell last", Kartenduell(), "selectedCard:11", {"Index(10)"}, true},
        {"Kartenduell past the last", Kartenduell(), "selectedCard:12", {}, false},
        {"Kartenduell zero", Kartenduell(), "selectedCard:0", {}, false},
        {"Kartenduell leading zero", Kartenduell(), "selectedCard:05", {}, false},
        {"Kartenduell unbound", Unbound(New<HudKartenduell>()), "selectedCard:3", {}, true},
        {"Kofferpacken", Kofferpacken(), "triggerAnswer:14", {"Index(14)"}, true},
        {"NumPad close", NumPad(), "closeNumPad", {"Notice()"}, true},
        {"NumPad value with a comma", NumPad(), "numPadValueChanged:12,5", {"Words(\"12,5\")"}, true},
        {"NumPad empty value", NumPad(), "numPadValueChanged:", {"Words(\"\")"}, true},
        {"Sortieren answer", Sortieren(), "selectAnswer:1", {"Index(0)"}, true},
        {"Sortieren last answer", Sortieren(), "selectAnswer:8", {"Index(7)"}, true},
        {"Sortieren answer 9", Sortieren(), "selectAnswer:9", {}, false},
        {"Sortieren marker 9", Sortieren(), "selectMarker:9", {"OtherIndex(8)"}, true},
        {"Sortieren marker 10", Sortieren(), "selectMarker:10", {}, false},
        {"WoLiegtWas locked in", WoLiegtWas(), "OnAnswerLockedIn", {"Notice()"}, true},
        {"WoLiegtWas click", WoLiegtWas(), "OnClick", {"OtherNotice()"}, true},
        {"YesNo yes", YesNo(), "triggerYes", {"Answer(true)"}, true},
        {"YesNo no", YesNo(), "triggerNo", {"Answer(false)"}, true},
        {"YesNo other", YesNo(), "triggerMaybe", {}, false},
        {"Candle intro finished", Unbound(New<HudCandle>()), "introductionFinished", {}, true},
        {"Candle other", Unbound(New<HudCandle>()), "introductionStarted", {}, false},
        {"Angle has none", Unbound(New<HudAngle>()), "triggerAnswer1", {}, false},
    };
}

class HudWidgetCallbacksTest : public HudFixture
{
};

// The answers, recording what their own handler is asked.
class AskedAnswers final : public HudAnswers
{
public:
    AskedAnswers() : HudAnswers(0) {}

    // In the order asked, including messages the handler then refuses.
    Strings asked;

protected:
    // Records first and then lets the real handler decide, so the widget behaves as it would
    // without the recording.
    bool HandleCallback(const String& message) override
    {
        asked.emplace_back(message.GetCString());
        return HudAnswers::HandleCallback(message);
    }
};
} // namespace

TEST_F(HudWidgetCallbacksTest, CallbackStringsReachTheBoundDelegatesAndTheRestIsLoggedAsUnhandled)
{
    for (const CallbackCase& row : CallbackCases())
    {
        SCOPED_TRACE(row.name);
        // Declared before the widget, and so destroyed after it: the widget's delegates point to
        // it.
        Heard heard;
        const std::unique_ptr<UiBase> widget = row.make(heard);
        // Cleared after the widget is made, so that only lines caused by the message are counted.
        m_log.Clear();
        Fire(*widget, row.message);
        EXPECT_THAT(heard.calls, ElementsAreArray(row.heard));
        // Counts lines rather than looking for one, so a message reported as unhandled twice fails
        // too.
        EXPECT_EQ(UnhandledCount(), row.handled ? 0u : 1u);
    }
}

// The answers handle the common commands themselves: their own handler hears only the other messages,
// the game's delegate hears every one, and only a message nobody handles is logged.
TEST_F(HudWidgetCallbacksTest, AnswersAskTheirOwnHandlerOnlyForMessagesNoCommonCommandTook)
{
    AskedAnswers answers;
    Heard game;
    // The same recorder serves as the game's delegate, which gets the raw message and not a parsed
    // number.
    answers.SetCallbackDelegate(UiBase::CallbackDelegate(&game, &Heard::Words));
    m_log.Clear();
    // The first three are common commands. Of the two answer messages the first is valid and the
    // second has a number past the last answer, 4.
    for (const char* message : {"RegisterHotspot:10;20", "DisableHotspot:0", "playOnOverSfx", "triggerAnswer2", "triggerAnswer9"})
        Fire(answers, message);

    // The refused message is here as well: being asked does not mean having handled it.
    EXPECT_THAT(answers.asked, ElementsAre("triggerAnswer2", "triggerAnswer9"));
    EXPECT_THAT(game.calls, ElementsAre("Words(\"RegisterHotspot:10;20\")", "Words(\"DisableHotspot:0\")",
                                        "Words(\"playOnOverSfx\")", "Words(\"triggerAnswer2\")",
                                        "Words(\"triggerAnswer9\")"));
    // The x of 10 has the answers' shift added, which shows that the common command went through
    // this widget's own registration. The false comes from the disable message that followed.
    EXPECT_THAT(answers.GetHotspots(), ElementsAre(Hotspot{10 + HudAnswers::HOTSPOT_SHIFT_X, 20, false}));
    // The one line is for "triggerAnswer9". The game's delegate heard it too, but hearing a
    // message there does not count as handling it.
    EXPECT_EQ(UnhandledCount(), 1u);
}

TEST_F(HudWidgetCallbacksTest, SortierenLogsEachMatchedCallback)
{
    HudSortieren widget;
    Fire(widget, "selectMarker:2");
    // The number is past the last answer, 8, so the message does not match and must leave no
    // "DoFlashCallback" line.
    Fire(widget, "selectAnswer:12");
    EXPECT_THAT(m_log.Messages(), testing::Contains("DoFlashCallback: selectMarker:2"));
    EXPECT_THAT(m_log.Messages(), testing::Not(testing::Contains("DoFlashCallback: selectAnswer:12")));
}

TEST_F(HudWidgetCallbacksTest, BuchstabensalatEmptiesItsOwnAndTheManagersHotspots)
{
    HotspotManager& manager = *HotspotManager::GetInstance();
    // Added straight to the manager, so the later count of 0 proves that the widget empties that
    // list too and not only its own.
    manager.AddHotspot(Hotspot{1, 2, true});
    HudBuchstabensalat widget;
    Fire(widget, "RegisterHotspot:10;20");
    // Stops the test if registration failed, since the count of 0 below would then prove nothing.
    ASSERT_EQ(widget.GetHotspotCount(), 1);
    Fire(widget, "UnregisterHotspots");
    EXPECT_EQ(widget.GetHotspotCount(), 0);
    EXPECT_EQ(manager.GetHotspotCount(), 0);
    // A failed EXPECT does not end the test, so the manager is emptied here even when the widget
    // left its hotspot behind.
    manager.ClearHotspots();
}

TEST_F(HudWidgetCallbacksTest, ReadsAnswerTheMoviesValuesAndTheirDefaultsWhereTheReadFails)
{
    HudFehlerbilder pictures;
    // Setter and getter meet in the movie: the values go out to its variables and are read back
    // from there.
    pictures.SetPlayerCoordinates(10, 20);
    EXPECT_EQ(pictures.GetPlayerCoordinates(), Vector2i(10, 20));

    HudWoLiegtWas map;
    map.SetPin1(3, 4);
    EXPECT_EQ(map.GetPin1(), Vector2i(3, 4));
    // Only the first pin was set; the second reads as the origin and does not pick up the first
    // one's place.
    EXPECT_EQ(map.GetPin2(), Vector2i(0, 0));

    HudLicenseAnswers licence;
    licence.SetPlayerAnswer(1, 2, true);
    EXPECT_TRUE(licence.GetPlayerAnswer(1, 2));
    // The same column in another row stays false, so the two indices are not mixed up. Column 40
    // in the next check was never written and reads as false instead of failing.
    EXPECT_FALSE(licence.GetPlayerAnswer(0, 2));
    EXPECT_FALSE(licence.GetPlayerAnswer(1, 40));

    HudBuchstabensalat board;
    // Written straight into the movie, as its script would do it, because here the widget is only
    // the reader.
    FlashFile::SetBoolElement(board.GetMovie(), "resultArray", 3, true);
    EXPECT_TRUE(board.IsPositionSolved(3));
    EXPECT_FALSE(board.IsPositionSolved(2));
    EXPECT_FALSE(board.IsPositionSolved(400));

    HudSortieren sorting;
    FlashFile::SetIntElement(sorting.GetMovie(), "slotPositions", 2, 5);
    EXPECT_EQ(sorting.GetSlotPosition(2), 5);
    // An untouched slot and an index far outside both answer NO_ANSWER, so callers must compare
    // with that constant before they use the result as an answer.
    EXPECT_EQ(sorting.GetSlotPosition(3), HudSortieren::NO_ANSWER);
    EXPECT_EQ(sorting.GetSlotPosition(90), HudSortieren::NO_ANSWER);

    HudCandle candle;
    candle.SetFlamePosition(0.5f);
    candle.SetTopBlipState(3, 2);
    // An exact comparison is fine here and for 0.75 below, since both values are represented
    // exactly in a float.
    EXPECT_EQ(candle.GetFlamePosition(), 0.5f);
    EXPECT_EQ(candle.GetTopBlipState(3), 2);
    // Blip 3 was set in the top row only, so a 2 here would mean that both rows share one array.
    EXPECT_EQ(candle.GetBottomBlipState(3), 0);
    EXPECT_EQ(candle.GetBottomBlipState(99), 0);

    HudPercent bar(2);
    bar.SetPercent(0.75f);
    EXPECT_EQ(bar.GetPercent(), 0.75f);
}

TEST_F(HudWidgetCallbacksTest, KofferpackenOrdersTheVisibleObjectsByTheMoviesMapping)
{
    HudKofferpacken board;
    FlashFile* movie = board.GetMovie();
    // Object k sits at place 14 - k.
    for (std::uint32_t object = 0; object < 15; ++object)
        FlashFile::SetIntElement(movie, "answerMapping", object, 14 - static_cast<std::int32_t>(object));
    FlashFile::SetInt(movie, "visibleAnswers", 4);
    EXPECT_EQ(board.GetVisibleAnswers(), 4);
    // The mapping gives the place of each object, and the result is its inverse, the object at
    // each place, cut to the visible count. Place 0 belongs to the object with 14 - k = 0, which
    // is 14; places 1 to 3 follow with 13, 12 and 11.
    EXPECT_THAT(board.GetAnswerOrder(), ElementsAre(14, 13, 12, 11));

    FlashFile::SetInt(movie, "visibleAnswers", 0);
    EXPECT_THAT(board.GetAnswerOrder(), IsEmpty());
    // The count comes from the movie and can be any number; a negative one must count as none and
    // not turn into a huge unsigned size.
    FlashFile::SetInt(movie, "visibleAnswers", -3);
    EXPECT_THAT(board.GetAnswerOrder(), IsEmpty());
    FlashFile::SetInt(movie, "visibleAnswers", 40);
    // A count of 40 is cut to the 15 objects there are, so the list is not read past its end.
    EXPECT_EQ(board.GetAnswerOrder().size(), 15u);
}

TEST_F(HudWidgetCallbacksTest, KofferpackenIgnoresMappingEntriesOutsideTheListWithALogLine)
{
    HudKofferpacken board;
    FlashFile* movie = board.GetMovie();
    FlashFile::SetIntElement(movie, "answerMapping", 0, 2);
    // One past the last place, 14. Together with the -1 below it tests both ends of the range.
    FlashFile::SetIntElement(movie, "answerMapping", 1, 15);
    FlashFile::SetIntElement(movie, "answerMapping", 2, -1);
    FlashFile::SetIntElement(movie, "answerMapping", 3, 1);
    FlashFile::SetInt(movie, "visibleAnswers", 4);
    m_log.Clear();
    // Object 3 takes place 1 and object 0 takes place 2. The 0 at place 3 is not object 0 again
    // but the value of a place that no object claimed, so callers cannot tell the two apart. Place
    // 0 holds object 14, whose entry is not set here.
    EXPECT_THAT(board.GetAnswerOrder(), ElementsAre(14, 3, 0, 0));
    // Both bad entries are reported with their place and object, so the first one does not end the
    // loop. Other log lines are allowed beside them.
    EXPECT_THAT(m_log.Messages(),
                testing::IsSupersetOf({"HudKofferpacken::GetAnswerOrder: place 15 of object 1 is outside the list; ignored",
                                       "HudKofferpacken::GetAnswerOrder: place -1 of object 2 is outside the list; ignored"}));
}
