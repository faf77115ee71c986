// Feeds arbitrary bytes to the input-script reader: refused with a line number or read, and what it
// reads is written and read back the same.
#include "fuzz/FuzzCheck.h"
#include "platform/input/InputScript.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kFuzzInputLimit)
        return 0;
    InputScript script;
    InputScriptError error;
    if (!ReadInputScript(std::string_view(reinterpret_cast<const char*>(data), size), script, error))
    {
        FuzzCheck(error.line >= 1 && !error.message.empty());
        return 0;
    }
    const std::string written = FormatInputScript(script);
    InputScript again;
    FuzzCheck(ReadInputScript(written, again, error));
    FuzzCheck(FormatInputScript(again) == written);
    return 0;
}
