#pragma once

#include "platform/swf/SwfMemory.h"
#include "platform/swf/SwfTypes.h"

#include <cstdint>
#include <new>

// How the creating calls (players, libraries) report: the error code into the caller's variable, the
// text into the caller's message buffer (cut to its capacity, always terminated, empty on success).
// Run is the boundary where running out of memory becomes SWF_ERROR_OUT_OF_MEMORY.
class SwfCreation
{
public:
    SwfCreation(std::int32_t* error, char* message, std::uint32_t capacity);

    // step(SwfString& message) → result code.
    template <typename Step>
    void Run(Step step)
    {
        try
        {
            SwfString text;
            const std::int32_t result = step(text);
            Report(result, result == SWF_OK ? "" : text.c_str());
        }
        catch (const std::bad_alloc&)
        {
            Report(SWF_ERROR_OUT_OF_MEMORY, "no memory for the movie");
        }
    }
    // Refuses before any work: the library is not initialised or an argument is missing.
    void Refuse(std::int32_t error);
    std::int32_t GetError() const { return m_result; }

private:
    void Report(std::int32_t error, const char* text);

    std::int32_t* m_error;
    char* m_message;
    std::uint32_t m_capacity;
    std::int32_t m_result = SWF_OK;
};
