#pragma once

#include <cstdint>
#include <memory>

class CsvTable;
class HudGeneric;
class String;

// The credits roll of the end-of-show screen: the table "[CP]/Credits/Credits_PC.csv" (headlines in row
// 0, bodies in row 1; entry k is cell k of both) handed four entries at a time to the movie
// "[CP]/Gui/menu/Credits_Pc.swf", which scrolls one page per page time and asks for the next page
// ("UpdateSecondTexts") each time it swaps. After the last filled page two pages of empty slots pass,
// then the roll has finished. Missing rows and cells read as empty texts, so a table without entries
// finishes after two empty pages. The roll is a job of its own beside the screen's stage, cast and
// voice-over, so it is its own class, which the screen drives; the page time is the screen's setting.
//
//   credits.LoadTable(path);   credits.LoadMovie();   credits.Show();   ...   finished = credits.UpdateCredits(dt, info->scrollTime);
class GameEndCredits
{
public:
    static constexpr const char* TABLE_PATH = "[CP]/Credits/Credits_PC.csv";
    static constexpr const char* MOVIE_PATH = "[CP]/Gui/menu/Credits_Pc.swf";
    static constexpr std::uint32_t PAGE_SLOTS = 4;
    // Layout width in pixels that one page scrolls.
    static constexpr float PAGE_WIDTH = 1280.0f;

    enum CreditsState : std::int32_t
    {
        CREDITS_REFILL = 0,
        CREDITS_RUNNING = 1,
        CREDITS_FINISHED = 2,
    };

    GameEndCredits();
    ~GameEndCredits();
    GameEndCredits(const GameEndCredits&) = delete;
    GameEndCredits& operator=(const GameEndCredits&) = delete;

    // Reads the table (without a movie the roll runs alone).
    void LoadTable(const String& path);
    // Loads the movie hidden with its callback bound, hands it the first page of the table and lets it
    // print.
    void LoadMovie();
    // Deletes the table and the movie.
    void Unload();
    void Show();
    // Advances the scroll by dt with pages of pageTime seconds; true once the roll has finished.
    bool UpdateCredits(float dt, float pageTime);
    // Hands the next four entries to the movie's second slots.
    void FillNextCreditsPage();
    void OnCreditsCallback(const String& name);

    std::uint32_t GetCursor() const { return m_cursor; }
    std::int32_t GetState() const { return m_state; }
    std::uint32_t GetEntryCount() const;
    HudGeneric* GetMovie() const { return m_movie.get(); }

private:
    std::unique_ptr<CsvTable> m_table;
    std::unique_ptr<HudGeneric> m_movie;
    std::uint32_t m_cursor = 0;
    std::int32_t m_state = CREDITS_RUNNING;
    float m_scrollTime = 0.0f;
};
