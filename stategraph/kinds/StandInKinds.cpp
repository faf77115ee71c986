// Stand-ins for the kinds whose own classes are not part of the program yet: a plain node (or
// transition, or conditional) that carries the kind's name and visitor entry and otherwise the base's
// defaults. A kind's own registration replaces its stand-in (FactoryRegistry.h), so graphs of every kind
// load, link and release while the kinds come in one by one.
#include "modelfile/types/DataTypeMember.h"
#include "modelfile/types/MemberSizes.h"
#include "stategraph/factory/FactoryRegistry.h"
#include "stategraph/factory/KindFactory.h"
#include "stategraph/kinds/StandInContainer.h"
#include "stategraph/nodes/Conditional.h"
#include "stategraph/nodes/Node.h"
#include "stategraph/nodes/NodeVisitor.h"
#include "stategraph/nodes/Transition.h"
#include "stategraph/runtime/StateGraphMemory.h"
#include "stategraph/tokens/TokenRecords.h"
#include "stategraph/tokens/TokenTypes.h"

#include <array>
#include <string>
#include <utility>

namespace stategraph
{
namespace
{
constexpr const char StandInSource[] = "stategraph_stand_in";

// The token type must begin with the UID member of a known kind: the lookup gives null for other
// names and is dereferenced here.
const kind_description& KindOf(const DataTypeMember* tokenType)
{
    return *FindKindOfUIDMember(tokenType->Name());
}

// The token parts after the family's part, copied shallowly on the first edit and freed with the object.
class own_parts
{
public:
    // The flag is true for an object that owns its token from the start; its parts are then freed
    // with it and need no copy on an edit.
    own_parts(const tokenized& object, const kind_description& kind, bool copied)
        : m_kind(kind), m_owned(copied)
    {
        // The part is looked up by name, the kind's name followed by PartTypeSuffix, so no kind
        // needs code of its own here.
        m_part = object.FindTokenPart((std::string(kind.Name) + PartTypeSuffix).c_str());
        if (kind.Family == token_family::Container)
            m_container = object.FindTokenPart("containerToken");
    }
    // Parts that were not copied still belong to the loaded token and must stay allocated.
    ~own_parts()
    {
        if (!m_owned)
            return;
        Free(StandInSource, __LINE__, m_part);
        Free(StandInSource, __LINE__, m_container);
    }
    // Two objects holding the same owned parts would both free them.
    own_parts(const own_parts&) = delete;
    own_parts& operator=(const own_parts&) = delete;

    void Copy()
    {
        // Makes repeated calls harmless: a second duplicate would overwrite the pointer to the
        // first, which would then never be freed.
        if (m_owned)
            return;
        m_owned = true;
        m_part = Duplicate(StandInSource, __LINE__, m_part, static_cast<std::size_t>(GetTotalObjectSize(m_kind.PartType)));
        if (m_container != nullptr)
            m_container = Duplicate(StandInSource, __LINE__, m_container, sizeof(container_token));
    }

    const kind_description& Kind() const { return m_kind; }

private:
    const kind_description& m_kind;
    bool m_owned;
    void* m_part = nullptr;
    void* m_container = nullptr;
};

// The node base handles the node's own part; this class adds the kind's identity and leaves the
// remaining parts to own_parts.
class stand_in_node final : public node
{
public:
    stand_in_node(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken)
        : node(context, tokenType, tokenObject, ownsToken), m_parts(*this, KindOf(tokenType), ownsToken)
    {
    }

    const char* GetTypeName() const override { return m_parts.Kind().Name; }
    void AcceptVisitor(node_visitor& visitor) override { visitor.Visit(m_parts.Kind().VisitorEntry, *this); }
    void EnsureOwnToken() override
    {
        // Called on each edit without a test here, since own_parts remembers by itself whether it
        // has copied.
        node::EnsureOwnToken();
        m_parts.Copy();
    }

    static bool FillDefaultToken(void* token, const kind_description& kind)
    {
        auto* part = static_cast<node_token*>(static_cast<kind_token*>(token)->BasePart);
        return part != nullptr && FillDefaultNodePart(part, kind.Name);
    }

private:
    // Constructed after the node base, which the part lookup in its constructor relies on, and
    // destroyed before it.
    own_parts m_parts;
};

// Serves transitions and conditionals alike. Besides the kind part it keeps the family part, which
// it needs for the name and duplicates itself on the first edit.
template <typename Base>
class stand_in_object final : public Base
{
public:
    // m_base is found through the kind held in m_parts, so m_parts has to be declared first.
    stand_in_object(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken)
        : Base(context, tokenType, tokenObject, ownsToken), m_parts(*this, KindOf(tokenType), ownsToken),
          m_base(this->FindTokenPart(FamilyPartName(m_parts.Kind().Family)))
    {
    }
    ~stand_in_object() override
    {
        if (this->TokenCopied())
            Free(StandInSource, __LINE__, m_base);
    }

    const char* GetTypeName() const override { return m_parts.Kind().Name; }
    // The family part begins with the name (transitionToken and conditionalToken).
    const char* GetName() const override { return m_base != nullptr ? *static_cast<const char* const*>(m_base) : nullptr; }
    void EnsureOwnToken() override
    {
        // Has to come before the base's copy: it guards the family part, which unlike m_parts has
        // no flag of its own and would otherwise be duplicated again on each edit.
        if (this->TokenCopied())
            return;
        Base::EnsureOwnToken();
        m_parts.Copy();
        // The two families have records of different size, so the number of bytes to copy follows
        // the kind's family.
        m_base = Duplicate(StandInSource, __LINE__, m_base,
                           m_parts.Kind().Family == token_family::Transition ? sizeof(transition_token) : sizeof(conditional_token));
    }

    // Nothing is filled in: the zeroed parts serve as the defaults, so a freshly made object has a
    // null name until one is set.
    static bool FillDefaultToken(void*, const kind_description&) { return true; }

private:
    own_parts m_parts;
    void* m_base;
};

class stand_in_transition_base : public transition
{
public:
    using transition::transition;
    bool CaptureLinks() override { return true; }
};

using stand_in_transition = stand_in_object<stand_in_transition_base>;
using stand_in_conditional = stand_in_object<conditional>;

// The object gets the kind's compiled-in token type in place of the one passed in, which serves
// only to find the kind. The final false leaves the token with its file.
template <typename Object>
tokenized* CreateStandIn(token_context* context, const DataTypeMember* tokenType, void* tokenObject)
{
    return Create<Object>(StandInSource, __LINE__, context, KindOf(tokenType).TokenType, tokenObject, false);
}

// A create_new_function takes no arguments, so the kind's index is a template argument and each
// kind gets a function of its own.
template <typename Object, std::int32_t KindIndex>
tokenized* CreateNewStandIn()
{
    const kind_description& kind = KindDescriptions()[KindIndex];
    void* token = AllocateFreshToken(kind);
    tokenized* made = token != nullptr && Object::FillDefaultToken(token, kind)
                          ? Create<Object>(StandInSource, __LINE__, nullptr, kind.TokenType, token, true)
                          : nullptr;
    // Also reached when no token could be allocated, which FreeFreshToken ignores. After a success
    // the object owns the token and it must not be freed here.
    if (made == nullptr)
        FreeFreshToken(kind, token);
    return made;
}

template <std::int32_t KindIndex>
factory_entry StandInEntry()
{
    const kind_description& kind = KindDescriptions()[KindIndex];
    switch (kind.Family)
    {
    case token_family::Container:
        return {kind.Name, kind.UIDMemberName, &CreateStandIn<stand_in_container>,
                &CreateNewStandIn<stand_in_container, KindIndex>, kind.TokenType, true, nullptr};
    case token_family::Node:
        return {kind.Name, kind.UIDMemberName, &CreateStandIn<stand_in_node>, &CreateNewStandIn<stand_in_node, KindIndex>,
                kind.TokenType, true, nullptr};
    case token_family::Transition:
        return {kind.Name, kind.UIDMemberName, &CreateStandIn<stand_in_transition>,
                &CreateNewStandIn<stand_in_transition, KindIndex>, kind.TokenType, true, nullptr};
    case token_family::Conditional:
        // Conditionals leave the switch and take the return below it, so the function returns a
        // value on every path.
        break;
    }
    return {kind.Name, kind.UIDMemberName, &CreateStandIn<stand_in_conditional>,
            &CreateNewStandIn<stand_in_conditional, KindIndex>, kind.TokenType, true, nullptr};
}

// Expands to one entry per index, so element 5 describes KindDescriptions()[5].
template <std::int32_t... KindIndex>
std::array<factory_entry, KindCount> StandInEntries(std::integer_sequence<std::int32_t, KindIndex...>)
{
    return {StandInEntry<KindIndex>()...};
}

// The registry links these entries by address, so they need static storage. Defined above
// s_standInRegistrations, they are filled before that object's constructor links them.
std::array<factory_entry, KindCount> s_standInEntries = StandInEntries(std::make_integer_sequence<std::int32_t, KindCount>());

struct stand_in_registrations
{
    stand_in_registrations()
    {
        // The registration object may end with each pass, because its constructor only puts the
        // entry at the head of the list. The last kind in the table therefore ends up in front of
        // the others.
        for (factory_entry& entry : s_standInEntries)
            FactoryRegistration registration(entry);
    }
} s_standInRegistrations;
} // namespace
} // namespace stategraph
