#include "stategraph/nodes/PartNames.h"

#include "stategraph/runtime/StateGraphMemory.h"

namespace stategraph
{
const char* ReplacedText(const char* old, const char* text)
{
    Free(__FILE__, __LINE__, const_cast<char*>(old));
    return DuplicateText(__FILE__, __LINE__, text);
}
} // namespace stategraph
