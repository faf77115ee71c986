/*
 * Runs CheckCommandLine over a table of argument lists and compares the frame count and the
 * refusal text, which is empty when the line is accepted. Further calls check the file names and
 * the display mode, which the table leaves out.
 */
#include "app/CommandLineCheck.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{
// The expected frames value is 0 both for a line without that option and for a refused line, so
// the refusal text is what tells the two apart.
struct CommandLineCase
{
    std::vector<const char*> arguments;
    std::int32_t frames;
    std::string refusal;
};

std::vector<String> ToStrings(const std::vector<const char*>& arguments)
{
    std::vector<String> strings;
    for (const char* argument : arguments)
        strings.push_back(String(argument));
    return strings;
}
} // namespace

TEST(CommandLineCheckTest, ReadsTheOptionsAndRefusesValuesThatDoNotParseAndUnknownOptions)
{
    // These shared endings begin with the quote that closes the option's name; a row puts "option
    // '" and the offending argument in front.
    const std::string framesRule = "': the number of frames must be a whole number from 1 to 2147483647";
    const std::string modeRule =
        "': the display mode must read WIDTHxHEIGHTxRATE, whole numbers with a width and height from 1 on, e.g. "
        "1920x1080x60";
    const std::string unknown = "': no such option; the options are --frames=N, --display-mode=WIDTHxHEIGHTxRATE, "
                                "--input-script=FILE, --transcript=FILE, --settings=FILE, --autotest and --log";
    // A refusal discards what was read before it: "--frames=5" followed by a bad display mode
    // gives 0 frames, not 5. The value must be digits from start to end, so a plus sign, a leading
    // blank and a trailing letter are refused. 2147483647 is the largest 32-bit signed number and
    // passes; one more is refused, as is a number too long for 64 bits. Options must match in
    // full, and a value belongs behind '=' in the same argument, so "--frames" followed by "100"
    // is unknown.
    const CommandLineCase cases[] = {
        {{}, 0, ""},
        {{"--autotest", "--log", "--display-mode=1920x1080x60", "--frames=120"}, 120, ""},
        {{"--frames=120", "--frames=5"}, 5, ""},
        {{"--display-mode=333x333x0"}, 0, ""}, // readable though no adapter lists it
        {{"--frames=abc"}, 0, "option '--frames=abc" + framesRule},
        {{"--frames="}, 0, "option '--frames=" + framesRule},
        {{"--frames=12x"}, 0, "option '--frames=12x" + framesRule},
        {{"--frames=0"}, 0, "option '--frames=0" + framesRule},
        {{"--frames=-3"}, 0, "option '--frames=-3" + framesRule},
        {{"--frames=+3"}, 0, "option '--frames=+3" + framesRule},
        {{"--frames= 3"}, 0, "option '--frames= 3" + framesRule},
        {{"--frames=2147483647"}, 2147483647, ""},
        {{"--frames=2147483648"}, 0, "option '--frames=2147483648" + framesRule},
        {{"--frames=99999999999999999999"}, 0, "option '--frames=99999999999999999999" + framesRule},
        {{"--display-mode=0x0x0"}, 0, "option '--display-mode=0x0x0" + modeRule},
        {{"--display-mode=-1920x1080x60"}, 0, "option '--display-mode=-1920x1080x60" + modeRule},
        {{"--display-mode=1920x-1080x60"}, 0, "option '--display-mode=1920x-1080x60" + modeRule},
        {{"--display-mode=99999999999x1080x60"}, 0, "option '--display-mode=99999999999x1080x60" + modeRule},
        {{"--display-mode=1920x1080x60x"}, 0, "option '--display-mode=1920x1080x60x" + modeRule},
        {{"--display-mode=1920x1080x60 "}, 0, "option '--display-mode=1920x1080x60 " + modeRule},
        {{"--frames=5", "--display-mode=big"}, 0, "option '--display-mode=big" + modeRule},
        {{"--display-mode=1920x1080"}, 0, "option '--display-mode=1920x1080" + modeRule},
        {{"--fps=60", "--frames=7"}, 0, "option '--fps=60" + unknown},
        {{"--frames=7", "-log"}, 0, "option '-log" + unknown},
        {{"data"}, 0, "option 'data" + unknown},
        {{"--bogus", "--frames=7"}, 0, "option '--bogus" + unknown},
        {{"--frame=100", "--autotest"}, 0, "option '--frame=100" + unknown},
        {{"--frames", "100"}, 0, "option '--frames" + unknown},
        {{"--autotest=yes"}, 0, "option '--autotest=yes" + unknown},
        {{"--input-script=show.txt", "--transcript=run.log", "--frames=9"}, 9, ""},
        {{"--input-script="}, 0, "option '--input-script=': a file name must follow '='"},
        {{"--transcript="}, 0, "option '--transcript=': a file name must follow '='"},
        {{"--settings="}, 0, "option '--settings=': a file name must follow '='"},
    };
    for (const CommandLineCase& test : cases)
    {
        const CommandLineCheck check = CheckCommandLine(ToStrings(test.arguments));
        // The first argument names the row in a failure message; the empty list has none to take.
        const std::string line = test.arguments.empty() ? "" : test.arguments[0];
        EXPECT_EQ(check.frames, test.frames) << line;
        EXPECT_EQ(check.refusal, test.refusal) << line;
    }
    // The blank in the first name must survive, since the whole rest of the argument after '=' is
    // the file name.
    const CommandLineCheck files =
        CheckCommandLine(ToStrings({"--input-script=a b.txt", "--transcript=out/run.log", "--settings=start.xml"}));
    EXPECT_EQ(files.inputScript, "a b.txt");
    EXPECT_EQ(files.transcript, "out/run.log");
    EXPECT_EQ(files.settings, "start.xml");
    // A mode that was not given is an empty optional, so it can't be confused with numbers that
    // were given.
    EXPECT_FALSE(files.displayMode.has_value());
    const CommandLineCheck mode = CheckCommandLine(ToStrings({"--display-mode=800x600x60", "--display-mode=1920x1080x0"}));
    // Stops the test before the optional is dereferenced while empty.
    ASSERT_TRUE(mode.displayMode.has_value());
    EXPECT_EQ(mode.displayMode->width, 1920) << "the last one counts";
    // The later option replaces the whole mode, so its rate of 0 wins over the earlier 60. Zero is
    // accepted for the rate, though not for width or height.
    EXPECT_EQ(mode.displayMode->refreshRate, 0);
    // The option's text is kept as it was typed and must belong to the same argument as the
    // numbers.
    EXPECT_EQ(mode.displayModeOption, "--display-mode=1920x1080x0");
}
