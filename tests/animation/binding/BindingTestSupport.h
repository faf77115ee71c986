#pragma once

#include "animation/binding/AnimationBinding.h"
#include "animation/binding/BindingCache.h"
#include "tests/animation/binding/RecordingSamplingServices.h"
#include "tests/support/animation/AnimationRecordFixture.h"

#include <gtest/gtest.h>

#include <vector>

// A test of the binding cache: recording sampling services while it runs, and afterwards an empty cache
// with its capacity back at 0 (bindings a test leaves in use are a failure).
class BindingCacheTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        SetBindingCacheCapacity(0);
        FlushIdleAnimationBindings();
        EXPECT_EQ(GetFirstBinding(), nullptr) << "a binding is still in use";
    }

    animation_binding_key KeyFor(const animation* clip, const model* target, std::int32_t group = 0)
    {
        animation_binding_key key;
        InitAnimationBindingKey(key, clip, group);
        key.Model = target;
        return key;
    }

    // The idle list, oldest first.
    static std::vector<animation_binding*> IdleBindings()
    {
        std::vector<animation_binding*> idle;
        for (animation_binding* binding = GetFirstIdleBinding(); binding != nullptr; binding = GetNextIdleBinding(binding))
            idle.push_back(binding);
        return idle;
    }

    static std::int32_t LiveBindings()
    {
        std::int32_t count = 0;
        for (animation_binding* binding = GetFirstBinding(); binding != nullptr; binding = GetNextBinding(binding))
            ++count;
        return count;
    }

    RecordingSamplingServices services;
    animation_fixtures::AnimationRecordFixture records;
};
