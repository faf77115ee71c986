#pragma once

#include "platform/sndlib/Sndlib.h"

#include <cstdint>
#include <optional>
#include <string>

// One sound as the stand-in plays it on virtual time: the values the engine sets (volume, pan, loop
// count, playback rate, reverb levels), its status and its position. Times are milliseconds of the
// platform clock; the caller passes the current time to every change so that the position is brought
// up to date first.
//
//   voice.Start(now);
//   std::optional<double> finished = voice.Advance(now + 250.0);
class SndlibVoice
{
public:
    SndlibVoice(std::uint32_t id, bool isStream) : m_id(id), m_isStream(isStream) {}

    std::uint32_t GetId() const { return m_id; }
    bool IsStream() const { return m_isStream; }

    // A new file: stopped at position 0 with the given length; status DONE, or FREE without a file.
    void Bind(const std::string& file, std::uint32_t lengthMs, bool hasFile);
    const std::string& GetFile() const { return m_file; }

    void Start(double nowMs);
    // Halts a playing voice; continues a halted one.
    void Stop(double nowMs);
    void Resume(double nowMs);
    // Ends a playing or halted voice (status DONE).
    void End(double nowMs);
    void SetPosition(double nowMs, std::uint32_t positionMs);

    // Moves a playing voice on to nowMs: wraps at the end while loops remain, else finishes. Returns the
    // time at which it finished when that happened in this step. A sample without length finishes at
    // once; a stream without length (unknown) plays on at position 0.
    std::optional<double> Advance(double nowMs);

    std::int32_t GetStatus() const { return m_status; }
    std::uint32_t GetPositionMs() const { return static_cast<std::uint32_t>(m_positionMs); }
    std::uint32_t GetLengthMs() const { return m_lengthMs; }
    // Completed passes through the file since the start.
    std::int32_t GetLoopsPlayed() const { return m_loopsPlayed; }

    float volume = 1.0f;
    float pan = 0.5f;
    std::int32_t loopCount = 1;
    float rate = 1.0f;
    float dryLevel = 1.0f;
    float wetLevel = 0.0f;

private:
    // Finishes at the given time; returns it.
    double Finish(double atMs);

    std::uint32_t m_id;
    bool m_isStream;
    std::string m_file;
    std::int32_t m_status = SNDLIB_STATUS_FREE;
    double m_positionMs = 0.0;
    double m_lastMs = 0.0;
    std::uint32_t m_lengthMs = 0;
    std::int32_t m_loopsPlayed = 0;
};
