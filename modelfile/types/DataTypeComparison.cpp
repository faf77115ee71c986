/*
 * Decides whether two data type definitions describe the same records by walking both member lists
 * in step and descending into the types their members refer to. The public functions differ in the
 * rules they set up: a name comparison, an excluded type, or neither. CompareDefinitions settles a
 * pair of definitions and MembersAreEqual a pair of members, and the two call each other until a
 * difference, a limit or the end members stop them. The rules travel by reference, so one descent
 * draws on one step budget, while the enclosing pairs form a linked list through the stack frames.
 */
#include "modelfile/types/DataTypeComparison.h"

#include "modelfile/types/DataTypeMember.h"
#include "modelfile/types/DataTypesLog.h"

#include <cstring>

namespace modelfile
{
namespace
{
// Limits that only damaged file data reaches: pairs nested deeper than this compare as unequal, so that a
// chain of definitions cannot exhaust the stack, and so does a comparison that takes more member steps,
// since definitions that share types along many paths are walked once per path.
constexpr int MaximumComparisonDepth = 128;
constexpr std::int32_t MaximumComparisonSteps = 1 << 20;

// One pair under comparison; the pairs of the enclosing comparisons are reached through outer.
struct PairUnderComparison
{
    const DataTypeMember* a;
    const DataTypeMember* b;
    const PairUnderComparison* outer;
    int depth;
};

struct ComparisonRules
{
    DataTypeNameCompare compareNames; // null: names are not compared
    const DataTypeMember* excludedType;
    std::int32_t remainingSteps = MaximumComparisonSteps;
};

int CompareNamesWithCase(const char* a, const char* b)
{
    // Two null names are equal here; a null against a text yields 1 below, since strcmp must not
    // be given null.
    if (a == b)
        return 0;
    return a != nullptr && b != nullptr ? std::strcmp(a, b) : 1;
}

void WarnRemovedKind(std::int32_t line)
{
    Log(RuntimeLogType::Warning, LogOrigin::DataTypes, DataTypesSourceFile, line,
        "Switchable types no longer supported in Gr2 2.7+");
}

// Breaks cycles. When two self-referring definitions are compared, their reference members lead
// back to the pair already in progress, and this answers equal for it. A real difference is still
// found, because the enclosing comparison goes on through its remaining members.
bool IsUnderComparison(const PairUnderComparison* pairs, const DataTypeMember* a, const DataTypeMember* b)
{
    for (const PairUnderComparison* pair = pairs; pair != nullptr; pair = pair->outer)
        if ((pair->a == a && pair->b == b) || (pair->a == b && pair->b == a))
            return true;
    return false;
}

bool CompareDefinitions(const DataTypeMember* a, const DataTypeMember* b, ComparisonRules& rules,
                        const PairUnderComparison* outer);

// Counts one member step; false once the comparison has run out of steps (reported once).
bool TakeStep(ComparisonRules& rules)
{
    // The last permitted step leaves 0 and the next one -1, so this test reports once and the step
    // after the limit is refused.
    if (rules.remainingSteps == 0)
        Log(RuntimeLogType::Error, LogOrigin::DataTypes, DataTypesSourceFile, __LINE__,
            "Comparing data types takes more than %d steps; they are taken as different",
            MaximumComparisonSteps);
    return --rules.remainingSteps >= 0;
}

bool MembersAreEqual(const DataTypeMember& a, const DataTypeMember& b, ComparisonRules& rules,
                     const PairUnderComparison& pair)
{
    if (!TakeStep(rules))
        return false;
    if (a.Type() != b.Type() || a.ArrayWidth() != b.ArrayWidth())
        return false;
    if (rules.compareNames != nullptr && rules.compareNames(a.Name(), b.Name()) != 0)
        return false;
    if (a.Type() == RemovedMember)
    {
        WarnRemovedKind(__LINE__);
        return true;
    }
    return CompareDefinitions(a.ReferenceType(), b.ReferenceType(), rules, &pair);
}

bool CompareDefinitions(const DataTypeMember* a, const DataTypeMember* b, ComparisonRules& rules,
                        const PairUnderComparison* outer)
{
    // Stands before the identity test so that the excluded type is unequal even to itself. Without
    // the null test, a missing exclusion would match a null b and make two absent referenced types
    // differ.
    if (rules.excludedType != nullptr && b == rules.excludedType)
        return false;
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr)
        return false;
    if (IsUnderComparison(outer, a, b))
        return true;
    // The outermost pair has depth 1, so depth 128 is still compared and 129 is refused.
    const PairUnderComparison pair{a, b, outer, outer != nullptr ? outer->depth + 1 : 1};
    if (pair.depth > MaximumComparisonDepth)
    {
        Log(RuntimeLogType::Error, LogOrigin::DataTypes, DataTypesSourceFile, __LINE__,
            "Data types nest deeper than %d levels; they are taken as different", MaximumComparisonDepth);
        return false;
    }
    const DataTypeMember* memberA = a;
    const DataTypeMember* memberB = b;
    for (; !memberA->IsEnd() && !memberB->IsEnd(); memberA = memberA->Next(), memberB = memberB->Next())
        if (!MembersAreEqual(*memberA, *memberB, rules, pair))
            return false;
    // The loop stops at the first end member, so 3 members against 4 leave one side open and count
    // as different.
    return memberA->IsEnd() && memberB->IsEnd();
}
} // namespace

bool DataTypesAreEqual(const DataTypeMember* a, const DataTypeMember* b)
{
    ComparisonRules rules{&CompareNamesWithCase, nullptr};
    return CompareDefinitions(a, b, rules, nullptr);
}

bool DataTypesAreEqualIgnoringNames(const DataTypeMember* a, const DataTypeMember* b)
{
    ComparisonRules rules{nullptr, nullptr};
    return CompareDefinitions(a, b, rules, nullptr);
}

bool DataTypesAreEqualWithNameCompare(const DataTypeMember* a, const DataTypeMember* b, DataTypeNameCompare compare)
{
    ComparisonRules rules{compare, nullptr};
    return CompareDefinitions(a, b, rules, nullptr);
}

bool DataTypesAreEqualExcept(const DataTypeMember* a, const DataTypeMember* b, const DataTypeMember* excludedType)
{
    ComparisonRules rules{nullptr, excludedType};
    return CompareDefinitions(a, b, rules, nullptr);
}

// Each member's referenced types get a comparison of their own, with a fresh step budget. With
// members A, B, C in a and A, B in b, the result points at C; an a that ends first gives null.
const DataTypeMember* DataTypesMatch(const DataTypeMember* a, const DataTypeMember* b)
{
    if (a == nullptr || b == nullptr)
        return nullptr;
    for (; !a->IsEnd() && !b->IsEnd(); a = a->Next(), b = b->Next())
    {
        if (a->Type() != b->Type() || a->ArrayWidth() != b->ArrayWidth())
            return nullptr;
        if (a->Type() == RemovedMember)
            WarnRemovedKind(__LINE__);
        else if (!DataTypesAreEqualIgnoringNames(a->ReferenceType(), b->ReferenceType()))
            return nullptr;
    }
    return b->IsEnd() ? a : nullptr;
}
} // namespace modelfile
