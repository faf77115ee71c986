/*
 * Tests a holder that keeps a base vector emitter at index 0 and keyed extra entries behind it,
 * each entry with an age and a flag. Picking turns one uniform draw into an index among the
 * eligible entries, and Update ages entries against a lifetime, expiring the base but removing the
 * copies unless told to keep them. Keys address the extra entries only. Copying and reading
 * rebuild the entries, so the tests check which ages, flags and keys survive.
 */
#include "scene/particles/BoxEmitter.h"
#include "scene/particles/GenericVectorEmitter.h"
#include "scene/particles/SphereEmitter.h"
#include "scene/particles/VectorEmitterFactory.h"
#include "tests/data/serialization/RecordingSerializer.h"
#include "tests/data/serialization/ReadFromXml.h"
#include "tests/scene/particles/ScriptedRandom.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using ::testing::ElementsAre;

namespace
{
// A point base at the origin with two box copies keyed 1 and 2.
class GenericVectorEmitterTest : public ::testing::Test
{
protected:
    GenericVectorEmitterTest() : m_holder(CreatePointEmitter(Vector3::Zero)) {}

    void AddTwoBoxes()
    {
        m_holder.AddBoxEmitter({1.0f, 0.0f, 0.0f}, Vector3::One, 1);
        m_holder.AddBoxEmitter({2.0f, 0.0f, 0.0f}, Vector3::One, 2);
    }

    ScriptedRandomScope m_random;
    GenericVectorEmitter m_holder;
};
} // namespace

TEST_F(GenericVectorEmitterTest, PickEntryLeavesOutAnExpiredOrSkippedBase)
{
    EXPECT_EQ(m_holder.PickEntry(false), 0);
    m_holder.AddClone(1);
    m_holder.ExpireEntry(0);
    // With the base expired, the clone at index 1 is the only candidate left.
    EXPECT_EQ(m_holder.PickEntry(false), 1);
    EXPECT_EQ(m_random->Remaining(), 0u);

    // [live base, A, B]: u * 3 truncated; [skipped base, A, B]: 1 + u * 2 truncated.
    m_holder.ResetBase(CreatePointEmitter(Vector3::Zero));
    // ResetBase has dropped the clone made above and put in a live base, so the boxes land at
    // indices 1 and 2.
    AddTwoBoxes();
    struct Case
    {
        bool skipBase;
        float draw;
        // For example, 0.4 * 3 = 1.2 gives index 1, and with the base skipped 0.6 * 2 = 1.2 gives
        // 1 + 1 = 2.
        std::int32_t index;
    } const cases[] = {{false, 0.0f, 0}, {false, 0.4f, 1}, {false, 0.99f, 2}, {true, 0.0f, 1}, {true, 0.6f, 2}};
    for (const Case& c : cases)
    {
        m_random->Script({c.draw});
        EXPECT_EQ(m_holder.PickEntry(c.skipBase), c.index) << c.draw;
    }
}

TEST_F(GenericVectorEmitterTest, PickFlaggedEntryChoosesAmongFlaggedOnes)
{
    AddTwoBoxes();
    // Clearing box 1 leaves indices 0 and 2 flagged, so a draw of 0.99 takes the second of two
    // candidates, which is index 2.
    m_holder.SetEntryFlagByKey(1, false);
    m_random->Script({0.0f, 0.99f});
    EXPECT_EQ(m_holder.PickFlaggedEntry(false), 0);
    EXPECT_EQ(m_holder.PickFlaggedEntry(false), 2);
    m_random->Script({0.0f});
    EXPECT_EQ(m_holder.PickFlaggedEntry(true), 2);
    m_holder.SetEntryFlag(2, false);
    // With the base skipped and both boxes unflagged there is no candidate, and the result is -1
    // instead of a valid index.
    EXPECT_EQ(m_holder.PickFlaggedEntry(true), -1);
}

TEST_F(GenericVectorEmitterTest, UpdateAgesEntriesAgainstTheLifetime)
{
    // Lifetime 0 means no limit, and the age does not advance either.
    EXPECT_TRUE(m_holder.Update(0.1f, 0.0f));
    EXPECT_EQ(m_holder.GetEntryAge(0), 0.0f);

    // 0.6 exceeds the lifetime of 0.5. Update returns false once no live entry remains.
    EXPECT_FALSE(m_holder.Update(0.6f, 0.5f));
    EXPECT_EQ(m_holder.GetEntryAge(0), GenericVectorEmitter::EXPIRED);
    // An expired base does not run again, even with lifetime 0, until it is revived.
    EXPECT_FALSE(m_holder.Update(0.1f, 0.0f));

    // Copies disappear after their lifetime; the expired base stays.
    AddTwoBoxes();
    EXPECT_TRUE(m_holder.Update(0.3f, 0.5f));
    // The count includes the expired base, which keeps index 0 reserved for it.
    EXPECT_EQ(m_holder.GetEntryCount(), 3);
    // The boxes reach 0.3 + 0.3 = 0.6, past 0.5.
    EXPECT_FALSE(m_holder.Update(0.3f, 0.5f));
    EXPECT_EQ(m_holder.GetEntryCount(), 1);

    // With keep, copies expire instead.
    AddTwoBoxes();
    EXPECT_FALSE(m_holder.Update(1.0f, 0.5f, true));
    EXPECT_EQ(m_holder.GetEntryCount(), 3);
    EXPECT_EQ(m_holder.GetEntryAge(2), GenericVectorEmitter::EXPIRED);
}

TEST_F(GenericVectorEmitterTest, KeysFindAndRemoveOnlyExtraEntries)
{
    // The base gets the same key as the first box, so a lookup that wrongly included index 0 would
    // show.
    m_holder.GetEmitter(0).SetKey(1);
    AddTwoBoxes();
    EXPECT_EQ(m_holder.FindEntryIndexByKey(2), 2);
    // For an unknown key the index lookup answers 0, the base, while the emitter lookup answers
    // null. A caller cannot tell a miss from the index alone.
    EXPECT_EQ(m_holder.FindEntryIndexByKey(9), 0);
    EXPECT_EQ(m_holder.FindEmitterByKey(9), nullptr);
    EXPECT_EQ(m_holder.FindEmitterByKey(1), &m_holder.GetEmitter(1));

    m_holder.RemoveEntryByKey(1);
    // The second call finds no extra entry with key 1 and must leave the base alone, although its
    // key is 1 too.
    m_holder.RemoveEntryByKey(1);
    EXPECT_EQ(m_holder.GetEntryCount(), 2);
    EXPECT_EQ(m_holder.GetEmitter(0).GetKey(), 1);
    m_holder.RemoveEntry(&m_holder.GetEmitter(0));
    EXPECT_EQ(m_holder.GetEntryCount(), 2);
    m_holder.RemoveEntry(&m_holder.GetEmitter(1));
    EXPECT_EQ(m_holder.GetEntryCount(), 1);
}

TEST_F(GenericVectorEmitterTest, ClonesAndCopiesCarryKindsValuesAgesAndFlags)
{
    m_holder.ResetBase(CreateSphereEmitter({1.0f, 2.0f, 3.0f}, 4.0f));
    m_holder.AddClone(7);
    const auto* clone = dynamic_cast<const SphereEmitter*>(&m_holder.GetEmitter(1));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetKey(), 7);
    EXPECT_EQ(clone->GetRadius(), 4.0f);
    EXPECT_EQ(clone->GetPosition(), Vector3(1.0f, 2.0f, 3.0f));
    // Both entries reach age 0.25 and stay alive, which gives the copies below a non-zero age to
    // carry.
    m_holder.Update(0.25f, 1.0f);
    m_holder.SetEntryFlag(1, false);

    GenericVectorEmitter assigned(CreatePointEmitter(Vector3::Zero));
    assigned.Assign(m_holder);
    ASSERT_EQ(assigned.GetEntryCount(), 2);
    EXPECT_NE(&assigned.GetEmitter(1), &m_holder.GetEmitter(1));
    EXPECT_EQ(GetVectorEmitterKind(&assigned.GetEmitter(1)), VECTOR_EMITTER_SPHERE);
    EXPECT_EQ(assigned.GetEmitter(1).GetKey(), 7);
    EXPECT_EQ(assigned.GetEntryAge(1), 0.25f);
    // Assign takes the flags from the source along with the ages.
    EXPECT_FALSE(assigned.GetEntryFlag(1));

    // CopyEntries keeps the flags the entries had and flags new ones.
    GenericVectorEmitter copied(CreateBoxEmitter(Vector3::Zero, Vector3::One));
    // The flags are set opposite to the source's, false against true at index 0, so the checks
    // below tell kept flags from copied ones.
    copied.SetEntryFlag(0, false);
    copied.CopyEntries(m_holder);
    ASSERT_EQ(copied.GetEntryCount(), 2);
    EXPECT_EQ(GetVectorEmitterKind(&copied.GetEmitter(0)), VECTOR_EMITTER_SPHERE);
    EXPECT_EQ(copied.GetEntryAge(0), 0.25f);
    EXPECT_FALSE(copied.GetEntryFlag(0));
    EXPECT_TRUE(copied.GetEntryFlag(1));
}

TEST_F(GenericVectorEmitterTest, WritesTypeThenTheBaseSection)
{
    m_holder.ResetBase(CreateBoxEmitter({1.0f, 2.0f, 3.0f}, Vector3::One));
    RecordingSerializer writer;
    m_holder.Serialize(writer);
    const auto type = std::find(writer.calls.begin(), writer.calls.end(), "S32 Type=1");
    EXPECT_THAT(std::vector<std::string>(type, writer.calls.end()),
                ElementsAre("S32 Type=1", "Begin emitter", "Vector3 Position=", "Vector3 Size=", "End"));
}

TEST_F(GenericVectorEmitterTest, ReadingSwitchesKindsAboveZeroAndRebuildsCopiesAsClones)
{
    AddTwoBoxes();
    // The entries get a non-zero age first, so the 0 checked at the end shows that the copies were
    // made anew.
    m_holder.Update(0.2f, 1.0f);
    EXPECT_TRUE(ReadFromXml(m_holder, R"(<Root><I id="Type" val="2"/><Section id="emitter">
        <V id="Position" x="1" y="2" z="3"/><F id="radius" val="5"/></Section></Root>)"));
    ASSERT_EQ(m_holder.GetEntryCount(), 3);
    for (std::int32_t i = 0; i < 3; ++i)
    {
        const auto* sphere = dynamic_cast<const SphereEmitter*>(&m_holder.GetEmitter(i));
        ASSERT_NE(sphere, nullptr) << i;
        EXPECT_EQ(sphere->GetRadius(), 5.0f);
        EXPECT_EQ(sphere->GetPosition(), Vector3(1.0f, 2.0f, 3.0f));
        // The rebuilt copies keep keys 1 and 2, which here equal their indices, and the base has
        // key 0.
        EXPECT_EQ(sphere->GetKey(), i);
    }
    EXPECT_EQ(m_holder.GetEntryAge(2), 0.0f);

    // "Point" (0) leaves the kind as it is.
    EXPECT_FALSE(ReadFromXml(m_holder, R"(<Root><I id="Type" val="0"/></Root>)"));
    EXPECT_EQ(GetVectorEmitterKind(&m_holder.GetEmitter(0)), VECTOR_EMITTER_SPHERE);
}
