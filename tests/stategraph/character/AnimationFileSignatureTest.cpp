#include "stategraph/character/AnimationFileSignature.h"

#include "modelfile/types/UnalignedAccess.h"
#include "tests/support/animation/AnimationFileFixture.h"
#include "tests/support/animation/AnimationRecordFixture.h"

#include <gtest/gtest.h>

#include <optional>

using namespace stategraph;
using namespace modelfile;

using namespace animation_fixtures;

namespace
{
// A file holding animations of the names (nullopt: an unnamed animation), written in the format and read
// back.
std::vector<std::uint8_t> FileOfAnimations(const AnimationFileFormat& format,
                                           const std::vector<std::optional<std::string>>& names)
{
    AnimationRecordFixture records;
    std::vector<const void*> clips;
    for (const auto& name : names)
    {
        animation* clip = records.Animation(name.value_or(""), {});
        if (!name)
            StoreUnaligned<const char*>(
                records.Tree().MemberAddress(reinterpret_cast<unsigned char*>(clip), AnimationType, "Name"), nullptr);
        clips.push_back(clip);
    }
    return WriteAnimationFile(format, records.FileRoot({}, {}, clips));
}

struct SignatureCase
{
    std::vector<std::optional<std::string>> names;
    std::uint32_t crc;
};

class AnimationFileSignatureTest : public testing::TestWithParam<AnimationFileFormat>
{
};
} // namespace

// The CRC covers each animation's index (4 bytes, little-endian) and name, in order; an unnamed animation
// adds its index only. The expected values are zlib's crc32 of those bytes.
TEST_P(AnimationFileSignatureTest, SignsTheOrderAndNamesOfTheAnimations)
{
    const SignatureCase cases[] = {
        {{"Idle", "Walk"}, 0xbc1e0972u},
        {{"Walk", "Idle"}, 0xb1178f00u},
        {{"Idle", "Run"}, 0xb18b6c6eu},
        {{"Idle", std::nullopt}, 0xa4a62726u},
        {{}, 0u},
    };
    for (const SignatureCase& example : cases)
    {
        LoadedAnimationFile file(FileOfAnimations(GetParam(), example.names));
        ASSERT_TRUE(file.Loaded());
        const AnimationFileSignature signature = SignAnimationFile(file.Root());
        EXPECT_EQ(signature.AnimationCount, static_cast<std::int32_t>(example.names.size()));
        EXPECT_EQ(signature.AnimCRC, example.crc) << example.names.size() << " animations";
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, AnimationFileSignatureTest, testing::ValuesIn(AnimationFileFormats),
                         AnimationFileFormatName());

TEST(AnimationFileSignature, ANullFileInfoSignsAsAFileWithoutAnimations)
{
    const AnimationFileSignature signature = SignAnimationFile(nullptr);
    EXPECT_EQ(signature.AnimationCount, 0);
    EXPECT_EQ(signature.AnimCRC, 0u);
}
