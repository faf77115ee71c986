/*
 * Compares a name with a counted stretch of text, stopping at the name's terminator so that it is
 * not read past its end.
 */
#include "stategraph/nodes/ChildPath.h"

#include "foundation/text/CharacterClass.h"

namespace stategraph
{
bool NamePrefixEqualsNoCase(const char* name, const char* text, std::size_t length)
{
    if (name == nullptr)
        return false;
    for (std::size_t i = 0; i < length; ++i)
    {
        if (name[i] == '\0' || ToLowerChar(name[i]) != ToLowerChar(text[i]))
            return false;
    }
    return true;
}
} // namespace stategraph
