/*
 * Lets casts and their manager report changes to members, children and names through typed
 * callback lists. Cast::Raise hands each CastEvents on the way up the tree to a function that
 * fires the list matching the change.
 */
#pragma once

#include "foundation/core/Guid.h"
#include "foundation/core/NonCopyable.h"
#include "foundation/text/String.h"

#include <cstdint>
#include <vector>

class Cast;
class CastMember;
class Object;

// Receivers registered with a receiver pointer and a callback; firing calls them in order of registration.
template <typename... Args>
class CastEventList
{
public:
    using Callback = void (*)(void* receiver, Args...);

    CastEventList() { m_entries.reserve(4); }

    // Entries cannot be taken out again, so a receiver must stay valid for as long as the list may
    // fire.
    void Add(void* receiver, Callback callback) { m_entries.push_back({receiver, callback}); }

    void Fire(Args... args) const
    {
        for (const Entry& entry : m_entries)
            entry.callback(entry.receiver, args...);
    }

private:
    struct Entry
    {
        void* receiver;
        Callback callback;
    };
    std::vector<Entry> m_entries;
};

// What a move of a member or a child reports.
struct CastMoveInfo
{
    static constexpr std::int32_t KIND_MEMBER = 0;
    static constexpr std::int32_t KIND_CHILD = 1;

    Cast* source;
    Cast* destination;
    Guid guid;
    // For a move within one cast, -1 means the end.
    std::int32_t index;
    std::int32_t kind;
};

class CastEvents : public NonCopyable
{
public:
    CastEventList<Cast*, CastMember*, std::int32_t> MemberAdded;
    // Comes while the object still exists; MemberRemoved follows afterwards and so carries just
    // the name.
    CastEventList<Cast*, Object*> MemberRemoving;
    CastEventList<Cast*, const String&> MemberRemoved;
    // The report is a local of the sender: copy what is needed after the call.
    CastEventList<const CastMoveInfo*> Moved;
    CastEventList<Cast*, CastMember*> MemberChanged;
    CastEventList<Cast*, std::int32_t> ChildAdded;
    CastEventList<Cast*> ChildRemoved;
    CastEventList<Cast*, const String&> NameChanged;
    CastEventList<Cast*, const String&> MemberTypeChanged;
    CastEventList<Cast*, const String&> FileNameChanged;
};
