// Reads arbitrary bytes as the name of a bone of an audience's locator model. Whatever the name, the
// parser stays inside it, and a seat always has one of the three sections.
#include "world/stage/AudienceSeatName.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string name(reinterpret_cast<const char*>(data), size);
    const AudienceSeatName::Parsed parsed = AudienceSeatName::Parse(name.c_str());
    if (parsed.kind == AudienceSeatName::Kind::Seat && (parsed.section < 0 || parsed.section >= AudienceSeatName::SECTION_COUNT))
        __builtin_trap();
    if (parsed.sectionBegin != nullptr &&
        (parsed.sectionBegin < name.c_str() || parsed.sectionBegin + parsed.sectionLength > name.c_str() + name.size()))
        __builtin_trap();
    return 0;
}
