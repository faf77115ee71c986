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
        anim::SetBindingCacheCapacity(0);
        anim::FlushIdleAnimationBindings();
        EXPECT_EQ(anim::GetFirstBinding(), nullptr) << "a binding is still in use";
    }

    anim::animation_binding_key KeyFor(const anim::animation* clip, const anim::model* target, std::int32_t group = 0)
    {
        anim::animation_binding_key key;
        anim::InitAnimationBindingKey(key, clip, group);
        key.Model = target;
        return key;
    }

    // The idle list, oldest first.
    static std::vector<anim::animation_binding*> IdleBindings()
    {
        std::vector<anim::animation_binding*> idle;
        for (anim::animation_binding* binding = anim::GetFirstIdleBinding(); binding != nullptr; binding = anim::GetNextIdleBinding(binding))
            idle.push_back(binding);
        return idle;
    }

    static std::int32_t LiveBindings()
    {
        std::int32_t count = 0;
        for (anim::animation_binding* binding = anim::GetFirstBinding(); binding != nullptr; binding = anim::GetNextBinding(binding))
            ++count;
        return count;
    }

    RecordingSamplingServices services;
    animation_fixtures::AnimationRecordFixture records;
};
