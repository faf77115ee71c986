#include "foundation/text/Variant.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <ostream>

namespace
{
// The name of the type as it is written in source ("void", "unsigned int", "String"); the compiler's
// encoded name only when it cannot be decoded.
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
    if (variant.GetType() != nullptr)
        WriteReadableName(stream, *variant.GetType());
    return stream << ")";
}
