// The shuffleboard settings: creation by name, the declared fields in order with their tips, and what a
// settings file changes (the push speeds apart, the shooter's visibility, friction and mass kept moving).
#include "minigames/action/shuffleboard/ShuffleboardMiniGameInfo.h"

#include "data/files/File.h"
#include "data/serialization/XmlSerializerToObject.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/minigames/action/common/OwnDeclarations.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The own declarations without their hints.
std::vector<std::string> ShuffleboardOwnNames(ShuffleboardMiniGameInfo& info)
{
    std::vector<std::string> names;
    // Only a line that starts with "hint" is dropped; one that merely contains the word is kept.
    for (const std::string& line : OwnDeclarations(info))
        if (line.rfind("hint", 0) != 0)
            names.push_back(line);
    return names;
}

// Wraps the given field elements in a "MiniGameInfo" section, writes them to a real file and reads
// that into info, so the tests take the same path as a settings file. The folder is declared first
// and therefore destroyed last, after the reader and the file that use it.
void ShuffleboardReadSettings(const std::string& values, ShuffleboardMiniGameInfo& info)
{
    TemporaryFolder folder;
    folder.WriteFile("Settings.xml", "<Root><Section id=\"MiniGameInfo\">" + values + "</Section></Root>");
    File file(String((folder / "Settings.xml").c_str()), 1);
    XmlSerializerToObject reader(file, 0);
    SerializeObject(reader, info);
}

std::int32_t ShuffleboardLogLines(const CapturedLog& log, const std::string& text)
{
    // Held in one local so that both iterators belong to the same vector. A message counts once,
    // however often it contains the text.
    const std::vector<std::string> messages = log.Messages();
    return static_cast<std::int32_t>(
        std::count_if(messages.begin(), messages.end(), [&text](const std::string& m) { return m.find(text) != std::string::npos; }));
}
} // namespace

TEST(ShuffleboardMiniGameInfoTest, IsCreatedByItsClassName)
{
    std::unique_ptr<MiniGameInfo> info(CreateMiniGameInfo("ShuffleboardMiniGame"));
    ASSERT_NE(dynamic_cast<ShuffleboardMiniGameInfo*>(info.get()), nullptr);
}

TEST(ShuffleboardMiniGameInfoTest, DeclaresItsFieldsInOrderWithTheirTips)
{
    ShuffleboardMiniGameInfo info;
    // The order is part of the check. Numbers are the stored floats with six decimals, which is
    // why 158.496 appears as 158.496002. The vector's line ends after the equals sign and the flag
    // is written as 0.
    const std::vector<std::string> expected = {
        "F32 Arrow Length=15.000000",
        "U32 Barely To Easily Threshold=10",
        "Vector3 Board Center=",
        "F32 Disc Mass=0.425000",
        "F32 Disc Radius=0.762000",
        "F32 Max Velocity=50.000000",
        "F32 Min Velocity=50.000000",
        "F32 Friction Coefficient=0.100000",
        "F32 Total Board Length=158.496002",
        "F32 Total Board Width=18.288000",
        "F32 Shooting Zone Length=19.812000",
        "F32 Ten-Off Length=4.572000",
        "F32 Seven Length=9.144000",
        "F32 Eight Width=9.144000",
        "F32 Ten Length=9.144000",
        "F32 Dead Zone Length=36.576000",
        "F32 Strength Percent Per Second=25.000000",
        "F32 Line Width=0.000000",
        "F32 Max Angle Fault=1.100000",
        "F32 Max Strength Fault=0.100000",
        "S32 Difficulty Change Difference=16",
        "Bool Is Aiming Character Visible=0",
    };
    EXPECT_EQ(ShuffleboardOwnNames(info), expected);
    // The tips are looked up in the unfiltered list; only their presence is checked, not which
    // field they follow.
    const std::vector<std::string> all = OwnDeclarations(info);
    for (const char* tip : {"hint Tooltip=The center position of the shuffleboard.",
                            "hint Tooltip=Indicates by how many percent the strength should be increased per second. (Format: 25.0 for 25%)",
                            "hint Tooltip=Indicates whether the character model is visible during the aiming stage."})
        EXPECT_NE(std::find(all.begin(), all.end(), tip), all.end()) << tip;
    EXPECT_EQ(info.GetPushSpeed(0.0f), info.GetPushSpeed(1.0f)) << "every push at 50 with the defaults";
}

TEST(ShuffleboardMiniGameInfoTest, ASettingsFileGivesThePushSpeedsApartAndKeepsTheShooterHidden)
{
    ShuffleboardMiniGameInfo info;
    // The defaults have both velocities at 50, which would hide a mix-up of the two ends. With 20
    // and 60 the speed must run linearly from the minimum at power 0 to the maximum at power 1: 20
    // + 0.5 * (60 - 20) = 40.
    ShuffleboardReadSettings("<Float id=\"Max Velocity\" val=\"60\"/><Float id=\"Min Velocity\" val=\"20\"/>", info);
    EXPECT_EQ(info.GetPushSpeed(0.0f), 20.0f);
    EXPECT_EQ(info.GetPushSpeed(1.0f), 60.0f);
    EXPECT_EQ(info.GetPushSpeed(0.5f), 40.0f);
    EXPECT_FALSE(info.isAimingCharacterVisible) << "a file without the flag";
}

// A value is kept only if it is above 0; otherwise the field gets its default and one line is
// logged. Friction and mass are judged separately, so "-1" with "0" replaces both and logs two
// lines, while "0.2" with "-3" keeps the friction and logs one. The "nan" row matters because each
// ordered comparison with NaN is false: a test for "0 or less" would let it through, a test for
// "not above 0" catches it.
TEST(ShuffleboardMiniGameInfoTest, FrictionOrMassOfZeroOrLessFromAFileTakeTheDefault)
{
    const struct
    {
        const char* friction;
        const char* mass;
        float wantFriction;
        float wantMass;
        std::int32_t lines;
    } cases[] = {
        {"0", "0.5", 0.1f, 0.5f, 1},
        {"-1", "0", 0.1f, 0.425f, 2},
        {"0.2", "-3", 0.2f, 0.425f, 1},
        {"nan", "0.3", 0.1f, 0.3f, 1},
        {"0.05", "1", 0.05f, 1.0f, 0},
    };
    for (const auto& test : cases)
    {
        // A new log for each case keeps the line counts from adding up, and it has to exist before
        // the settings are read to catch their messages.
        CapturedLog log;
        ShuffleboardMiniGameInfo info;
        ShuffleboardReadSettings(std::string("<Float id=\"Friction Coefficient\" val=\"") + test.friction +
                                     "\"/><Float id=\"Disc Mass\" val=\"" + test.mass + "\"/>",
                                 info);
        // Exact comparison works here, as the text "0.2" is expected to read as the same float as
        // the literal 0.2f.
        EXPECT_EQ(info.frictionCoefficient, test.wantFriction) << test.friction;
        EXPECT_EQ(info.discMass, test.wantMass) << test.mass;
        EXPECT_EQ(ShuffleboardLogLines(log, "is not above 0"), test.lines) << test.friction << " " << test.mass;
    }
}
