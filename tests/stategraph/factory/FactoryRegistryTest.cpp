/*
 * Checks the registry of token kinds and the creation of objects through it. A kind is looked up
 * by its class name to make a fresh object, or by the name of a token type's first member to make
 * one from a token. The lookups are compared with the registry's own entries, then the refusals of
 * CreateFromToken are checked along with what they log. The last test makes and destroys one
 * object of every built-in kind; these register in the default context, which is why it looks them
 * up there.
 */
#include "stategraph/context/TokenContext.h"
#include "stategraph/factory/CreateFromToken.h"
#include "stategraph/factory/FactoryRegistry.h"
#include "stategraph/factory/KindFactory.h"
#include "stategraph/nodes/AnimSource.h"
#include "stategraph/nodes/EventMixer.h"
#include "stategraph/nodes/Parameters.h"
#include "stategraph/nodes/Selection.h"
#include "stategraph/nodes/TimeSelect.h"
#include "stategraph/nodes/TimeShift.h"
#include "stategraph/nodes/Node.h"
#include "stategraph/nodes/NodeVisitor.h"
#include "stategraph/runtime/StateGraphLog.h"
#include "stategraph/runtime/StateGraphMemory.h"
#include "stategraph/tokens/TokenRecords.h"
#include "stategraph/tokens/TokenTypes.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"

#include "modelfile/types/ScalarTypes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace stategraph;
using namespace modelfile;

namespace
{
TEST(FactoryRegistryTest, HoldsTheThirtyKindsInReverseRegistrationOrder)
{
    // Kinds that tests register (beyond the thirty) follow them.
    ASSERT_GE(stategraph::ValidFactoryEntries(), stategraph::KindCount);
    // Index 0 is the built-in kind registered last and index KindCount - 1 the one registered
    // first, so adding or moving a registration changes these names.
    EXPECT_STREQ(stategraph::FactoryAt(0)->ClassName, "event_triggered");
    EXPECT_STREQ(stategraph::FactoryAt(0)->UIDMemberName, "ContextUID_event_triggered");
    EXPECT_STREQ(stategraph::FactoryAt(stategraph::KindCount - 1)->ClassName, "additive_blend");
    // The index just past the last entry gives an empty optional, so callers can walk the registry
    // until nothing comes back.
    EXPECT_FALSE(stategraph::FactoryAt(stategraph::ValidFactoryEntries()).has_value());
    for (std::int32_t i = 0; i < stategraph::KindCount; ++i)
    {
        const std::optional<stategraph::factory_entry> entry = stategraph::FactoryAt(i);
        ASSERT_TRUE(entry.has_value());
        // The type is compared by address: the entry has to hold the compiled type itself, not an
        // equal copy.
        EXPECT_EQ(entry->TokenType, stategraph::CompiledTokenType(entry->ClassName)) << entry->ClassName;
        EXPECT_EQ(stategraph::FindCreateFromToken(entry->UIDMemberName), entry->CreateFromToken);
        EXPECT_EQ(stategraph::FindCreateNew(entry->ClassName), entry->CreateNew);
    }
}

TEST(FactoryRegistryTest, KindsAllocateUnderTheirOwnSourceFile)
{
    EXPECT_STREQ(KindSourceFile<timeshift>(KindFactorySource), "stategraph_timeshift");
    EXPECT_STREQ(KindSourceFile<timeselect>(KindFactorySource), "stategraph_timeselect");
    EXPECT_STREQ(KindSourceFile<selection>(KindFactorySource), "stategraph_selection");
    EXPECT_STREQ(KindSourceFile<event_mixer>(KindFactorySource), "stategraph_event_mixer");
    EXPECT_STREQ(KindSourceFile<anim_source>(KindFactorySource), "stategraph_anim_source");
    // Unlike the five kinds above, parameters comes back under the factory's own name.
    EXPECT_STREQ(KindSourceFile<parameters>(KindFactorySource), "stategraph_factory");
}

TEST(FactoryRegistryTest, TreeConversionFindsTokenTypesByTheirFirstMember)
{
    // The empty member closes each list. Only the first name decides: this list still maps to the
    // compiled blend type, which is the type returned, not the list passed in.
    const DataTypeMember olderBlend[] = {{UInt32Member, "ContextUID_blend"}, {ReferenceMember, "nodeToken"}, {}};
    const DataTypeMember unknownKind[] = {{UInt32Member, "ContextUID_teleport"}, {}};
    const DataTypeMember notAToken[] = {{UInt32Member, "Flags"}, {}};
    EXPECT_EQ(stategraph::TokenTypeForVariant(olderBlend, nullptr), stategraph::CompiledTokenType("blend"));
    EXPECT_EQ(stategraph::TokenTypeForVariant(unknownKind, nullptr), nullptr);
    EXPECT_EQ(stategraph::TokenTypeForVariant(notAToken, nullptr), nullptr);
    EXPECT_EQ(stategraph::TokenTypeForVariant(nullptr, nullptr), nullptr);
    EXPECT_EQ(stategraph::FindTokenTypeOfMember(nullptr), nullptr);
}

TEST(FactoryRegistryTest, ATokenOfAnUnknownKindOrWithoutAnObjectGivesNullAndOneError)
{
    const DataTypeMember teleport[] = {{UInt32Member, "ContextUID_teleport"}, {}};
    std::uint32_t token = 7;
    struct Case
    {
        const DataTypeMember* type;
        void* object;
        const char* error;
    };
    // The third case has a known kind, so its message can name blend's UID member; a null type has
    // no member to name and is reported as (none).
    const Case cases[] = {
        {teleport, &token, "Unknown class in CreateFromToken: ContextUID_teleport\n"},
        {nullptr, &token, "Unknown class in CreateFromToken: (none)\n"},
        {stategraph::CompiledTokenType("blend"), nullptr, "CreateFromToken: token of ContextUID_blend has no object\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.error);
        // A new log for each case keeps the count of one entry from including the messages of
        // earlier cases.
        CapturedRuntimeLog log;
        EXPECT_EQ(stategraph::CreateFromToken(nullptr, c.type, c.object), nullptr);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].message, c.error);
        EXPECT_EQ(log.Entries()[0].type, stategraph::LogError);
        EXPECT_EQ(log.Entries()[0].origin, LogOrigin::StateGraph);
    }
}

TEST(FactoryRegistryTest, ATokenOfAnotherLayoutThanItsKindsIsRefused)
{
    // A blend token whose node part reference is a plain number: reading it as a blend would misread it.
    const DataTypeMember damaged[] = {{UInt32Member, "ContextUID_blend"}, {Int32Member, "nodeToken"}, {}};
    // The first member still names blend, so finding the kind succeeds and the refusal has to come
    // from comparing the rest of the layout.
    std::uint32_t token[2] = {3, 0};
    CapturedRuntimeLog log;
    EXPECT_EQ(stategraph::CreateFromToken(nullptr, damaged, token), nullptr);
    EXPECT_TRUE(log.Contains("does not have the layout of its kind"));
}

// Counts the entries a visitor is given.
struct EntryRecorder : stategraph::node_visitor
{
    // Keeping a list rather than the last entry lets the test see a second visit as well as a
    // wrong one.
    void Visit(std::int32_t entry, stategraph::node&) override { entries.push_back(entry); }
    std::vector<std::int32_t> entries;
};

TEST(FactoryRegistryTest, FreshObjectsOfEveryKindAreNamedAfterTheirKindAndOwnTheirTokens)
{
    stategraph::token_context& defaults = stategraph::token_context::Default();
    for (std::int32_t k = 0; k < stategraph::KindCount; ++k)
    {
        const stategraph::kind_description& kind = stategraph::KindDescriptions()[k];
        SCOPED_TRACE(kind.Name);
        // Peeked right before creation, because the new object draws its UID from this same
        // counter; a draw in between would make the comparison below fail.
        const std::uint32_t uid = defaults.PeekNextUID();
        stategraph::tokenized* made = stategraph::FindCreateNew(kind.Name)();
        ASSERT_NE(made, nullptr);
        EXPECT_STREQ(made->GetTypeName(), kind.Name);
        EXPECT_EQ(made->UID(), uid);
        EXPECT_EQ(defaults.FindByUID(uid), made);
        EXPECT_TRUE(made->OwnsToken());
        EXPECT_TRUE(made->TokenCopied());
        if (stategraph::node* asNode = made->AsNode())
        {
            // A fresh node answers with its kind's name although no name was set, so GetName()
            // alone cannot tell whether a node was named; HasExplicitName() does.
            EXPECT_STREQ(asNode->GetName(), kind.Name);
            EXPECT_FALSE(asNode->HasExplicitName());
            EntryRecorder visitor;
            asNode->AcceptVisitor(visitor);
            EXPECT_EQ(visitor.entries, std::vector<std::int32_t>{kind.VisitorEntry});
        }
        // Being a node and having a visitor entry go together: a new kind that has one without the
        // other fails here.
        EXPECT_EQ(made->AsNode() != nullptr, kind.VisitorEntry != stategraph::NoVisitorEntry);
        EXPECT_EQ(made->AsTransition() != nullptr, kind.Family == stategraph::token_family::Transition);
        EXPECT_EQ(made->AsConditional() != nullptr, kind.Family == stategraph::token_family::Conditional);
        // Destroying the object must also take it out of the default context, or the UID would
        // still lead to freed memory.
        stategraph::Destroy(__FILE__, __LINE__, made);
        EXPECT_EQ(defaults.FindByUID(uid), nullptr);
    }
}
} // namespace
