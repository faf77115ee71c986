#pragma once

// Base of objects that own something unique (system handles, heaps, pools, threads, tables, state
// machines): they can be neither copied nor assigned.
class NonCopyable
{
public:
    NonCopyable() = default;
    virtual ~NonCopyable() = default;

    NonCopyable(const NonCopyable&) = delete;
    NonCopyable& operator=(const NonCopyable&) = delete;
};
