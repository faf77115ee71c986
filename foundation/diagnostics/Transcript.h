#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// The transcript of a run: what a player would have seen on the screen and heard from the speaker, one
// line per event, "FRAME EVENT", in the order the events happen. This port runs headless, with no screen
// and no speaker; the player's side is played by the input script (InputScript.h), which waits for these
// events (its EVENT lines) before it presses the next key, as a player waits for what the screen shows.
// The transcript stands in for the screen and the speaker: recording an event changes nothing in the
// game, and nothing is kept unless the run opened a transcript (a TranscriptWriter, told the frame as
// each frame starts). FRAME is the number of the frame the event happened in (from 1; 0 before
// the first frame). EVENT is a short text of words separated by single spaces, what happened first and
// its parameters after it, for example
//
//   "0 state push StartupState"
//   "312 menu screen 4"
//   "9120 save ZMK3.SAV 2048 bytes crc32 1a2b3c4d"
//
// Events hold no wall-clock time and no address, so two runs of one input script give the same
// transcript. The game records its events with Transcript::Record where they happen.
namespace Transcript
{
// True while a TranscriptWriter is open: callers may skip building an event's text otherwise.
bool IsOpen();
// Formats the event (printf-style) and adds it to the open transcript, if any.
void Record(const char* format, ...) __attribute__((format(printf, 1, 2)));
} // namespace Transcript

class TranscriptWriter
{
public:
    // Told every event after it is written, on the thread that recorded it.
    using Listener = std::function<void(std::int64_t frame, std::string_view event)>;
    // Whether the lines are kept in memory (GetLines) as well: a long run that only listens does without.
    enum class Lines
    {
        Kept,
        NotKept,
    };

    // Opens the transcript: the events go to the file at the path (created or emptied; an empty path
    // writes no file) and to the listeners. At most one writer is open at a time; a second one records
    // nothing (IsOpen false).
    explicit TranscriptWriter(const std::string& path, Lines lines = Lines::Kept);
    // Closes the file and the transcript.
    ~TranscriptWriter();
    TranscriptWriter(const TranscriptWriter&) = delete;
    TranscriptWriter& operator=(const TranscriptWriter&) = delete;

    // False when the file could not be created, or another writer is open.
    bool IsOpen() const { return m_open; }
    void SetFrame(std::int64_t frame);
    std::int64_t GetFrame() const;
    void AddListener(Listener listener);
    // Adds one event (a line end in it is written as a space).
    void Write(std::string_view event);
    // The lines written so far, each "FRAME EVENT" without a line end (none when they are not kept).
    std::vector<std::string> GetLines() const;

private:
    mutable std::mutex m_lock;
    bool m_open = false;
    const Lines m_keptLines;
    std::FILE* m_file = nullptr;
    std::int64_t m_frame = 0;
    std::vector<std::string> m_lines;
    std::vector<Listener> m_listeners;
};
