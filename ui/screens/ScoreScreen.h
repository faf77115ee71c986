#pragma once

#include "ui/base/UiBase.h"

#include <cstdint>
#include <vector>

class Text;

// The running result of a show between its minigames, "[CP]/Gui/menu/Score.swf": the two sides' names,
// the number of games played and, per game slot of the show, which side won it. The minigame manager
// owns one. It reads the movie file once (PreloadMovie) and creates a fresh movie from the kept bytes on
// every Show, so showing the score needs no file access; Close unloads that movie. The player continues
// with the button the movie reports as "TriggerNextGame" (IsNextGameRequested).
//
//   ScoreScreen score;
//   score.PreloadMovie();
//   score.Show(Text("Anna"), Text("Bernd"), results, 3);
//   ... score.IsNextGameRequested(): score.ClearNextGameRequest(); score.Close();
//
// Without a valid movie Show only clears the request; a movie that registered no hotspot is shown
// without placing the cursor (and Close then pops no cursor type). Used from the main thread;
// PreloadMovie may run on a loading thread before the first Show.
class ScoreScreen : public UiBase
{
public:
    static constexpr const char* MOVIE_PATH = "[CP]/Gui/menu/Score.swf";
    static constexpr std::int32_t DRAW_ORDER = 100;
    // The kept bytes' alignment; their buffer is the file's size rounded up to a multiple of it.
    static constexpr std::uint32_t BUFFER_ALIGNMENT = 32;

    ScoreScreen() = default;
    // Frees the kept bytes, then unloads the movie.
    ~ScoreScreen() override;

    // Reads the whole movie file into the kept bytes (replacing earlier ones). False, with a log line and
    // nothing kept, when it cannot be read whole.
    bool PreloadMovie();
    std::uint32_t GetMovieSize() const { return m_movieSize; }
    const char* GetMovieBytes() const { return m_movieBytes; }

    // A movie from the kept bytes, drawn at DRAW_ORDER with the names, the games played and one
    // "gamesWon" element per entry of winners; Flash input on, the cursor (default type) on hotspot 0,
    // the screen navigated and visible, the request cleared.
    void Show(const Text& firstName, const Text& secondName, const std::vector<std::int32_t>& winners,
              std::int32_t gamesPlayed);
    // Unloads the movie and pops the cursor type Show pushed.
    void Close();

    bool IsNextGameRequested() const { return m_nextGameRequested; }
    void ClearNextGameRequest() { m_nextGameRequested = false; }

    // The common commands first; then "TriggerNextGame" and "TriggerNextScreen". Other messages are
    // ignored silently.
    void OnFlashCallback(const String& message) override;

private:
    // Show without clearing the request; a request the movie made while it was set up is dropped after.
    void ShowMovie(const Text& firstName, const Text& secondName, const std::vector<std::int32_t>& winners,
                   std::int32_t gamesPlayed);
    void PlaceCursorOnFirstHotspot();
    void FreeMovieBytes();

    char* m_movieBytes = nullptr;
    std::uint32_t m_movieSize = 0;
    bool m_nextGameRequested = false;
    bool m_cursorPushed = false;
};
