/*
 * Formats messages for one process-wide callback and turns origin codes into names. The callback
 * record is copied in and out under a mutex, while formatting and the call itself run with the
 * lock released.
 */
#include "modelfile/runtime/RuntimeLog.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace modelfile
{
namespace
{
std::mutex g_callbackLock;
RuntimeLogCallback g_callback;

struct OriginName
{
    std::int32_t origin;
    const char* name;
};

constexpr OriginName OriginNames[] = {
    {LogOrigin::Unknown, "Unknown"},       {LogOrigin::FileReading, "FileReading"},
    {LogOrigin::Version, "Version"},       {LogOrigin::PoseCache, "PoseCache"},
    {LogOrigin::Compression, "Compression"},
    {LogOrigin::PointerHash, "PointerHash"}, {LogOrigin::DataTypes, "DataTypes"},
    {LogOrigin::Skeleton, "Skeleton"},
    {LogOrigin::Animation, "Animation"},   {LogOrigin::MeshBinding, "MeshBinding"},
    {LogOrigin::Deformer, "Deformer"},     {LogOrigin::Model, "Model"},
    {LogOrigin::TrackMask, "TrackMask"},   {LogOrigin::LocalPose, "LocalPose"},
    {LogOrigin::WorldPose, "WorldPose"},   {LogOrigin::Control, "Control"},
    {LogOrigin::Curve, "Curve"},           {LogOrigin::TrackGroup, "TrackGroup"},
    {LogOrigin::StateGraph, "StateGraph"},
    {LogOrigin::ControlledAnimation, "ControlledAnimation"},
    {LogOrigin::Mirror, "Mirror"},
    {LogOrigin::Retargeter, "Retargeter"},
    {LogOrigin::InverseKinematics, "InverseKinematics"},
};
} // namespace

RuntimeLogCallback GetLogCallback()
{
    std::lock_guard<std::mutex> guard(g_callbackLock);
    return g_callback;
}

void SetLogCallback(const RuntimeLogCallback& callback)
{
    std::lock_guard<std::mutex> guard(g_callbackLock);
    // A null function drops its userData too, so no stale pointer stays behind.
    g_callback = callback.function != nullptr ? callback : RuntimeLogCallback{};
}

std::int32_t Log(std::int32_t type, std::int32_t origin, const char* sourceFile, std::int32_t line,
                 const char* format, ...)
{
    // Working on a copy lets the callback log or install another callback without locking the
    // non-recursive mutex twice. A callback replaced meanwhile can still receive this message, so
    // its userData must outlive calls in progress.
    const RuntimeLogCallback callback = GetLogCallback();
    if (callback.function == nullptr)
        return 0;
    char message[MaximumLogMessageLength];
    va_list arguments;
    va_start(arguments, format);
    // A 2000-character text arrives as its first 1023 characters and the terminator.
    std::vsnprintf(message, sizeof(message), format, arguments);
    va_end(arguments);
    callback.function(type, origin, sourceFile, line, message, callback.userData);
    return 0;
}

void LogParameterCheckFailed(std::int32_t origin, const char* sourceFile, std::int32_t line)
{
    Log(RuntimeLogType::Error, origin, sourceFile, line, "%s", ParameterCheckFailedMessage);
}

const char* GetLogMessageOriginString(std::int32_t origin)
{
    // The codes have gaps (2 is followed by 10), so they are searched for, not used as an index.
    for (const OriginName& entry : OriginNames)
        if (entry.origin == origin)
            return entry.name;
    return "Unknown";
}
} // namespace modelfile
