// Feeds arbitrary callback strings (the input's lines after its first byte) to a UiBase element or a HUD
// widget (the first byte chooses, see UiCallbackTargets.h), as its movie would send them, with every
// delegate of the widget bound, and moves over the hotspots they build after each one: registering,
// enabling and disabling hotspots by numbers from the movie must never reach outside the list, numbers
// after a widget's callback names must never reach outside what the widget allows, and every search
// must end with a hotspot of the list, or the start index, or -1 for an empty list (0 for the grid
// widgets, whose search answers 0 for a start that names no hotspot).
#include "audio/effects/UiSoundManager.h"
#include "foundation/text/String.h"
#include "fuzz/ui/UiCallbackTargets.h"
#include "ui/base/HotspotSearch.h"
#include "ui/base/UiBase.h"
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

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace
{
constexpr std::size_t kMaximumInput = 4096;
// Start indices the navigation is tried from, beside every hotspot's own.
constexpr std::int32_t kForeignIndices[] = {-1, -2, 1000, INT32_MAX, INT32_MIN};
constexpr std::int32_t kDirections[] = {HOTSPOT_UP, HOTSPOT_DOWN, HOTSPOT_LEFT, HOTSPOT_RIGHT, 4, -1};

// The element as the movies' own screens use it: the base's handling with nothing of its own.
class Element final : public UiBase
{
};

// Hears every delegate; an index outside [0, limit) of the widget fed is a fault.
class Sink
{
public:
    void SetLimit(std::int32_t limit) { m_limit = limit; }

    void Notice() {}
    void Answer(bool) {}
    void Words(const String& text) { static_cast<void>(text.GetLength()); }
    void Index(std::int32_t index)
    {
        if (index < 0 || index >= m_limit)
            __builtin_trap();
    }
    // Numbers the movie chooses freely (answer numbers, hotspots, read values).
    void Number(std::int32_t) {}
    void Pair(std::int32_t, std::int32_t) {}

private:
    std::int32_t m_limit = INT32_MAX;
};

struct Fed
{
    std::unique_ptr<UiBase> element;
    // Bounds the indices of the numbered callback families.
    std::int32_t limit = 0;
    // Its search answers 0 for a start that names no hotspot.
    bool grid = false;
};

template <typename Widget, typename... Arguments>
std::unique_ptr<Widget> Make(Arguments... arguments)
{
    return std::make_unique<Widget>(arguments...);
}

using IndexDelegate = Delegate<void, std::int32_t>;

Fed BindNumbered(std::uint8_t target, Sink& sink)
{
    switch (target)
    {
    case TARGET_ANSWERS:
    {
        auto answers = Make<HudAnswers>(0);
        answers->onAnswer = IndexDelegate(&sink, &Sink::Index);
        return {std::move(answers), HudAnswers::ANSWER_COUNT};
    }
    case TARGET_KARTENDUELL:
    {
        auto cards = Make<HudKartenduell>();
        cards->onCardSelected = IndexDelegate(&sink, &Sink::Index);
        return {std::move(cards), HudKartenduell::CARD_COUNT};
    }
    case TARGET_SORTIEREN:
    {
        auto sorting = Make<HudSortieren>();
        sorting->onAnswerSelected = IndexDelegate(&sink, &Sink::Index);
        sorting->onMarkerSelected = IndexDelegate(&sink, &Sink::Index);
        return {std::move(sorting), HudSortieren::MARKER_COUNT};
    }
    default:
        return {};
    }
}

Fed BindOwnCallbacks(std::uint8_t target, Sink& sink)
{
    switch (target)
    {
    case TARGET_BUCHSTABENSALAT:
    {
        auto board = Make<HudBuchstabensalat>();
        board->onLetterSelected = IndexDelegate(&sink, &Sink::Number);
        board->onPositionSelected = IndexDelegate(&sink, &Sink::Number);
        board->onNextHotspot = Delegate<void, std::int32_t, std::int32_t>(&sink, &Sink::Pair);
        return {std::move(board)};
    }
    case TARGET_CHECK_ANSWERS:
    {
        auto answers = Make<HudCheckAnswers>();
        answers->onAnswer = IndexDelegate(&sink, &Sink::Number);
        return {std::move(answers), 0, true};
    }
    case TARGET_FEHLERBILDER:
    {
        auto pictures = Make<HudFehlerbilder>();
        pictures->onConfirmed = Delegate<void>(&sink, &Sink::Notice);
        return {std::move(pictures)};
    }
    case TARGET_GENERIC:
    {
        auto generic = std::make_unique<HudGeneric>(String("HudGeneric"), false, true);
        generic->onCallback = Delegate<void, const String&>(&sink, &Sink::Words);
        return {std::move(generic)};
    }
    case TARGET_KOFFERPACKEN:
    {
        auto suitcase = Make<HudKofferpacken>();
        suitcase->onAnswer = IndexDelegate(&sink, &Sink::Number);
        return {std::move(suitcase)};
    }
    case TARGET_NUM_PAD:
    {
        auto pad = Make<HudNumPad>(true);
        pad->onClose = Delegate<void>(&sink, &Sink::Notice);
        pad->onValueChanged = Delegate<void, const String&>(&sink, &Sink::Words);
        return {std::move(pad), 0, true};
    }
    case TARGET_WO_LIEGT_WAS:
    {
        auto map = Make<HudWoLiegtWas>();
        map->onAnswerLockedIn = Delegate<void>(&sink, &Sink::Notice);
        map->onClick = Delegate<void>(&sink, &Sink::Notice);
        return {std::move(map)};
    }
    case TARGET_YES_NO:
    {
        auto yesNo = Make<HudYesNo>(true);
        yesNo->onAnswer = Delegate<void, bool>(&sink, &Sink::Answer);
        return {std::move(yesNo)};
    }
    default:
        return BindNumbered(target, sink);
    }
}

// The widgets without delegates.
std::unique_ptr<UiBase> MakePlain(std::uint8_t target)
{
    switch (target)
    {
    case TARGET_ANGLE: return Make<HudAngle>();
    case TARGET_AUTOREIFEN: return Make<HudAutoreifen>();
    case TARGET_BROKEN_SCREEN: return Make<HudBrokenScreen>();
    case TARGET_CAMERA_SWITCH: return Make<HudCameraSwitch>();
    case TARGET_CANDLE: return Make<HudCandle>();
    case TARGET_CYCLE: return Make<HudCycle>();
    case TARGET_DICE: return Make<HudDice>(true);
    case TARGET_FANGEN_FRAME: return Make<HudFangenFrame>();
    case TARGET_INFO_TEXT: return Make<HudInfoText>();
    case TARGET_KARTEN_REVEAL: return Make<HudKartenReveal>();
    case TARGET_LICENSE_ANSWERS: return Make<HudLicenseAnswers>();
    case TARGET_NUMBER: return Make<HudNumber>(0);
    case TARGET_PERCENT: return Make<HudPercent>(0);
    case TARGET_PLAYER: return Make<HudPlayer>(false);
    case TARGET_QUESTION: return Make<HudQuestion>(1);
    case TARGET_QUICK_HELP: return Make<HudQuickHelp>();
    case TARGET_READY_UP: return Make<HudReadyUp>();
    case TARGET_SCHAETZEN: return Make<HudSchaetzen>();
    case TARGET_SIGNAL: return Make<HudSignal>();
    case TARGET_STATEMENT: return Make<HudStatement>();
    case TARGET_STATISTICS: return Make<HudStatistics>(0);
    case TARGET_TARGET: return Make<HudTarget>();
    case TARGET_TARGET_TIME: return Make<HudTargetTime>(0);
    case TARGET_TIME: return Make<HudTime>();
    case TARGET_TIME_STATISTICS: return Make<HudTimeStatistics>();
    case TARGET_TOOL_COUNT: return Make<HudToolCount>();
    case TARGET_TRAINS: return Make<HudTrains>();
    case TARGET_TREE_CANDLE: return Make<HudTreeCandle>(true);
    default: return std::make_unique<Element>();
    }
}

Fed Choose(std::uint8_t target, Sink& sink)
{
    Fed fed = BindOwnCallbacks(target, sink);
    if (fed.element == nullptr)
        fed.element = MakePlain(target);
    return fed;
}

bool Acceptable(std::int32_t result, std::int32_t start, std::int32_t count, bool grid)
{
    if (grid && (start < 0 || start >= count))
        return result == 0;
    if (count == 0)
        return result == HotspotSearch::NONE || result == start;
    return result == start || (result >= 0 && result < count);
}

void Navigate(const Fed& fed, std::int32_t start)
{
    const UiBase& element = *fed.element;
    const std::int32_t count = element.GetHotspotCount();
    for (const std::int32_t direction : kDirections)
    {
        if (!Acceptable(element.NextHotspot(start, direction), start, count, fed.grid) ||
            !Acceptable(element.HotspotInDirection(start, direction), start, count, false))
            __builtin_trap();
    }
    const Hotspot hotspot = element.GetHotspot(start);
    static_cast<void>(hotspot);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > kMaximumInput)
        return 0;
    // The movies' sound callbacks play through the GUI-sound manager the application publishes at
    // start-up; the run has one for its whole life.
    static UiSoundManager sounds;
    UiSoundManager::SetInstance(&sounds);
    Sink sink;
    const Fed used = Choose(static_cast<std::uint8_t>(data[0] % TARGET_COUNT), sink);
    if (used.limit > 0)
        sink.SetLimit(used.limit);
    std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    while (!input.empty())
    {
        const std::size_t end = std::min(input.find('\n'), input.size());
        used.element->OnFlashCallback(String(std::string(input.substr(0, end)).c_str()));
        input.remove_prefix(std::min(end + 1, input.size()));
        for (const std::int32_t index : kForeignIndices)
            Navigate(used, index);
    }
    for (std::int32_t index = 0; index < used.element->GetHotspotCount(); ++index)
        Navigate(used, index);
    return 0;
}
