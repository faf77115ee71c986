/*
 * Checks how the end screen's placements and settings are read from XML, kept in the cast manager
 * and described to an editor. The first two tests go through GameEndInfo::Load and Unload, so they
 * publish a CastManager of their own, point the [CP] shortcut at a temporary folder and take both
 * back at the end. The third feeds XML text straight into a plain GameEndInfo and needs neither.
 * The last one sends an object through a recording serializer and looks at the order of its
 * declarations.
 */
#include "data/serialization/CastManager.h"
#include "gameflow/gameend/GameEndInfo.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/data/serialization/ReadFromXml.h"
#include "tests/data/serialization/RecordingSerializer.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/SampleData.h"
#include "tests/ui/base/SampleInterfaceFiles.h"

#include <gtest/gtest.h>

#include <memory>

TEST(GameEndInfoTest, TheSamplePlacementsLoadAsTheDataSetAndMarkThemChanged)
{
    TemporaryFolder folder;
    CopySampleFile(folder, "Common/Credits/GameEndInfo.xml");
    // Has to stand before Load, because the data set's path starts with [CP]:
    // "[CP]/Credits/GameEndInfo.xml" then leads to the sample copied above.
    FileSystem::GetInstance()->AddShortcut("[CP]", (folder.Path().string() + "/Common").c_str());
    auto casts = std::make_unique<CastManager>();
    CastManager::SetInstance(casts.get());

    GameEndInfo* info = GameEndInfo::Load();
    EXPECT_TRUE(info->changed);
    EXPECT_EQ(info->characterPosition[3], Vector3(-5.0f, 0.0f, 4.0f));
    EXPECT_EQ(info->tamoPosition, Vector3(3.0f, 0.0f, 1.0f));
    EXPECT_EQ(info->suitcasePosition[1], Vector3(1.0f, 0.0f, 2.0f));
    EXPECT_FLOAT_EQ(info->scrollTime, 9.0f);
    EXPECT_EQ(info->cameraAnimation, String("[CP]/Cameras/Intro_Cam_Game_01.gr2"));
    EXPECT_EQ(info->lightSetup, String("Finale"));
    EXPECT_NE(casts->FindCast(String(GameEndInfo::DATA_SET)), nullptr);
    GameEndInfo::Unload(info);
    EXPECT_EQ(casts->FindCast(String(GameEndInfo::DATA_SET)), nullptr);

    // The manager was published as a raw pointer that casts still owns, so it is withdrawn before
    // casts is destroyed at the end of the test.
    CastManager::SetInstance(nullptr);
    FileSystem::GetInstance()->RemoveShortcut("[CP]");
}

TEST(GameEndInfoTest, AMissingFileIsNamedOnceAndTheDefaultsStand)
{
    TemporaryFolder folder;
    FileSystem::GetInstance()->AddShortcut("[CP]", (folder.Path().string() + "/Common").c_str());
    auto casts = std::make_unique<CastManager>();
    CastManager::SetInstance(casts.get());

    // Created before Load so that the loader's complaint falls into the capture.
    CapturedLog log;
    GameEndInfo* info = GameEndInfo::Load();
    EXPECT_TRUE(log.Contains("CastTree::Load: Could not load cast from <[CP]/Credits/GameEndInfo.xml>"));
    EXPECT_FALSE(log.Contains("GameEndInfo::Load")) << "the cast loader's line is the one";
    EXPECT_FLOAT_EQ(info->scrollTime, 9.0f);
    GameEndInfo::Unload(info);

    CastManager::SetInstance(nullptr);
    FileSystem::GetInstance()->RemoveShortcut("[CP]");
}

TEST(GameEndInfoTest, ValuesTheFileLacksKeepTheirDefaultsAndAPageTimeIsAtLeastATenth)
{
    const struct
    {
        const char* xml;
        float scrollTime;
        const char* camera;
    } cases[] = {
        {"<Root/>", 9.0f, "[CP]/Cameras/Intro_Cam_Game_01.gr2"},
        {"<Root><F id=\"ScrollTime\" val=\"0\"/></Root>", 0.1f, "[CP]/Cameras/Intro_Cam_Game_01.gr2"},
        {"<Root><F id=\"ScrollTime\" val=\"-4\"/></Root>", 0.1f, "[CP]/Cameras/Intro_Cam_Game_01.gr2"},
        {"<Root><F id=\"ScrollTime\" val=\"0.05\"/></Root>", 0.05f, "[CP]/Cameras/Intro_Cam_Game_01.gr2"},
        {"<Root><F id=\"ScrollTime\" val=\"2.5\"/><Section id=\"Camera settings\">"
         "<S id=\"Camera animation\" val=\"a.gr2\"/></Section></Root>",
         2.5f, "a.gr2"},
    };
    // Zero and -4 come back as 0.1, while 0.05 is kept as it is: the replacement applies to values
    // that are not positive.
    for (const auto& c : cases)
    {
        // A fresh object per row, so a value read for one row can't pass for the default in the
        // next.
        GameEndInfo info;
        ReadFromXml(info, c.xml);
        EXPECT_TRUE(info.changed) << c.xml;
        EXPECT_FLOAT_EQ(info.scrollTime, c.scrollTime) << c.xml;
        EXPECT_EQ(info.cameraAnimation, String(c.camera)) << c.xml;
        EXPECT_EQ(info.characterRotation[0], Quaternion()) << c.xml;
        EXPECT_EQ(info.lightSetup, String()) << c.xml;
        EXPECT_FLOAT_EQ(info.feedTimeStep, 3.0f);
    }
}

TEST(GameEndInfoTest, TheEditorDescribesEachPlacementAndSetting)
{
    GameEndInfo info;
    RecordingSerializer recording;
    info.Serialize(recording);
    const std::vector<std::string> lines = recording.Declarations();
    // The description stands right before the field it describes.
    const auto describedBy = [&lines](const std::string& field) {
        // Starts at 1 because the answer is the line before the match. The leading space and the
        // "=" make the whole end of the name match, not a part of a longer one.
        for (std::size_t i = 1; i < lines.size(); ++i)
            if (lines[i].find(" " + field + "=") != std::string::npos)
                return lines[i - 1];
        return std::string("no field ") + field;
    };
    const struct
    {
        const char* field;
        const char* hint;
    } cases[] = {
        {"Character 1 Position", "hint Tooltip=1. character"},
        {"Character 4 Position", "hint Tooltip=4. character"},
        {"Host Character Position", "hint Tooltip=Host character"},
        {"Tamo Character Position", "hint Tooltip=Tamo character"},
        {"Suitcase1 Position", "hint Tooltip=Suitcase"},
        {"ScrollTime", "hint Tooltip=Time to scroll one page of credits"},
        {"Light Setup", "hint Tooltip=Name of the light setup used for credits"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(describedBy(c.field), c.hint) << c.field;
    // The camera animation does have a hint, but one without a tooltip; rfind with position 0
    // tests that the line begins with "hint ".
    const std::string animationHint = describedBy("Camera animation");
    EXPECT_EQ(animationHint.rfind("hint ", 0), 0u) << animationHint;
    EXPECT_EQ(animationHint.find("Tooltip"), std::string::npos) << animationHint;
}
