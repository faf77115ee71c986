#pragma once

#include "modelfile/runtime/RuntimeLog.h"

#include <cstdint>

namespace modelfile
{
// The source name and origin under which the data type operations report to the runtime's log.
inline constexpr const char* DataTypesSourceFile = "gr2_data_types";

inline void LogDataTypesParameterCheck(std::int32_t line)
{
    LogParameterCheckFailed(LogOrigin::DataTypes, DataTypesSourceFile, line);
}
} // namespace modelfile
