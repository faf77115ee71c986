#pragma once

#include "animation/AnimNamespace.h"

#include <cstddef>
#include <cstdint>

namespace modelfile
{
class DataTypeMember;
} // namespace modelfile

namespace anim
{
// Remembers, for the lifetime of one object on one thread, which curve data type definitions were found
// equal to which row of the format table, so that ValidateCurve compares each definition once: binding a
// track group validates hundreds of curves that share their file's few definitions, and the comparison
// (kinds, widths and names, recursively) is most of a validation's work. A definition is known by its
// address, so a memo only spans work during which the curves' files stay loaded; scopes nest, the
// innermost one answering.
//
//   const CurveDefinitionMemo memo;      // while one binding is built
//   ...ValidateCurve(curve)...
class CurveDefinitionMemo
{
public:
    CurveDefinitionMemo();
    ~CurveDefinitionMemo();
    CurveDefinitionMemo(const CurveDefinitionMemo&) = delete;
    CurveDefinitionMemo& operator=(const CurveDefinitionMemo&) = delete;

    // The thread's innermost memo, or null outside every scope.
    static CurveDefinitionMemo* Current();

    bool Knows(const DataTypeMember* definition, std::int32_t format) const;
    // Remembers an equal pair; beyond the memo's room further pairs are compared every time.
    void Remember(const DataTypeMember* definition, std::int32_t format);

private:
    static constexpr std::size_t Capacity = 16;

    struct Pair
    {
        const DataTypeMember* definition;
        std::int32_t format;
    };

    Pair m_pairs[Capacity] = {};
    std::size_t m_count = 0;
    CurveDefinitionMemo* m_outer;
};
} // namespace anim
