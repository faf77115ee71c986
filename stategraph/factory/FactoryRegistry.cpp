#include "stategraph/factory/FactoryRegistry.h"

#include "animation/runtime/AnimationRuntimeLock.h"
#include "modelfile/types/DataTypeMember.h"
#include "stategraph/runtime/StateGraphLog.h"
#include "stategraph/tokens/TokenTypes.h"

#include <cstring>
#include <mutex>
#include <optional>

namespace stategraph
{
namespace
{
constexpr const char RegistrySource[] = "stategraph_factory";

constexpr std::int32_t s_FactoryArraySize = 64;

// A name and what a lookup by that name finds.
template <typename Found>
struct name_pair
{
    const char* Name;
    Found Item;
};

// Filled by static initialisers: constant-initialised, so registrations may run in any order. No
// initialiser here computes 1/ln 2 for the render device's program ids: a bit width taken as a float
// logarithm times 1/ln 2 rounds large values and gives a bit too few (2^21 would get 21 bits, not 22), a
// plainly wrong width, so the widths are counted exactly in integers (PreprocessorVariable::SetHighestValue)
// and the constant has no user.
factory_entry* s_listHead = nullptr;
std::int32_t s_ValidFactoryEntries = 0;
bool s_registered = false;
// One array per lookup; index i of the three belongs to one kind.
name_pair<create_from_token_function> s_createFromToken[s_FactoryArraySize] = {}; // by UID member name
name_pair<create_new_function> s_createNew[s_FactoryArraySize] = {};               // by class name
name_pair<const DataTypeMember*> s_tokenTypes[s_FactoryArraySize] = {};            // by UID member name

bool SameName(const char* a, const char* b)
{
    return a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
}

// The kind's latest registration (the list starts with the latest).
const factory_entry* ChosenEntry(const char* uidMemberName)
{
    for (const factory_entry* entry = s_listHead; entry != nullptr; entry = entry->Next)
        if (SameName(entry->UIDMemberName, uidMemberName))
            return entry;
    return nullptr;
}

void Append(const factory_entry* entry)
{
    // There is no debugger to stop in on this platform, and the state-graph runtime installs no assertion
    // handler: the failed assertion is logged as an error and the kind is left out.
    if (s_ValidFactoryEntries >= s_FactoryArraySize)
    {
        Log(RegistrySource, __LINE__, LogError, "Assertion failed in RegisterFactories: %s\n",
            "s_ValidFactoryEntries < s_FactoryArraySize");
        return;
    }
    for (std::int32_t i = 0; i < s_ValidFactoryEntries; ++i)
        if (SameName(s_createFromToken[i].Name, entry->UIDMemberName))
            return;
    s_createFromToken[s_ValidFactoryEntries] = {entry->UIDMemberName, entry->CreateFromToken};
    s_createNew[s_ValidFactoryEntries] = {entry->ClassName, entry->CreateNew};
    s_tokenTypes[s_ValidFactoryEntries] = {entry->UIDMemberName, entry->TokenType};
    ++s_ValidFactoryEntries;
}

// Null when no pair has the name.
template <typename Found>
Found FindByName(const name_pair<Found> (&pairs)[s_FactoryArraySize], const char* name)
{
    std::lock_guard<std::recursive_mutex> guard(AnimationRuntimeLock());
    RegisterFactories();
    for (std::int32_t i = 0; i < s_ValidFactoryEntries; ++i)
        if (SameName(pairs[i].Name, name))
            return pairs[i].Item;
    return nullptr;
}
} // namespace

FactoryRegistration::FactoryRegistration(factory_entry& entry)
{
    entry.Next = s_listHead;
    s_listHead = &entry;
}

void RegisterFactories()
{
    std::lock_guard<std::recursive_mutex> guard(AnimationRuntimeLock());
    if (s_registered)
        return;
    s_registered = true;
    const kind_description* kinds = KindDescriptions();
    for (std::int32_t k = KindCount - 1; k >= 0; --k)
        if (const factory_entry* entry = ChosenEntry(kinds[k].UIDMemberName))
            Append(entry);
    for (const factory_entry* entry = s_listHead; entry != nullptr; entry = entry->Next)
        if (FindKindOfUIDMember(entry->UIDMemberName) == nullptr)
            Append(ChosenEntry(entry->UIDMemberName));
    s_listHead = nullptr;
}

std::int32_t ValidFactoryEntries()
{
    std::lock_guard<std::recursive_mutex> guard(AnimationRuntimeLock());
    RegisterFactories();
    return s_ValidFactoryEntries;
}

std::optional<factory_entry> FactoryAt(std::int32_t index)
{
    std::lock_guard<std::recursive_mutex> guard(AnimationRuntimeLock());
    RegisterFactories();
    if (index < 0 || index >= s_ValidFactoryEntries)
        return std::nullopt;
    return factory_entry{s_createNew[index].Name, s_createFromToken[index].Name, s_createFromToken[index].Item,
                         s_createNew[index].Item, s_tokenTypes[index].Item, nullptr};
}

create_from_token_function FindCreateFromToken(const char* uidMemberName)
{
    return FindByName(s_createFromToken, uidMemberName);
}

create_new_function FindCreateNew(const char* className)
{
    return FindByName(s_createNew, className);
}

const DataTypeMember* FindTokenType(const char* uidMemberName)
{
    return FindByName(s_tokenTypes, uidMemberName);
}

const DataTypeMember* FindTokenTypeOfMember(const DataTypeMember* member)
{
    return member != nullptr && !member->IsEnd() ? FindTokenType(member->Name()) : nullptr;
}

const DataTypeMember* TokenTypeForVariant(const DataTypeMember* variantType, const void*)
{
    if (variantType == nullptr || variantType->IsEnd() || variantType->Name() == nullptr ||
        std::strncmp(variantType->Name(), UIDMemberPrefix, UIDMemberPrefixLength) != 0)
        return nullptr;
    return FindTokenTypeOfMember(variantType);
}
} // namespace stategraph
