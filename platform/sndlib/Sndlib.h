#pragma once

#include <cstdint>

// The sound library the engine plays through: a digital driver, sample handles that play a file held
// in memory, stream handles that read a file through the engine's file callbacks, master and per-handle
// reverb, and memory callbacks into the engine's allocator.
//
// This is a stand-in that produces no sound. It runs on virtual time: a playing handle's position
// advances with the platform clock (platform/windows/Clock.h) times its playback rate, stands still
// while the handle is halted, wraps at the end while loops remain (loop count 0 loops endlessly) and
// finishes after the last one. Lengths come from the RIFF/WAVE header of the file's bytes (WaveHeader.h);
// any other data has length 0. What would have played is recorded (SndlibStandIn.h).
//
//   SNDLIB_startup();
//   HDIGDRIVER driver = SNDLIB_open_digital_driver(48000, 16, 2, 0);
//   HSAMPLE sample = SNDLIB_allocate_sample_handle(driver);
//   SNDLIB_set_sample_file(sample, image, 0, imageSize, "boom.wav");
//   SNDLIB_start_sample(sample);

struct SndlibDriver;
struct SndlibSample;
struct SndlibStream;
using HDIGDRIVER = SndlibDriver*;
using HSAMPLE = SndlibSample*;
using HSTREAM = SndlibStream*;

// Handle status as SNDLIB_sample_status and SNDLIB_stream_status report it.
constexpr std::int32_t SNDLIB_STATUS_FREE = 1;    // no file bound (or nothing to play)
constexpr std::int32_t SNDLIB_STATUS_DONE = 2;    // finished, ended, or ready and never started
constexpr std::int32_t SNDLIB_STATUS_PLAYING = 4;
constexpr std::int32_t SNDLIB_STATUS_STOPPED = 8; // halted; resuming continues at the same position

// Origins of the seek callback.
constexpr std::int32_t SNDLIB_SEEK_BEGIN = 0;
constexpr std::int32_t SNDLIB_SEEK_CURRENT = 1;
constexpr std::int32_t SNDLIB_SEEK_END = 2;

// Memory callbacks: the library's own buffers come from these, also on the library's own threads.
using SndlibAllocateCallback = void* (*)(std::uint32_t bytes);
using SndlibFreeCallback = void (*)(void* pointer);

// File callbacks: every stream file is opened, read, sought and closed through these. Open answers 1
// and stores its handle, or 0; seek answers the new position; read answers the bytes delivered.
using SndlibOpenCallback = std::int32_t (*)(const char* name, void** file);
using SndlibCloseCallback = void (*)(void* file);
using SndlibSeekCallback = std::int32_t (*)(void* file, std::int32_t offset, std::int32_t origin);
using SndlibReadCallback = std::uint32_t (*)(void* file, void* destination, std::uint32_t bytes);

// Library.
void SNDLIB_mem_use_malloc(SndlibAllocateCallback allocate);
void SNDLIB_mem_use_free(SndlibFreeCallback release);
void SNDLIB_set_file_callbacks(SndlibOpenCallback open, SndlibCloseCallback close, SndlibSeekCallback seek,
                               SndlibReadCallback read);
void SNDLIB_set_preference(std::int32_t number, std::int32_t value);
void SNDLIB_startup();
// Closes the driver; safe to call more than once.
void SNDLIB_shutdown();
// Null when the driver cannot be opened (see SNDLIB_last_error).
HDIGDRIVER SNDLIB_open_digital_driver(std::int32_t rate, std::int32_t bits, std::int32_t channelSpecification,
                                      std::int32_t flags);
// The text of the last failure; "" when nothing failed.
const char* SNDLIB_last_error();
// Non-zero when the event system started.
std::int32_t SndlibStartupEventSystem(HDIGDRIVER driver, std::int32_t command, std::int32_t memory,
                                      std::int32_t flags);
void SndlibShutdownEventSystem();

// Driver.
void SNDLIB_set_digital_master_volume_level(HDIGDRIVER driver, float volume);
void SNDLIB_set_digital_master_reverb(HDIGDRIVER driver, float decayTime, float preDelay, float damping);
void SNDLIB_set_digital_master_reverb_levels(HDIGDRIVER driver, float dryLevel, float wetLevel);

// Samples. Every call on a null handle does nothing (and reports 0).
HSAMPLE SNDLIB_allocate_sample_handle(HDIGDRIVER driver);
void SNDLIB_release_sample_handle(HSAMPLE sample);
// Binds a whole file held in memory. The stand-in also takes the image's byte count, so that it never
// reads beyond it, and the file's name for its play log. A null image gives a silent handle that
// reports done. 0 (with the last error set) when the image is a damaged WAVE file (which then binds
// as one of no length), else 1.
std::int32_t SNDLIB_set_sample_file(HSAMPLE sample, const void* image, std::int32_t flags, std::uint32_t imageBytes,
                                    const char* name);
// What SNDLIB_set_sample_file would find wrong with a file held in memory, asked without a sample (a
// game reads its sounds long before it plays them): null when it would take the file, a file of a format
// the library does not read included; else the rule of the WAVE format the file breaks. Any thread may
// ask; the last error stays as it is.
const char* SNDLIB_sample_file_damage(const void* image, std::uint32_t imageBytes, const char* name);
void SNDLIB_start_sample(HSAMPLE sample);
void SNDLIB_end_sample(HSAMPLE sample);
void SNDLIB_stop_sample(HSAMPLE sample);
void SNDLIB_resume_sample(HSAMPLE sample);
void SNDLIB_set_sample_volume_pan(HSAMPLE sample, float volume, float pan);
void SNDLIB_set_sample_loop_count(HSAMPLE sample, std::int32_t count);
std::int32_t SNDLIB_sample_status(HSAMPLE sample);
// Whole milliseconds: the total length into the second argument, the current position into the third;
// either may be null.
void SNDLIB_sample_ms_position(HSAMPLE sample, std::int32_t* totalMilliseconds, std::int32_t* currentMilliseconds);
void SNDLIB_set_sample_ms_position(HSAMPLE sample, std::int32_t milliseconds);
void SNDLIB_set_sample_playback_rate_factor(HSAMPLE sample, float factor);
void SNDLIB_set_sample_reverb_levels(HSAMPLE sample, float dryLevel, float wetLevel);

// Streams. Opening calls the open callback with the name and reads the header through the read
// callback; playing reads ahead of the position. Null (with the last error set) when the file does not
// open or is a damaged WAVE file. Every call on a null handle does nothing (and reports 0).
HSTREAM SNDLIB_open_stream(HDIGDRIVER driver, const char* name, std::int32_t flags);
void SNDLIB_close_stream(HSTREAM stream);
void SNDLIB_start_stream(HSTREAM stream);
// 1 halts the stream, 0 continues it.
void SNDLIB_pause_stream(HSTREAM stream, std::int32_t onOff);
// The sample handle of the stream, for volume, pan, playback rate and reverb levels.
HSAMPLE SNDLIB_stream_sample_handle(HSTREAM stream);
void SNDLIB_set_stream_loop_count(HSTREAM stream, std::int32_t count);
void SNDLIB_stream_ms_position(HSTREAM stream, std::int32_t* totalMilliseconds, std::int32_t* currentMilliseconds);
std::int32_t SNDLIB_stream_status(HSTREAM stream);
void SNDLIB_set_stream_ms_position(HSTREAM stream, std::int32_t milliseconds);
