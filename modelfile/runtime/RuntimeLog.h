#pragma once

#include <cstdint>

// The model-file and animation runtime's log entry. Every message of subsystems 7 and 8 goes through
// modelfile::Log with a message type, an origin code, the source file name and the line, and reaches the one
// installed callback; with none installed (until the engine's start-up installs its own) messages are
// dropped. Safe to call from any thread.
//
//   modelfile::Log(RuntimeLogType::Error, LogOrigin::PointerHash, "gr2_pointer_hash", __LINE__,
//                  "Out of space in pointer hash table");

namespace modelfile
{
namespace RuntimeLogType
{
constexpr std::int32_t Ignored = 0;
constexpr std::int32_t Note = 1;
constexpr std::int32_t Warning = 2;
constexpr std::int32_t Error = 3;
} // namespace RuntimeLogType

// Origin codes: which part of the runtime a message comes from (names through GetLogMessageOriginString).
namespace LogOrigin
{
constexpr std::int32_t Unknown = 0;
constexpr std::int32_t Version = 1;
constexpr std::int32_t FileReading = 2;
constexpr std::int32_t Compression = 10;
constexpr std::int32_t PointerHash = 11;
constexpr std::int32_t DataTypes = 12;
constexpr std::int32_t Skeleton = 32;
constexpr std::int32_t Animation = 33;
constexpr std::int32_t MeshBinding = 41;
constexpr std::int32_t Deformer = 42;
constexpr std::int32_t Model = 43;
constexpr std::int32_t TrackMask = 47;
constexpr std::int32_t LocalPose = 48;
constexpr std::int32_t WorldPose = 49;
constexpr std::int32_t PoseCache = 50;
constexpr std::int32_t Control = 51;
constexpr std::int32_t ControlledAnimation = 52;
constexpr std::int32_t Mirror = 53;
constexpr std::int32_t Retargeter = 54;
constexpr std::int32_t InverseKinematics = 55;
constexpr std::int32_t Curve = 60;
constexpr std::int32_t TrackGroup = 61;
constexpr std::int32_t StateGraph = 70;
} // namespace LogOrigin

// The text every argument violation of the runtime reports.
inline constexpr const char* ParameterCheckFailedMessage = "Parameter check failed. (Verbose logging disabled)";

// Receives one formatted message; userData is what was installed with the function.
using RuntimeLogFunction = void (*)(std::int32_t type, std::int32_t origin, const char* sourceFile, std::int32_t line,
                                    const char* message, void* userData);

struct RuntimeLogCallback
{
    RuntimeLogFunction function = nullptr;
    void* userData = nullptr;
};

RuntimeLogCallback GetLogCallback();
// Installs the callback (a null function removes it).
void SetLogCallback(const RuntimeLogCallback& callback);

// Formats the printf-style text (cut to MaximumLogMessageLength - 1 characters) and passes it to the
// installed callback. Always answers 0. The text is formatted on the stack because the runtime logs
// where it must not take memory: right after its allocation pair has failed ("unable to alloc") and
// while reading a file into blocks the caller provides. A longer message is cut rather than lost.
constexpr std::int32_t MaximumLogMessageLength = 1024;
std::int32_t Log(std::int32_t type, std::int32_t origin, const char* sourceFile, std::int32_t line, const char* format,
          ...) __attribute__((format(printf, 5, 6)));

// Reports ParameterCheckFailedMessage as an error.
void LogParameterCheckFailed(std::int32_t origin, const char* sourceFile, std::int32_t line);

// The name of an origin code ("Skeleton", "PointerHash", ...); "Unknown" for a code without one.
const char* GetLogMessageOriginString(std::int32_t origin);
} // namespace modelfile
