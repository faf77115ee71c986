#pragma once

#include "foundation/core/AsyncCaller.h"
#include "foundation/text/String.h"
#include "ui/base/UiBase.h"

#include <atomic>
#include <cstdint>

// The outline of one country, from a movie of its own ("[CP]/Gui/hud/HudCountryBorders/<name>.swf").
// There is one movie per country, so the widget starts without a movie: StartLoading reads the chosen
// country's file on a worker thread into a 32-byte-aligned buffer, and once IsReady answers true the
// owner calls CreateMovie on its own thread, which creates the player over those bytes. The outline
// animation is then driven by root functions, which do nothing while no movie exists.
//
//   HudCountryBorders borders;
//   borders.SetCountryName("Germany");
//   borders.StartLoading();
//   ...                                  // later frames
//   if (borders.IsReady() && !borders.IsLoaded()) { borders.CreateMovie(); borders.StartAnimation(); }
//
// The owner neither calls StartLoading again nor expects a new file while a job still runs (a second
// call then starts none); the destructor waits for a running job.
class HudCountryBorders : public UiBase
{
public:
    static constexpr const char* MOVIE_PATH_FORMAT = "[CP]/Gui/hud/HudCountryBorders/%s.swf";
    static constexpr const char* LOADER_NAME = "HudCountryBorders Async Caller";
    // The buffer's alignment; its size is the file's rounded up to a multiple of it.
    static constexpr std::uint32_t BUFFER_ALIGNMENT = 32;

    HudCountryBorders();
    ~HudCountryBorders() override;

    // The current widget, or null.
    static HudCountryBorders* GetInstance();

    void SetCountryName(const String& name) { m_countryName = name; }
    const String& GetCountryName() const { return m_countryName; }
    // Clears the ready flag (even while a job still runs) and reads the country's movie file on the
    // loader's thread, unless a job of the loader still runs. The path is taken now, so the name may
    // change while the job runs. A file that cannot be read whole is logged and leaves the flag clear.
    void StartLoading();
    // True once the buffer holds the whole file of the last job.
    bool IsReady() const { return m_ready.load(std::memory_order_acquire); }
    // The file's size in bytes (0 before a job has read one); the buffer is rounded up from it.
    std::uint32_t GetMovieSize() const { return m_movieSize; }
    const char* GetMovieBytes() const { return m_movieBytes; }

    // Creates and shows the movie over the bytes read, then calls its "Init" and writes "countryName". Does
    // nothing, with a log line, before the bytes are ready; a movie that exists is replaced.
    void CreateMovie();
    void UnloadMovie();
    bool IsLoaded() const { return m_loaded; }
    void Pause();
    void Resume();

    void ResetAnimation() { CallWhileLoaded("ResetAnimation"); }
    void RevealCountry() { CallWhileLoaded("RevealCountry"); }
    void StartAnimation() { CallWhileLoaded("StartAnimation"); }
    void StopAnimation() { CallWhileLoaded("StopAnimation"); }
    void SetCountryIndex(std::uint32_t index);
    void SetDirection(bool direction);

private:
    String MoviePath() const;
    void CallWhileLoaded(const char* function);
    // The loading job (on the loader's thread).
    void Load(void*);
    void FreeMovieBytes();

    String m_countryName;
    // The file the running (or last) job reads; set before the job starts.
    String m_loadingPath;
    AsyncCaller m_loader;
    char* m_movieBytes = nullptr;
    std::uint32_t m_movieSize = 0;
    // Published after the buffer is written, read before it is (the hand-over to the owner's thread).
    std::atomic<bool> m_ready = false;
    bool m_loaded = false;
};
