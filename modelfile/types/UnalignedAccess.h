#pragma once

#include <cstring>

// Loads and stores of values at any address. File records are packed, so with 64-bit pointers most
// pointer fields and many counts sit at addresses a plain typed access may not use.
//
//   const auto count = LoadUnaligned<std::int32_t>(member);
//   StoreUnaligned(member + 4, converted);

namespace modelfile
{
// Called directly, not through Gr2Api: these read and write the project's own record layout and are not
// operations of the runtime.
template <typename Value>
Value LoadUnaligned(const void* at)
{
    Value value;
    std::memcpy(&value, at, sizeof(value));
    return value;
}

template <typename Value>
void StoreUnaligned(void* at, Value value)
{
    std::memcpy(at, &value, sizeof(value));
}
} // namespace modelfile
