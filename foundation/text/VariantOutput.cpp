#include "foundation/text/Variant.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <ostream>

namespace
{
// The name of the type as it is written in source ("void", "unsigned int", "String"); the compiler's
// encoded name only when it cannot be decoded. g++'s run-time type information gives only the encoded
// name ("v", "6String"), where the debug and dump output that streams a Variant is read by a person.
void WriteReadableName(std::ostream& stream, const std::type_info& type)
{
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    stream << (status == 0 && readable != nullptr ? readable.get() : type.name());
}
} // namespace

std::ostream& operator<<(std::ostream& stream, const Variant& variant)
{
    stream << "Variant (";
    // A cleared Variant has no type information at all: its name stays empty instead of being read
    // through a null pointer.
    if (variant.GetType() != nullptr)
        WriteReadableName(stream, *variant.GetType());
    return stream << ")";
}
