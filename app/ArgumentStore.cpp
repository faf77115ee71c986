/*
 * Copies the arguments into the object's own buffer, so the caller's strings need not outlive
 * construction.
 */
#include "app/ArgumentStore.h"

#include "foundation/diagnostics/Log.h"

#include <cstring>

ArgumentStore::ArgumentStore(int count, const char* const* arguments)
{
    std::size_t used = 0;
    for (int index = 0; index < count; ++index)
    {
        const std::size_t length = std::strlen(arguments[index]) + 1;
        if (static_cast<std::size_t>(m_count) == MAXIMUM_ARGUMENTS || used + length > BUFFER_SIZE)
        {
            Log("ArgumentStore: argument %d dropped, the store is full\n", index);
            // A dropped argument does not end the loop: with 16,380 bytes used, four characters
            // fail but three still fit.
            continue;
        }
        std::memcpy(m_buffer.data() + used, arguments[index], length);
        m_table[static_cast<std::size_t>(m_count)] = m_buffer.data() + used;
        used += length;
        ++m_count;
    }
}
