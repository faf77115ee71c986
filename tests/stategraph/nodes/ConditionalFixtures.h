/*
 * Builds a scalar compare without a token file: the registry makes an empty object, its token
 * parts are filled in by hand, and the links are captured last. The source nodes stay with the
 * test and have to be made first.
 */
#pragma once

#include "stategraph/factory/FactoryRegistry.h"
#include "stategraph/nodes/Node.h"
#include "stategraph/nodes/ScalarCompare.h"
#include "stategraph/runtime/StateGraphMemory.h"
#include "stategraph/tokens/KindPartRecords.h"
#include "stategraph/tokens/TokenRecords.h"
#include "tests/stategraph/nodes/OwnedGraphObject.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// Fresh scalar compares over nodes the test made (in the default context), linked and ready to ask.
//
//   OwnedGraphObject<stategraph::scalar_compare> fast = MakeCompare({{speed.get(), 0, 1, 2.0f}}, false);

// Compare operations.
inline constexpr std::int32_t CompareLess = 0;
inline constexpr std::int32_t CompareGreater = 1;
inline constexpr std::int32_t CompareEqual = 4;
inline constexpr std::int32_t CompareNotEqual = 5;

struct CompareEntry
{
    // Null leaves the entry with an empty reference, for a compare without a source.
    stategraph::node* source;
    std::int32_t output;
    std::int32_t operation;
    float reference;
};

// A compare over the entries; all: every one must hold; initialState: the value after Reset.
inline OwnedGraphObject<stategraph::scalar_compare> MakeCompare(const std::vector<CompareEntry>& entries, bool all,
                                                                std::int32_t initialState = 0)
{
    using namespace stategraph;
    tokenized* made = FindCreateNew(scalar_compare::KindName)();
    auto* part = static_cast<scalar_compare_part*>(made->FindTokenPart("scalar_compareToken"));
    // Room for at least one entry keeps the allocation from having size zero when the list is
    // empty; CompareCount still says 0.
    const std::size_t room = std::max<std::size_t>(entries.size(), 1);
    auto* array = static_cast<scalar_compare_entry*>(Allocate(__FILE__, __LINE__, sizeof(scalar_compare_entry) * room));
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        const CompareEntry& entry = entries[i];
        // The source is named by its token, not by the node pointer.
        const variant_reference reference =
            entry.source != nullptr ? variant_reference{entry.source->TokenType(), entry.source->TokenObject()}
                                    : variant_reference{};
        array[i] = scalar_compare_entry{reference, entry.output, entry.operation, entry.reference};
    }
    part->Compares = array;
    part->CompareCount = static_cast<std::int32_t>(entries.size());
    part->AndConditional = all ? 1 : 0;
    static_cast<conditional_token*>(made->FindTokenPart("conditionalToken"))->InitialState = initialState;
    OwnedGraphObject<scalar_compare> compare(static_cast<scalar_compare*>(made->AsConditional()));
    // The links are captured from the entries, so this has to follow the filling of the token
    // parts.
    compare->CaptureLinks();
    return compare;
}
