/*
 * Converts vertex records between the runtime's member lists and the engine's VertexElementList,
 * and measures sizes and offsets within a record. Each member name is cut at its suffix: the front
 * part selects usage and usage index in one table, the tail gives a number, and the member type
 * selects component type and byte size in a second table. Both tables are shared state that must
 * be filled first, because a lookup that finds nothing yields zeros instead of an error.
 */
#include "models/gr2/Gr2VertexLayout.h"

#include "foundation/diagnostics/Log.h"
#include "foundation/text/String.h"
#include "modelfile/types/DataTypeMember.h"
#include "render/device/VertexElementList.h"
#include "models/modelfile/Gr2LookupTables.h"

#include <charconv>
#include <string_view>
#include <utility>

namespace
{
constexpr std::string_view NumberSuffix = "~f";
// Usage and usage index of member names missing from the component table.
constexpr std::pair<std::int32_t, std::int32_t> UnknownComponent = {0, 0};
// Component type and size of member types missing from the member-type table.
constexpr std::pair<std::int32_t, std::int32_t> UnknownMemberType = {0, 0};

std::string_view NameOf(const modelfile::DataTypeMember& member)
{
    // A string_view must not be built from a null pointer, so a nameless member reads as empty
    // text.
    const char* name = member.Name();
    return name != nullptr ? std::string_view(name) : std::string_view();
}

std::string_view NameProper(std::string_view name)
{
    // Without a suffix, find returns npos and substr keeps the whole name;
    // "TextureCoordinates0~f3" gives "TextureCoordinates0".
    return name.substr(0, name.find(NumberSuffix));
}

std::pair<std::int32_t, std::int32_t> MemberType(std::int32_t type)
{
    const auto found = Gr2MemberTypeMap.find(type);
    return found != Gr2MemberTypeMap.end() ? found->second : UnknownMemberType;
}

std::pair<std::int32_t, std::int32_t> Component(std::string_view nameProper)
{
    const auto found = Gr2VertexComponentMap.find(String(std::string(nameProper)));
    return found != Gr2VertexComponentMap.end() ? found->second : UnknownComponent;
}

std::int32_t NameNumber(std::string_view name)
{
    const std::size_t suffix = name.find(NumberSuffix);
    if (suffix == std::string_view::npos)
        return 0;
    const std::string_view digits = name.substr(suffix + NumberSuffix.size());
    std::int32_t number = 0;
    // Parsing stops at the first character that is no digit, so "~f12x" gives 12; no digits, or a
    // value too large for 32 bits, is an error and gives 0.
    if (std::from_chars(digits.data(), digits.data() + digits.size(), number).ec != std::errc())
        return 0;
    return number;
}

std::int32_t MemberBytes(const modelfile::DataTypeMember& member)
{
    // A component size of 4 and an array width of 3 make 12 bytes; an unknown member type adds
    // nothing.
    return MemberType(member.Type()).second * member.ArrayWidth();
}
} // namespace

namespace Gr2Conversion
{
// The walkers below take a mesh record's vertex type, which a damaged file may leave out: no type reads
// as a type of no members (an empty layout), rather than a read through null.
void ToVertexElements(VertexElementList& out, const modelfile::DataTypeMember* vertexType)
{
    for (const modelfile::DataTypeMember* member = vertexType; member != nullptr && !member->IsEnd();
         member = member->Next())
    {
        const std::string_view name = NameOf(*member);
        const auto [usage, usageIndex] = Component(NameProper(name));
        out.Add(VertexElement(usage, MemberType(member->Type()).first, member->ArrayWidth(), usageIndex,
                              NameNumber(name)));
    }
}

std::unique_ptr<modelfile::DataTypeMember[]> ToGr2VertexType(const VertexElementList& elements)
{
    const std::vector<VertexElement>& list = elements.GetElements();
    // The extra element is left default-constructed and serves as the end member, so even an empty
    // list gives a record the walkers can stop in.
    auto type = std::make_unique<modelfile::DataTypeMember[]>(list.size() + 1);
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        std::int32_t memberType = modelfile::EmptyReferenceMember;
        // The table runs from member type to component, so the way back is a search; when several
        // member types share a component type, the break keeps the first.
        for (const auto& [number, component] : Gr2MemberTypeMap)
        {
            if (component.first == list[i].type)
            {
                memberType = number;
                break;
            }
        }
        const char* name = ComponentName(list[i].usage, list[i].usageIndex);
        type[i] = modelfile::DataTypeMember(memberType, name != nullptr ? name : "", nullptr, list[i].count);
    }
    return type;
}

std::int32_t GetVertexSize(const modelfile::DataTypeMember* vertexType)
{
    std::int32_t size = 0;
    for (const modelfile::DataTypeMember* member = vertexType; member != nullptr && !member->IsEnd();
         member = member->Next())
        size += MemberBytes(*member);
    return size;
}

std::int32_t GetMemberOffset(const modelfile::DataTypeMember* vertexType, const char* name)
{
    std::int32_t offset = 0;
    for (const modelfile::DataTypeMember* member = vertexType; member != nullptr && !member->IsEnd();
         member = member->Next())
    {
        // The offset is returned before this member's own bytes are added: after members of 12 and
        // 12 bytes the third lies at 24. Pass the name without its suffix, as the member's is cut
        // off before comparing.
        if (NameProper(NameOf(*member)) == name)
            return offset;
        offset += MemberBytes(*member);
    }
    return 0;
}

const modelfile::DataTypeMember* FindMember(const modelfile::DataTypeMember* vertexType, const char* name)
{
    for (const modelfile::DataTypeMember* member = vertexType; member != nullptr && !member->IsEnd();
         member = member->Next())
        if (NameProper(NameOf(*member)) == name)
            return member;
    return nullptr;
}

const char* ComponentName(std::int32_t usage, std::int32_t usageIndex)
{
    // Binding by reference matters, since the returned text belongs to the table's key and is good
    // only while that entry exists.
    for (const auto& [name, component] : Gr2VertexComponentMap)
        if (component.first == usage && component.second == usageIndex)
            return name.GetCString();
    return nullptr;
}

bool GetNameProper(String& out, const char* name)
{
    const std::string_view text(name);
    const std::size_t suffix = text.find(NumberSuffix);
    if (suffix == std::string_view::npos)
        return false;
    // The length is passed because the text runs on past the name proper.
    out.Assign(name, static_cast<std::uint32_t>(suffix));
    return true;
}

std::int32_t GetNameNumber(const char* name)
{
    return NameNumber(name);
}

void DumpVertexType(const modelfile::DataTypeMember* vertexType)
{
    Log("Gr2 data type definition:");
    Log("%s", LOG_INDENT_MORE);
    for (const modelfile::DataTypeMember* member = vertexType; member != nullptr && !member->IsEnd();
         member = member->Next())
        Log("%s -> %d (size=%d)\n", std::string(NameOf(*member)).c_str(), member->Type(), member->ArrayWidth());
    // Undoes the indent set before the loop, so later log lines return to their old depth.
    Log("%s", LOG_INDENT_LESS);
}
} // namespace Gr2Conversion
