#pragma once

#include "animation/AnimNamespace.h"

namespace anim
{
struct gr2_retargeter;
struct model;

// The shared retargeters, ordered by source model address, then target model address, both compared as
// unsigned integers. The set links the retargeters through their own records (Previous, Next), so that it
// takes no memory beside them: all of the runtime's memory comes from its allocation pair. Any ordered
// container with this key order serves; a sorted doubly linked list does, since a walk serves the handful
// of pairs of models that play each other's animations, and its first and last entries come off through
// the set's own ends. The set takes no lock of its own.
//
//   RetargeterSet set;
//   if (set.Find(source, target) == nullptr) set.Insert(retargeter);
//   for (gr2_retargeter* r = set.First(); r != nullptr; r = RetargeterSet::Successor(r)) ...

class RetargeterSet
{
public:
    gr2_retargeter* First() const { return m_first; }
    gr2_retargeter* Last() const { return m_last; }

    // The retargeter of the pair, or null.
    gr2_retargeter* Find(const model* source, const model* target) const;
    // The first retargeter whose pair is not before the given one, or null.
    gr2_retargeter* LowerBound(const model* source, const model* target) const;
    // The first retargeter whose pair is after the given one, or null.
    gr2_retargeter* UpperBound(const model* source, const model* target) const;

    // Links in a retargeter whose pair is not in the set yet.
    void Insert(gr2_retargeter* retargeter);
    // Unlinks a retargeter of the set.
    void Remove(gr2_retargeter* retargeter);

    // The next and the previous retargeter in the set's order, or null.
    static gr2_retargeter* Successor(const gr2_retargeter* retargeter);
    static gr2_retargeter* Predecessor(const gr2_retargeter* retargeter);

private:
    gr2_retargeter* m_first = nullptr;
    gr2_retargeter* m_last = nullptr;
};
} // namespace anim
