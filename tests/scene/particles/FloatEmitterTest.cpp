/*
 * Checks the emitters that yield single floats, the helpers that create, replace and delete them,
 * and the holder that owns one. Samples run on scripted draws, so an expected value is plain
 * arithmetic on a known u. The helpers work on an owning slot whose emitter can be swapped for
 * another kind, and the holder writes a type number ahead of the emitter's section, which lets
 * reading switch kinds first.
 */
#include "scene/particles/ConstantEmitter.h"
#include "scene/particles/FloatEmitterFactory.h"
#include "scene/particles/GenericFloatEmitter.h"
#include "scene/particles/LinearEmitter.h"
#include "tests/data/serialization/RecordingSerializer.h"
#include "tests/data/serialization/ReadFromXml.h"
#include "tests/scene/particles/ScriptedRandom.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using ::testing::ElementsAre;

TEST(FloatEmitterTest, LinearSamplesAroundItsBaseAndReportsTheTopAsMaximum)
{
    ScriptedRandomScope random;
    const LinearEmitter linear(2.0f, 0.5f);
    EXPECT_EQ(linear.GetMaximum(), 2.5f);
    // s = -1, 0, just under 1.
    random->Script({0.0f, 0.5f, 0.999f});
    // u = 0 gives s = 2 * 0 - 1 = -1, so the sample is 2 - 0.5 = 1.5.
    EXPECT_FLOAT_EQ(linear.Sample(), 1.5f);
    EXPECT_FLOAT_EQ(linear.Sample(), 2.0f);
    EXPECT_LT(linear.Sample(), 2.5f);

    const ConstantEmitter constant(3.0f);
    EXPECT_EQ(constant.Sample(), 3.0f);
    EXPECT_EQ(constant.GetMaximum(), 3.0f);
    EXPECT_EQ(random->Remaining(), 0u);
}

TEST(FloatEmitterTest, CreationHelpersAndKindChanges)
{
    EXPECT_EQ(CreateFloatEmitter(FloatEmitter::KIND_LINEAR)->GetKind(), FloatEmitter::KIND_LINEAR);
    // 7 is no known kind, and creation falls back to a constant emitter of value 0.
    EXPECT_EQ(CreateFloatEmitter(7)->GetKind(), FloatEmitter::KIND_CONSTANT);
    EXPECT_EQ(CreateFloatEmitter(7)->GetMaximum(), 0.0f);

    std::unique_ptr<FloatEmitter> slot = CreateConstantEmitter(4.0f);
    const FloatEmitter* before = slot.get();
    // Asking for the kind already in the slot returns false and keeps the same object, values
    // included.
    EXPECT_FALSE(ChangeFloatEmitterKind(slot, FloatEmitter::KIND_CONSTANT));
    EXPECT_EQ(slot.get(), before);
    EXPECT_TRUE(ChangeFloatEmitterKind(slot, FloatEmitter::KIND_LINEAR));
    EXPECT_NE(dynamic_cast<LinearEmitter*>(slot.get()), nullptr);

    DeleteFloatEmitter(slot);
    EXPECT_EQ(slot, nullptr);
    // An empty slot counts as a change whatever kind is asked for, so the result is true.
    EXPECT_TRUE(ChangeFloatEmitterKind(slot, FloatEmitter::KIND_CONSTANT));
    EXPECT_EQ(slot->GetKind(), FloatEmitter::KIND_CONSTANT);
}

TEST(FloatEmitterTest, HolderCopiesKindAndValues)
{
    GenericFloatEmitter source;
    source.SetEmitter(CreateLinearEmitter(2.0f, 0.5f));
    GenericFloatEmitter copy;
    copy = source;
    // Distinct addresses show that the holders do not share one emitter.
    ASSERT_NE(&copy.GetEmitter(), &source.GetEmitter());
    const auto* linear = dynamic_cast<const LinearEmitter*>(&copy.GetEmitter());
    ASSERT_NE(linear, nullptr);
    EXPECT_EQ(linear->GetBase(), 2.0f);
    EXPECT_EQ(linear->GetVariance(), 0.5f);
}

TEST(FloatEmitterTest, HolderWritesTypeThenTheEmitterSection)
{
    GenericFloatEmitter holder;
    holder.SetEmitter(CreateLinearEmitter(2.0f, 0.5f));
    RecordingSerializer writer;
    holder.Serialize(writer);
    ASSERT_FALSE(writer.calls.empty());
    EXPECT_EQ(writer.calls.front(), "Hint 0");
    // The search starts at the type because the calls between the hint and the type are not pinned
    // here.
    const auto type = std::find(writer.calls.begin(), writer.calls.end(), "S32 Type=1");
    EXPECT_THAT(std::vector<std::string>(type, writer.calls.end()),
                ElementsAre("S32 Type=1", "Begin emitter", "F32 Base Value=2.000000", "F32 Variance=0.500000", "End"));
    EXPECT_FALSE(writer.NeedsRefresh());
}

TEST(FloatEmitterTest, HolderReadingAnotherKindSwitchesAndAsksForARefresh)
{
    GenericFloatEmitter holder;
    EXPECT_TRUE(ReadFromXml(holder, R"(<Root><I id="Type" val="1"/><Section id="emitter">
        <F id="Base Value" val="3"/><F id="Variance" val="1"/></Section></Root>)"));
    // Base 3 plus variance 1.
    EXPECT_EQ(holder.GetEmitter().GetMaximum(), 4.0f);

    // The same kind again only reads the values.
    EXPECT_FALSE(ReadFromXml(holder, R"(<Root><I id="Type" val="1"/><Section id="emitter">
        <F id="Base Value" val="5"/></Section></Root>)"));
    // The second text has no variance, so the 1 read before stays: 5 + 1 = 6.
    EXPECT_EQ(holder.GetEmitter().GetMaximum(), 6.0f);
}
