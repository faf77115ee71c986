/*
 * Checks the left and right renaming of bones and the remap table built from it for a model. The
 * standard mapper is first tested alone, for its choice of word and its buffer limits. It is then
 * called through a counting wrapper while a specification pairs the bones of a small skeleton.
 */
#include "models/gr2/MirrorSpecification.h"

#include "animation/mirror/MirrorSetup.h"
#include "tests/support/animation/AnimationRecordFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace anim;

namespace
{
using animation_fixtures::AnimationRecordFixture;

// Maps names through the standard mapper and counts the requests.
class CountingMapper
{
public:
    // Has the mapper's signature so that it can be bound to an object in place of the standard
    // function.
    bool Map(const char* name, char* buffer, std::int32_t size)
    {
        ++requests;
        return MirrorSpecification::StandardNameMapper(name, buffer, size);
    }
    int requests = 0;
};
} // namespace

TEST(StandardMirrorNameMapper, ReplacesRightOrElseLeftInAnyLetterCase)
{
    struct Case
    {
        const char* name;
        const char* partner;
    };
    // "Right" is looked for first, even behind a "Left": "LeftUpRightDown" changes only its second
    // half. Only the first match is replaced, and a name with neither word is copied and still
    // succeeds.
    for (const Case& c : {Case{"RightArm", "LeftArm"}, Case{"bip_rIGHT_hand", "bip_Left_hand"},
                          Case{"LeftFoot", "RightFoot"}, Case{"left", "Right"}, Case{"Spine", "Spine"},
                          Case{"LeftUpRightDown", "LeftUpLeftDown"}, Case{"RightRight", "LeftRight"}, Case{"", ""}})
    {
        char buffer[MirrorNameBufferSize];
        EXPECT_TRUE(MirrorSpecification::StandardNameMapper(c.name, buffer, sizeof(buffer))) << c.name;
        EXPECT_STREQ(buffer, c.partner) << c.name;
    }
}

TEST(StandardMirrorNameMapper, NameThatDoesNotFitIsRefusedAndTheBufferTerminated)
{
    // "LeftHand" becomes "RightHand": 9 characters and the terminator.
    char buffer[16];
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    EXPECT_TRUE(MirrorSpecification::StandardNameMapper("LeftHand", buffer, 10));
    EXPECT_STREQ(buffer, "RightHand");
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    // One byte short, as the terminator has no room. The result is an empty string, and the byte
    // at index 9, just past the stated size, stays untouched.
    EXPECT_FALSE(MirrorSpecification::StandardNameMapper("LeftHand", buffer, 9));
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(buffer[9], 'x');

    // The name is exactly MirrorNameBufferSize characters long and "Right" adds one more.
    const std::string longName = std::string(MirrorNameBufferSize - 4, 'a') + "Left";
    char partner[MirrorNameBufferSize];
    EXPECT_FALSE(MirrorSpecification::StandardNameMapper(longName.c_str(), partner, sizeof(partner)));
    EXPECT_EQ(partner[0], '\0');
}

TEST(EngineMirrorSpecification, PairsTheModelsBonesThroughItsMapper)
{
    AnimationRecordFixture records;
    const skeleton* rig = records.Skeleton({{"Root", -1}, {"LeftArm", 0}, {"RightArm", 0}, {"Head", 0}});
    const model* hero = records.Model(rig, "Hero");
    CountingMapper counting;
    auto* mirror = new MirrorSpecification(hero, MirrorAxisX, MirrorSpecification::NameMapper(&counting, &CountingMapper::Map));
    const gr2_mirror_specification* setup = mirror->GetGr2Specification();
    ASSERT_NE(setup, nullptr);
    // One request for each of the four bones.
    EXPECT_EQ(counting.requests, 4);
    EXPECT_EQ(setup->MirrorAxis, MirrorAxisX);
    // Entry i is the partner of bone i: the arms 1 and 2 swap, while Root and Head map to
    // themselves.
    EXPECT_EQ(std::vector<std::uint16_t>(setup->Remap, setup->Remap + 4), (std::vector<std::uint16_t>{0, 2, 1, 3}));
    mirror->Release();

    MirrorSpecification none(nullptr, MirrorAxisX, &MirrorSpecification::StandardNameMapper);
    EXPECT_EQ(none.GetGr2Specification(), nullptr);
}
