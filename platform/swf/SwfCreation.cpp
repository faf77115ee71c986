/*
 * Carries a creating call's outcome to the caller: constructor, Run and Refuse all end in Report,
 * which also keeps the code for GetError.
 */
#include "platform/swf/SwfCreation.h"

#include <cstdio>

SwfCreation::SwfCreation(std::int32_t* error, char* message, std::uint32_t capacity)
    : m_error(error), m_message(message), m_capacity(capacity)
{
    Report(SWF_OK, "");
}

void SwfCreation::Refuse(std::int32_t error)
{
    Report(error, error == SWF_ERROR_NOT_INITIALISED ? "the library is not initialised" : "an argument is missing");
}

void SwfCreation::Report(std::int32_t error, const char* text)
{
    m_result = error;
    if (m_error != nullptr)
        *m_error = error;
    // The capacity counts the terminator, so 4 leaves room for three characters.
    if (m_message != nullptr && m_capacity > 0)
        std::snprintf(m_message, m_capacity, "%s", text);
}
