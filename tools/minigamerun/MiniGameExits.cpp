#include "tools/minigamerun/MiniGameExits.h"

#include "foundation/memory/Memory.h"
#include "minigames/framework/MiniGameManager.h"
#include "tools/minigamerun/AutoPlayer.h"
#include "tools/minigamerun/GameLeftovers.h"
#include "tools/minigamerun/MiniGameRun.h"
#include "world/stage/Stage.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <ostream>
#include <random>
#include <streambuf>
#include <vector>

namespace
{
enum class ExitMoment
{
    Loading,
    Voice,
    State,
    Sound,
    Frame,
};

constexpr std::array<const char*, 5> kExitMomentNames = {"loading", "voice", "state", "sound", "frame"};
// The transcript line of each counted moment (after "<frame> <seconds> "); none for loading and frame.
constexpr std::array<const char*, 5> kExitMomentEvents = {nullptr, "voice ", "minigame enters ", "sound ", nullptr};

// Hands every whole line written to it to the listener, keeping none.
class ExitLineSink : public std::streambuf
{
public:
    explicit ExitLineSink(std::function<void(const std::string&)> listener) : m_listener(std::move(listener)) {}

protected:
    int_type overflow(int_type character) override
    {
        if (traits_type::eq_int_type(character, traits_type::eof()))
            return traits_type::not_eof(character);
        if (character == '\n')
        {
            m_listener(m_line);
            m_line.clear();
        }
        else
            m_line.push_back(static_cast<char>(character));
        return character;
    }

private:
    std::function<void(const std::string&)> m_listener;
    std::string m_line;
};

// The event of a transcript line "<frame> <seconds> <event>".
std::string ExitLineEvent(const std::string& line)
{
    const std::size_t first = line.find(' ');
    const std::size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
    return second == std::string::npos ? std::string() : line.substr(second + 1);
}

struct ExitCounts
{
    std::array<std::int64_t, 5> events{};
    std::int64_t frames = 0;
    std::string summary;
};

bool IsActionGame(const std::string& game)
{
    const MiniGameDescription* description = MiniGameManager::GetInstance()->FindDescription(String(game.c_str()));
    return description != nullptr && description->isAction;
}

// What the blocks the heap handed out may hold beyond their level between games: the engine's containers
// that keep their room grow it a step now and then, and each level kept holds its own figures; under
// 2 KiB over every game of a run.
constexpr std::size_t kExitHeapSlack = 8 * 1024;

// Room for the heap's levels, made before the first is taken, so that keeping one later adds no more to
// the heap than its figures: a run meets a handful of sets of state graphs. More sets than this are
// reported: a graph's pose pool that grew with every game would otherwise take a new level each time.
constexpr std::size_t kExitHeapLevels = 64;

std::uint32_t ExitGameHash(const std::string& name)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : name)
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    return hash;
}

// One game's part of the run: its happenings counted by its first run, and its exits planned with the seed.
struct ExitPlan
{
    std::string game;
    ExitCounts counts;
    bool played = false;
    std::vector<ExitMoment> moments;
    std::vector<std::string> others;
    std::mt19937 random;
};

class ExitsRunner
{
public:
    ExitsRunner(const std::string& dataFolder, const MiniGameExitsOptions& options, std::ostream& out)
        : m_run(dataFolder, MiniGameRun::SampleGamesFolder()), m_options(options), m_out(out)
    {
        m_heapLevels.reserve(kExitHeapLevels);
    }

    bool Run()
    {
        std::vector<ExitPlan> plans = MakePlans();
        Memory::FlushHeaps();
        m_before = GameLeftovers::Take();
        // Every game of the run once to its end: the engine's lasting caches (materials, shader bindings,
        // animation bindings, texture entries, the state graphs last loaded on the shared characters) fill,
        // and the heap between games has the level the exits must keep.
        std::vector<std::string> warmed;
        for (ExitPlan& plan : plans)
        {
            plan.played = Play(plan.game, nullptr, &plan.counts);
            warmed.push_back(plan.game);
        }
        for (const ExitPlan& plan : plans)
            for (const std::string& other : plan.others)
                if (std::find(warmed.begin(), warmed.end(), other) == warmed.end())
                {
                    Play(other, nullptr, nullptr);
                    warmed.push_back(other);
                }
        // The first level, for the state graphs the last game left.
        m_heapMeasured = true;
        CompareWithLevel(GameLeftovers::Take());

        std::int64_t exits = 0;
        for (ExitPlan& plan : plans)
        {
            if (!plan.played)
                continue;
            for (std::size_t index = 0; index < plan.moments.size(); ++index)
            {
                ExitAt(plan, plan.moments[index]);
                ++exits;
                if (!plan.others[index].empty())
                    Play(plan.others[index], plan.game.c_str(), nullptr);
            }
        }
        m_out << "exits " << plans.size() << " games " << exits << " exits " << m_leftovers << " leftovers\n";
        return m_leftovers == 0 && m_allOver;
    }

private:
    // The games of the run, each with its exits' moments (round the kinds from a seeded start, so that a
    // few exits per game see several kinds) and the game of the other kind after each.
    std::vector<ExitPlan> MakePlans() const
    {
        const std::vector<std::string> games = m_options.games.empty() ? MiniGameRun::GetGameNames(false) : m_options.games;
        std::vector<ExitPlan> plans;
        for (const std::string& game : games)
        {
            ExitPlan plan;
            plan.game = game;
            plan.random.seed(m_options.seed ^ ExitGameHash(game));
            const auto kinds = static_cast<std::uint32_t>(kExitMomentNames.size());
            const std::uint32_t first = plan.random() % kinds;
            for (std::int32_t index = 0; index < m_options.moments; ++index)
            {
                plan.moments.push_back(static_cast<ExitMoment>((first + static_cast<std::uint32_t>(index)) % kinds));
                plan.others.push_back(Other(game, plan.random));
            }
            plans.push_back(std::move(plan));
        }
        return plans;
    }

    MiniGameRunOptions Options(const std::string& game) const
    {
        MiniGameRunOptions options;
        options.game = game;
        options.seed = m_options.seed;
        options.tryout = m_options.tryout;
        options.first = {MiniGameSide::Kind::Auto, {}};
        options.second = {MiniGameSide::Kind::Computer, {}};
        options.maxFrames = m_options.maxFrames;
        options.renderEvery = m_options.renderEvery;
        options.threaded = m_options.threaded;
        return options;
    }

    // Plays the game to its end, counting its happenings; false (reported) when it could not be loaded.
    bool Play(const std::string& game, const char* label, ExitCounts* counts)
    {
        std::string error;
        if (!m_run.Load(Options(game), error))
        {
            m_out << "exits " << game << " error " << error << "\n";
            m_allOver = false;
            return false;
        }
        ExitCounts local;
        ExitCounts& into = counts != nullptr ? *counts : local;
        ExitLineSink sink([&into](const std::string& line) {
            const std::string event = ExitLineEvent(line);
            for (std::size_t kind = 0; kind < kExitMomentEvents.size(); ++kind)
                if (kExitMomentEvents[kind] != nullptr && event.rfind(kExitMomentEvents[kind], 0) == 0)
                    ++into.events[kind];
            if (event.rfind("summary ", 0) == 0)
                into.summary = event.substr(8);
        });
        std::ostream transcript(&sink);
        const bool over = m_run.Play(transcript) == MiniGameRunStatus::GameOver;
        into.frames = m_run.GetFrame();
        m_run.Exit();
        if (!over)
        {
            m_out << "exits " << game << " unfinished " << into.summary << "\n";
            m_allOver = false;
        }
        m_out << "exits " << (label != nullptr ? std::string(label) + " then " : std::string()) << game << " "
              << into.summary << "\n";
        // One seed plays one game: after an exit it must play and end as it did the first time.
        const auto first = m_summaries.emplace(game, into.summary).first;
        {
            std::vector<std::string> lines;
            if (label != nullptr && first->second != into.summary)
                lines.push_back(game + " playing differently (first " + first->second + ")");
            const GameLeftovers end = GameLeftovers::Take();
            const auto alone = m_ends.emplace(game, end).first;
            for (const std::string& line : end.CompareEnd(alone->second))
                lines.push_back(game + " ending differently: " + line);
            Report(label != nullptr ? label : game.c_str(), lines);
        }
        // Nothing of the run's own is left on the heap but its lasting records.
        Check(label != nullptr ? label : game.c_str());
        return true;
    }

    void ExitAt(ExitPlan& plan, ExitMoment moment)
    {
        const auto kind = static_cast<std::size_t>(moment);
        std::int64_t wanted = 0;
        if (moment == ExitMoment::Frame)
            wanted = 1 + static_cast<std::int64_t>(plan.random() % static_cast<std::uint64_t>(std::max<std::int64_t>(plan.counts.frames, 1)));
        else if (moment != ExitMoment::Loading)
            wanted = 1 + static_cast<std::int64_t>(plan.random() % static_cast<std::uint64_t>(std::max<std::int64_t>(plan.counts.events[kind], 1)));

        std::string error;
        if (!m_run.Load(Options(plan.game), error))
        {
            m_out << "exits " << plan.game << " error " << error << "\n";
            m_allOver = false;
            return;
        }
        std::int64_t seen = 0;
        ExitLineSink sink([&seen, kind](const std::string& line) {
            if (kExitMomentEvents[kind] != nullptr && ExitLineEvent(line).rfind(kExitMomentEvents[kind], 0) == 0)
                ++seen;
        });
        std::ostream transcript(&sink);
        std::string state = "LOADED";
        if (moment != ExitMoment::Loading)
        {
            m_run.Begin(transcript);
            const auto reached = [&]() { return moment == ExitMoment::Frame ? m_run.GetFrame() >= wanted : seen >= wanted; };
            while (!reached() && m_run.Step())
            {
            }
            state = CurrentStateName(*m_run.GetGame());
        }
        m_out << "exits " << plan.game << " " << kExitMomentNames[kind] << " " << wanted << " frame " << m_run.GetFrame()
              << " in " << state << "\n";
        m_run.Exit();
        Check(plan.game);
    }

    // The options' one game as it is (a sample game has no description to tell its kind); else one of the
    // other kind among the options' games (every registered game when none is given), picked with the seed.
    std::string Other(const std::string& game, std::mt19937& random) const
    {
        if (m_options.others.size() == 1)
            return m_options.others.front();
        const bool action = IsActionGame(game);
        std::vector<std::string> others;
        for (const std::string& name : m_options.others.empty() ? MiniGameRun::GetGameNames(false) : m_options.others)
            if (IsActionGame(name) != action)
                others.push_back(name);
        return others.empty() ? std::string() : others[random() % others.size()];
    }

    // The shared stage goes as well (the next game loads it again), so that the process holds what it held
    // before the first game; the heap is held to its level once every game of the run has been played.
    // The heaps give back their free blocks first, as the program's state stack does when a state goes:
    // the small-block pools keep the chunks of their busiest moment until then (some 55 MB after the
    // candle game), which nothing uses.
    void Check(const std::string& game)
    {
        Stage::DestroyGlobal();
        Memory::FlushHeaps();
        const GameLeftovers now = GameLeftovers::Take();
        std::vector<std::string> lines = now.Compare(m_before);
        if (m_heapMeasured)
            for (const std::string& heap : CompareWithLevel(now))
                lines.push_back(heap);
        Report(game, lines);
        // A long run shows its progress.
        m_out.flush();
    }

    // The heap against its level for the state graphs the shared models hold now: the level is taken the
    // first time these graphs are met once the caches have filled (nothing to compare then), up to
    // kExitHeapLevels sets.
    std::vector<std::string> CompareWithLevel(const GameLeftovers& now)
    {
        const std::size_t graphs = std::hash<std::string>()(now.StateGraphs());
        for (const HeapLevel& level : m_heapLevels)
            if (level.graphs == graphs)
                return now.CompareHeaps(level.heaps, kExitHeapSlack);
        if (m_heapLevels.size() == kExitHeapLevels)
            return {"heap levels for more than " + std::to_string(kExitHeapLevels) + " sets of state graphs"};
        HeapLevel level{graphs, {}};
        level.heaps.heaps = now.heaps;
        m_heapLevels.push_back(std::move(level));
        return {};
    }

    void Report(const std::string& game, const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines)
        {
            m_out << "exits " << game << " left " << line << "\n";
            ++m_leftovers;
        }
    }

    MiniGameRun m_run;
    const MiniGameExitsOptions& m_options;
    std::ostream& m_out;
    GameLeftovers m_before;
    struct HeapLevel
    {
        // The hash of GameLeftovers::StateGraphs.
        std::size_t graphs;
        // The snapshot's heaps only.
        GameLeftovers heaps;
    };
    std::vector<HeapLevel> m_heapLevels;
    bool m_heapMeasured = false;
    // Each game's summary line and the state it ended in, the first time it was played.
    std::map<std::string, std::string> m_summaries;
    std::map<std::string, GameLeftovers> m_ends;
    std::int64_t m_leftovers = 0;
    bool m_allOver = true;
};
} // namespace

bool RunMiniGameExits(const std::string& dataFolder, const MiniGameExitsOptions& exits, std::ostream& out)
{
    ExitsRunner runner(dataFolder, exits, out);
    return runner.Run();
}
