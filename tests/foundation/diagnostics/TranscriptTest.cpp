/*
 * Records events through the static Transcript::Record and checks that they reach the open
 * TranscriptWriter's kept lines, its listeners and its file. Each line is the current frame, a
 * space and the formatted event. Opening a writer makes it the current transcript and leaving its
 * scope closes it, so the files are read back only after the inner block ends.
 */
#include "foundation/diagnostics/Transcript.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

TEST(TranscriptTest, WritesOneLinePerEventWithItsFrameAndTellsTheListeners)
{
    Transcript::Record("before any transcript"); // kept nowhere
    const std::string path = ::testing::TempDir() + "transcript-test.txt";
    // Declared outside the writer's block because the listener holds a reference to it.
    std::vector<std::string> heard;
    const std::string names(600, 'x');
    {
        TranscriptWriter writer(path);
        ASSERT_TRUE(writer.IsOpen());
        EXPECT_TRUE(Transcript::IsOpen());
        writer.AddListener([&heard](std::int64_t frame, std::string_view event) {
            heard.push_back(std::to_string(frame) + ":" + std::string(event));
            // The nested event "heard it" does not match this text, so the recursion stops after
            // one level.
            if (event == "menu screen 4")
                Transcript::Record("heard it"); // a listener may record events of its own
        });
        Transcript::Record("state push %s", "StartupState");
        writer.SetFrame(312);
        Transcript::Record("menu screen %d", 4);
        // The line feed becomes a space, which keeps one event on one line.
        Transcript::Record("two\nlines");
        Transcript::Record("long %s.", names.c_str()); // longer than most events: written whole

        // With a writer already open this one stays closed, and its construction must not take
        // events from the first.
        TranscriptWriter second("");
        EXPECT_FALSE(second.IsOpen()) << "one transcript at a time";
        Transcript::Record("after the second");
        EXPECT_TRUE(second.GetLines().empty());

        const std::vector<std::string> expected = {"0 state push StartupState", "312 menu screen 4", "312 heard it",
                                                   "312 two lines", "312 long " + names + ".", "312 after the second"};
        EXPECT_EQ(writer.GetLines(), expected);
    }
    EXPECT_FALSE(Transcript::IsOpen());
    EXPECT_EQ(heard, (std::vector<std::string>{"0:state push StartupState", "312:menu screen 4", "312:heard it",
                                               "312:two lines", "312:long " + names + ".", "312:after the second"}));
    std::ifstream file(path);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "0 state push StartupState\n312 menu screen 4\n312 heard it\n312 two lines\n312 long " + names +
                        ".\n312 after the second\n");
    std::remove(path.c_str());

    // A file that cannot be created leaves no transcript open.
    TranscriptWriter unwritable("/nonexistent-folder/transcript.txt");
    EXPECT_FALSE(unwritable.IsOpen());
    EXPECT_FALSE(Transcript::IsOpen());
}

TEST(TranscriptTest, AWriterThatKeepsNoLinesStillWritesItsFileAndTellsItsListeners)
{
    const std::string path = ::testing::TempDir() + "transcript-unkept-test.txt";
    std::vector<std::string> heard;
    {
        TranscriptWriter writer(path, TranscriptWriter::Lines::NotKept);
        writer.AddListener([&heard](std::int64_t, std::string_view event) { heard.emplace_back(event); });
        Transcript::Record("state push %s", "StartupState");
        EXPECT_TRUE(writer.GetLines().empty());
    }
    EXPECT_EQ(heard, std::vector<std::string>{"state push StartupState"});
    std::ifstream file(path);
    // No SetFrame call was made, so the event carries frame 0.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()), "0 state push StartupState\n");
    std::remove(path.c_str());
}
