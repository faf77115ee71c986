#pragma once

#include "stategraph/StateGraphNamespace.h"

#include <cstdint>
#include <optional>

namespace modelfile
{
class DataTypeMember;
} // namespace modelfile

// The registry of the kinds of graph objects: one factory entry per kind, registered from a static
// FactoryRegistration in the kind's own file, and moved into the registry's arrays by RegisterFactories
// on the first lookup (later registrations are not seen). The 30 kinds of KindDescriptions take the
// array positions in reverse table order (index 0 is event_triggered); further kinds follow, up to 64 in
// all (a kind beyond them is left out with the error "Assertion failed in RegisterFactories: ..."). Of two
// registrations of one kind the later one counts. Lookups are by the token's first member name
// ("ContextUID_blend") or by class name, under the animation runtime's lock: files are converted and
// graphs made on loading threads while the main thread makes others, and the first lookup fills the
// registry. The registry keeps each lookup's pairs in an array of its own (UID member name and
// create-from-token, class name and create-new, UID member name and token type).
//
//   static stategraph::factory_entry s_entry = stategraph::MakeFactoryEntry<parameters>();
//   static stategraph::FactoryRegistration s_registration(s_entry);

namespace stategraph
{
class token_context;
class tokenized;

// Makes the object of a token of a loaded file; the context is null for the default one.
using create_from_token_function = tokenized* (*)(token_context* context, const DataTypeMember* tokenType,
                                                  void* tokenObject);
// Makes an object that owns a fresh token of the kind with its default values.
using create_new_function = tokenized* (*)();

struct factory_entry
{
    const char* ClassName;
    const char* UIDMemberName;
    create_from_token_function CreateFromToken;
    create_new_function CreateNew;
    const DataTypeMember* TokenType;
    factory_entry* Next;
};

class FactoryRegistration
{
public:
    explicit FactoryRegistration(factory_entry& entry);
};

// Fills the registry once; later calls return at once.
void RegisterFactories();
std::int32_t ValidFactoryEntries();
// The kind at the index as an entry (with no next entry); none outside the registry.
std::optional<factory_entry> FactoryAt(std::int32_t index);

// Null when no kind of that name is registered.
create_from_token_function FindCreateFromToken(const char* uidMemberName);
create_new_function FindCreateNew(const char* className);
const DataTypeMember* FindTokenType(const char* uidMemberName);
// FindTokenType by the member's name; null for null.
const DataTypeMember* FindTokenTypeOfMember(const DataTypeMember* member);
// The type tree conversion gives a variant: the compiled-in token type when the variant's type is a
// token type of a registered kind, else null (the variant keeps its own type).
const DataTypeMember* TokenTypeForVariant(const DataTypeMember* variantType, const void* variantObject);
} // namespace stategraph
