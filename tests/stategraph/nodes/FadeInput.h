/*
 * Gives transition tests a node whose answers are plain fields and whose questions can be read
 * back afterwards. The factory function builds it on a default token of an existing node kind and
 * then appends its edges, in the order that the output numbers in the class rely on.
 */
#pragma once

#include "stategraph/factory/KindFactory.h"
#include "stategraph/nodes/KindNode.h"
#include "stategraph/nodes/Node.h"
#include "stategraph/nodes/NodeEvent.h"
#include "stategraph/runtime/StateGraphMemory.h"
#include "stategraph/tokens/TokenRecords.h"
#include "stategraph/tokens/TokenTypes.h"
#include "tests/stategraph/nodes/OwnedGraphObject.h"

#include <cstdint>
#include <string>
#include <vector>

// A node at either end of a transition under test: one pose output (with an internal output before it,
// which transitions skip) and one scalar and one event output after it; it answers from values the test
// sets and records the clock operations it was asked for. Made on a fresh token in the default context.
//
//   OwnedGraphObject<FadeInput> walk = MakeFadeInput();
//   walk->scalar = 2.0f;

class FadeInput final : public stategraph::node
{
public:
    static constexpr const char* TokenKind = "anim_source";
    // Marks a time that was never asked for. The outputs use -1 for the same purpose, as no output
    // has that index.
    static constexpr float NotAsked = -12345.0f;
    // Outputs: 0 internal, then the outside outputs pose, scalar, events.
    static constexpr std::int32_t PoseOutput = 1;

    using node::node;
    // The kind's part of the token is freed here because the base destructor, which runs
    // afterwards, can no longer be relied on to leave the token searchable.
    ~FadeInput() override { stategraph::Free(__FILE__, __LINE__, FindTokenPart("anim_sourceToken")); }

    anim::gr2_local_pose* PoseAt(std::int32_t output, float, float, anim::gr2_pose_cache*) override
    {
        return output == PoseOutput ? pose : nullptr;
    }
    // Translation and rotation get opposite signs so that a test notices if they are swapped: a
    // motion of 2 gives 2, 2, 2 and -2, -2, -2.
    bool RootMotionOver(std::int32_t, float, float, float* translation, float* rotation, bool) override
    {
        for (int i = 0; i < 3; ++i)
        {
            translation[i] = motion;
            rotation[i] = -motion;
        }
        return true;
    }
    // Another output answers -1, which differs from the default 0 and so shows a question sent to
    // the wrong output.
    float ScalarAt(std::int32_t output, float) override { return output == PoseOutput + 1 ? scalar : -1.0f; }
    // The one event carries the node's name, so a test can tell which end of the transition it
    // came from. Its text points into that string and holds until the name changes or the node
    // goes.
    bool SampleEventOutput(std::int32_t output, float, float, stategraph::event* buffer, std::int32_t capacity,
                           std::int32_t* count) override
    {
        if (output != PoseOutput + 2 || capacity < 1)
            return false;
        buffer[0] = {0.0f, name.c_str()};
        *count = 1;
        return true;
    }
    bool LoopedWithin(std::int32_t output, float, float) override { return output == PoseOutput && looped; }
    void RestartClockAt(std::int32_t, float t) override { restartTime = t; }
    // The bounds are written even when hasCycle is false, so a caller has to go by the returned
    // value.
    bool CycleBounds(std::int32_t output, float t, float* start, float* end) override
    {
        cycleOutput = output;
        cycleTime = t;
        *start = cycle[0];
        *end = cycle[1];
        return hasCycle;
    }
    // The times lie 0.1 inside the cycle, so the default cycle 0 to 1 gives 0.1 and 0.9. That
    // keeps them apart from the cycle bounds when a test checks which pair was used for aligning.
    bool FindEventTimes(std::int32_t output, float t, const char* eventName, float* previous, float* next) override
    {
        eventOutput = output;
        eventTime = t;
        askedEvent = eventName;
        *previous = cycle[0] + 0.1f;
        *next = cycle[1] - 0.1f;
        return hasCycle;
    }
    void AlignClock(std::int32_t output, float t, float referencePrevious, float referenceNext, float ownPrevious,
                    float ownNext) override
    {
        alignOutput = output;
        aligned = {t, referencePrevious, referenceNext, ownPrevious, ownNext};
    }

    // Answers.
    std::string name = "Node";
    // Borrowed: the test that sets it keeps the pose alive and frees it.
    anim::gr2_local_pose* pose = nullptr;
    float motion = 0.0f;
    float scalar = 0.0f;
    bool looped = false;
    bool hasCycle = true;
    float cycle[2] = {0.0f, 1.0f};

    // Questions.
    float restartTime = NotAsked;
    std::int32_t cycleOutput = -1;
    float cycleTime = NotAsked;
    std::int32_t eventOutput = -1;
    float eventTime = NotAsked;
    std::string askedEvent;
    std::int32_t alignOutput = -1;
    // Holds, in order, the time, the reference's previous and next times and the node's own
    // previous and next; empty until AlignClock is called.
    std::vector<float> aligned;
};

inline OwnedGraphObject<FadeInput> MakeFadeInput(const std::string& name)
{
    using namespace stategraph;
    const kind_description& kind = *FindKind(FadeInput::TokenKind);
    void* token = AllocateFreshToken(kind);
    FillDefaultKindNode(token, kind);
    OwnedGraphObject<FadeInput> made(Create<FadeInput>(__FILE__, __LINE__, nullptr, kind.TokenType, token, true));
    made->name = name;
    // The order of the append calls fixes the output numbers: inside 0, pose 1, scalar 2, events
    // 3. Moving one would break PoseOutput and the offsets counted from it.
    made->AppendOutputEdge(PoseEdge, "Inside");
    // Pairing output 0 with an input of its own is what makes it internal.
    made->PairInternalOutput(0, made->AppendInputEdge(PoseEdge, "Inside"));
    made->AppendOutputEdge(PoseEdge, "Pose");
    made->AppendOutputEdge(ScalarEdge, "Scalar");
    made->AppendOutputEdge(EventEdge, "Events");
    return made;
}
