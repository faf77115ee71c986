/*
 * Checks the main menu's layout data from two sides: which fields it declares, through a
 * serializer that records them, and what a load from "[CP]" yields with and without the file. The
 * data set and the shortcut outlast a single object, so each test has to end with both removed.
 */
#include "data/files/FileSystem.h"
#include "data/serialization/CastManager.h"
#include "tests/data/serialization/RecordingSerializer.h"
#include "ui/menu/MainMenuInfo.h"
#include "tests/support/SampleData.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace
{
// A cast manager to load the data set with and "[CP]" at the given folder.
class MainMenuInfoTest : public ::testing::Test
{
protected:
    MainMenuInfoTest() { CastManager::SetInstance(&m_casts); }
    ~MainMenuInfoTest() override
    {
        // Unloads while the cast manager is still registered, then removes the manager and the
        // shortcut.
        MainMenuInfo::Unload();
        CastManager::SetInstance(nullptr);
        FileSystem::GetInstance()->RemoveShortcut("[CP]");
    }

    static void SetContent(const char* folder) { FileSystem::GetInstance()->AddShortcut("[CP]", folder); }

    CastManager m_casts;
};
} // namespace

TEST_F(MainMenuInfoTest, EveryPlaceIsDeclaredByNameWithItsTooltip)
{
    MainMenuInfo info;
    EXPECT_STREQ(info.GetName().GetCString(), "MainMenu Info");
    RecordingSerializer writer;
    info.Serialize(writer);
    // Guards the range below: seven entries are compared from the front, and at least one more
    // must follow for the last check.
    ASSERT_GE(writer.calls.size(), 8u);
    EXPECT_THAT(std::vector<std::string>(writer.calls.begin(), writer.calls.begin() + 7),
                ElementsAre("Hint 0", "U32 Type=3", "Begin AdditionalData", "String Tooltip=Position of the 1. character",
                            "End", "Vector3 Character 1 Position=",
                            "Quaternion Character 1 Rotation="));
    EXPECT_EQ(writer.calls.back(), "Vector3 Selection Light=");
    // Serialising is enough to mark the object as loaded; Load was never called.
    EXPECT_TRUE(info.IsLoaded());
}

TEST_F(MainMenuInfoTest, TheSampleLayoutLoadsAndAMissingFileKeepsTheDefaults)
{
    SetContent(SampleDataPath("/DvdPc/Common/").c_str());
    MainMenuInfo info;
    ASSERT_TRUE(info.Load());
    EXPECT_EQ(info.GetCharacterPosition(0), Vector3(-3.0f, 0.0f, 2.0f));
    EXPECT_EQ(info.GetCharacterPosition(6), Vector3(3.0f, 0.0f, 2.0f));
    EXPECT_FLOAT_EQ(info.GetCharacterRotation(6).y, -0.259f);
    EXPECT_EQ(info.GetSelectionLightPosition(), Vector3(0.0f, 4.0f, 1.0f));
    MainMenuInfo::Unload();

    // Removes the shortcut to the sample folder before the name is given to a folder that does not
    // exist.
    FileSystem::GetInstance()->RemoveShortcut("[CP]");
    SetContent("/nonexistent/velmora/");
    MainMenuInfo missing;
    EXPECT_FALSE(missing.Load());
    // After the failed load, position and rotation still have their initial values: the zero
    // vector and a w of 1.
    EXPECT_EQ(missing.GetCharacterPosition(3), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(missing.GetCharacterRotation(3).w, 1.0f);
    // The data set holds the object as a static member: it goes before the object does.
    MainMenuInfo::Unload();
}
