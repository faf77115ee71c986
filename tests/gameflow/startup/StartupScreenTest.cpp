#include "data/files/FileSystem.h"
#include "gameflow/startup/StartupScreen.h"
#include "tests/data/files/ShortcutFolder.h"
#include "tests/data/serialization/RecordingSerializer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// The picture of an image screen is picked from the content folder: its file hint names "[CP]/" and the
// folder that shortcut stands for.
TEST(StartupScreenTest, TheResourcePathIsPickedFromTheContentFolder)
{
    ShortcutFolder content{"[CP]"};
    const std::string folder = FileSystem::GetInstance()->ResolvePath("[CP]").GetCString();
    ASSERT_FALSE(folder.empty());
    StartupScreen screen;
    RecordingSerializer recorder;
    screen.Serialize(recorder);
    const std::vector<std::string> fileHint = {"hint Shortcut=[CP]/", "hint ShortcutPath=" + folder, "hint Filter=*.*"};
    EXPECT_THAT(recorder.Declarations(), testing::IsSupersetOf(fileHint));
}
