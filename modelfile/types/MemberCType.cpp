#include "modelfile/types/MemberCType.h"

#include "modelfile/types/DataTypeMember.h"

#include <cstring>

namespace modelfile
{
namespace
{
const char* CTypeText(const DataTypeMember& member)
{
    if (member.Type() == InlineMember)
        return member.Name();
    if (member.Type() == ReferenceMember)
        return "struct *";
    return MemberKindCTypeName(member.Type());
}
} // namespace

void AppendMemberCType(const DataTypeMember& member, char*& cursor, std::int32_t& remaining)
{
    // A full buffer has no room even for the terminator: the copy below would run past its end.
    if (remaining <= 0)
        return;
    // A kind outside the table, or an inline member without a name, has no text; strlen would read null.
    const char* text = CTypeText(member);
    if (text == nullptr)
        text = "";
    const std::size_t space = static_cast<std::size_t>(remaining - 1);
    const std::size_t length = std::strlen(text);
    const std::size_t written = length < space ? length : space;
    std::memcpy(cursor, text, written);
    cursor[written] = '\0';
    cursor += written;
    remaining -= static_cast<std::int32_t>(written);
}
} // namespace modelfile
