/*
 * Supplies a scripted source node for node tests, with owning pointers that release graph objects
 * properly. A test sets the answer fields, runs the node under test, then reads back the recorded
 * times and names. MakeScripted builds the node on a default token, and GraphObjectRelease
 * destroys it when its pointer goes. Output numbers are ignored throughout, so one set of answers
 * serves each output.
 */
#pragma once

#include "stategraph/factory/FactoryRegistry.h"
#include "stategraph/factory/KindFactory.h"
#include "stategraph/nodes/KindNode.h"
#include "stategraph/nodes/Node.h"
#include "stategraph/nodes/NodeEvent.h"
#include "stategraph/runtime/StateGraphMemory.h"
#include "stategraph/tokens/TokenRecords.h"
#include "stategraph/tokens/TokenTypes.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

// A node that stands in for whatever feeds the node under test: it answers every query from values the
// test sets and records what it was asked. Made on a fresh token of a kind whose class does not matter
// here; it frees its kind part itself.
//
//   ScriptedNode source = MakeScripted();
//   source->events = {{0.5f, "Step"}};
//   renamer->SetInput(0, source.get(), 0);

class ScriptedInput final : public stategraph::node
{
public:
    // The destructor looks up the part under this kind's name with "Token" added, so the two
    // strings have to change together.
    static constexpr const char* TokenKind = "anim_source";
    // Marks a time that was never recorded; a test should not pass this value as a real time.
    static constexpr float NotAsked = -12345.0f;

    using node::node;
    // Runs before the base destructor, while the token can still be searched for its part.
    ~ScriptedInput() override { stategraph::Free(__FILE__, __LINE__, FindTokenPart("anim_sourceToken")); }

    float ScalarAt(std::int32_t, float t) override
    {
        scalarTime = t;
        return scalar;
    }
    // Writes both bounds even when it answers false, so a caller that ignores the result still
    // sees low and high.
    bool ScalarRange(std::int32_t, float* minimum, float* maximum) override
    {
        *minimum = low;
        *maximum = high;
        return hasRange;
    }
    float OutputDuration(std::int32_t) override { return duration; }
    // Hands out the test's own pointer, null by default, and leaves the cache unused. Only the
    // last time and error are kept, while poseCalls counts each request.
    anim::gr2_local_pose* PoseAt(std::int32_t, float t, float allowedError, anim::gr2_pose_cache*) override
    {
        poseTime = t;
        poseError = allowedError;
        ++poseCalls;
        return pose;
    }
    // Gives the same motion whatever the step length; it is not scaled by dt.
    bool RootMotionOver(std::int32_t, float t, float dt, float* translation, float* rotation, bool) override
    {
        motionTime = t;
        motionStep = dt;
        for (int i = 0; i < 3; ++i)
        {
            translation[i] = motion[i];
            rotation[i] = turn[i];
        }
        return true;
    }
    bool LoopedWithin(std::int32_t, float t, float dt) override
    {
        loopTime = t;
        loopStep = dt;
        return looped;
    }
    void RestartClockAt(std::int32_t, float t) override { restartTime = t; }
    // Ignores the time window and returns the whole list, so a test sees its events unfiltered.
    bool SampleEventOutput(std::int32_t, float, float, stategraph::event* buffer, std::int32_t capacity,
                           std::int32_t* count) override
    {
        return Write(buffer, capacity, count);
    }
    bool GetAllEvents(std::int32_t, stategraph::event* buffer, std::int32_t capacity, std::int32_t* count) override
    {
        return Write(buffer, capacity, count);
    }
    // Takes the first event in the list, not the next after the given time, and leaves the target
    // untouched when the list is empty.
    bool GetNextEvent(std::int32_t, float, stategraph::event* next) override
    {
        if (events.empty())
            return false;
        *next = events.front();
        return true;
    }
    bool FindEventTimes(std::int32_t, float, const char* name, float* previous, float* next) override
    {
        // Keeps the pointer and not the text, so it can be read only while the caller's string
        // lives.
        askedName = name;
        *previous = eventTimes[0];
        *next = eventTimes[1];
        return hasEventTimes;
    }

    // Answers.
    float scalar = 0.0f;
    bool hasRange = false;
    float low = 0.0f;
    float high = 1.0f;
    float duration = -1.0f;
    anim::gr2_local_pose* pose = nullptr;
    float motion[3] = {};
    float turn[3] = {};
    bool looped = false;
    std::vector<stategraph::event> events;
    bool hasEventTimes = false;
    float eventTimes[2] = {};

    // Questions.
    float scalarTime = NotAsked;
    float poseTime = NotAsked;
    float poseError = NotAsked;
    std::int32_t poseCalls = 0;
    float motionTime = NotAsked;
    float motionStep = NotAsked;
    float loopTime = NotAsked;
    float loopStep = NotAsked;
    float restartTime = NotAsked;
    const char* askedName = nullptr;

private:
    // All or nothing: three events with a capacity of 2 fail before anything is written, leaving
    // buffer and count as they were. Exactly three fit a capacity of 3.
    bool Write(stategraph::event* buffer, std::int32_t capacity, std::int32_t* count)
    {
        if (static_cast<std::int32_t>(events.size()) > capacity)
            return false;
        for (std::size_t i = 0; i < events.size(); ++i)
            buffer[i] = events[i];
        *count = static_cast<std::int32_t>(events.size());
        return true;
    }
};

// The objects come from Create or a kind's factory, so they go back through Destroy and not plain
// delete. Taking the base type lets one deleter serve both pointer types.
struct GraphObjectRelease
{
    void operator()(stategraph::tokenized* object) const { stategraph::Destroy(__FILE__, __LINE__, object); }
};

using ScriptedNode = std::unique_ptr<ScriptedInput, GraphObjectRelease>;
using FreshKindNode = std::unique_ptr<stategraph::tokenized, GraphObjectRelease>;

inline ScriptedNode MakeScripted()
{
    const stategraph::kind_description& kind = *stategraph::FindKind(ScriptedInput::TokenKind);
    // The token gets its default values before the node is created on it. The name in TokenKind
    // must be a registered kind, since the lookup result is used directly.
    void* token = stategraph::AllocateFreshToken(kind);
    stategraph::FillDefaultKindNode(token, kind);
    return ScriptedNode(stategraph::Create<ScriptedInput>(__FILE__, __LINE__, nullptr, kind.TokenType, token, true));
}

// A fresh node of the kind made by its factory.
inline FreshKindNode MakeFreshKind(const char* kind)
{
    return FreshKindNode(stategraph::FindCreateNew(kind)());
}
