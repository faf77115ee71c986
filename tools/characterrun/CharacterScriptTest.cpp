/*
 * Checks the script parser from outside, through ParseCharacterScript alone: what it accepts, how
 * it splits a line into frame, verb and arguments, and the exact message for a line it refuses. No
 * character or display is needed, as parsing does not look up the states, nodes or clips a script
 * names.
 */
#include "tools/characterrun/CharacterScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(CharacterScript, ReadsCommandsAndSkipsBlankAndCommentLines)
{
    std::vector<CharacterCommand> commands;
    std::string error;
    // One text covers several line forms: a comment, an empty line, one of blanks only, a carriage
    // return at the end, leading blanks, and a last line without a newline. The "0.5" checked
    // below shows that the carriage return does not stick to the last argument.
    ASSERT_TRUE(ParseCharacterScript("# a comment\n\n  \n20 parameter Parameters Speed 0.5\r\n  30 event Events Wave\n45 request Cheer",
                                     commands, error));
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].frame, 20);
    EXPECT_EQ(commands[0].verb, "parameter");
    EXPECT_EQ(commands[0].arguments, (std::vector<std::string>{"Parameters", "Speed", "0.5"}));
    EXPECT_EQ(commands[1].frame, 30);
    EXPECT_EQ(commands[2].arguments, std::vector<std::string>{"Cheer"});
}

TEST(CharacterScript, ReadsTheClipCommands)
{
    std::vector<CharacterCommand> commands;
    std::string error;
    ASSERT_TRUE(ParseCharacterScript("0 register [CHARP]/Animation/Tamo/Generic stand01 loop\n0 play stand01 cut\n"
                                     "5 queue standWin -0.3\n5 mark won 0\n9 mood 3\n9 moodplay buzzerHit 0\n12 talk\n"
                                     "20 silent\n",
                                     commands, error))
        << error;
    ASSERT_EQ(commands.size(), 8u);
    EXPECT_EQ(commands[0].arguments, (std::vector<std::string>{"[CHARP]/Animation/Tamo/Generic", "stand01", "loop"}));
    // The offset passes the number check with its minus sign and is still kept as the text that
    // was written.
    EXPECT_EQ(commands[2].arguments, (std::vector<std::string>{"standWin", "-0.3"}));
    EXPECT_EQ(commands[6].verb, "talk");
    EXPECT_TRUE(commands[6].arguments.empty());
}

TEST(CharacterScript, RefusesTheFirstFaultyLineNamingIt)
{
    struct Case
    {
        const char* line;
        const char* error;
    };
    // The lines break different checks: the frame, the verb, the argument count, the number and
    // the choice of two words. Each is wrong in one way only, so the message does not depend on
    // which check runs first.
    const Case cases[] = {
        {"x request Idle", "line 2: the frame is no number at or above 0"},
        {"-1 request Idle", "line 2: the frame is no number at or above 0"},
        {"10 jump Idle", "line 2: unknown verb 'jump'"},
        {"10 request", "line 2: 'request' takes 1 arguments"},
        {"10 event Events Wave Now", "line 2: 'event' takes 2 arguments"},
        {"10 parameter Parameters Speed fast", "line 2: the value is no number"},
        {"10 queue stand01 soon", "line 2: the value is no number"},
        {"10 mood calm", "line 2: the value is no number"},
        {"10 play stand01 blend", "line 2: 'play' takes fade or cut"},
        {"10 register [CHARP]/Animation stand01 twice", "line 2: 'register' takes loop or once"},
        {"10 talk loudly", "line 2: 'talk' takes 0 arguments"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        std::vector<CharacterCommand> commands;
        std::string error;
        EXPECT_FALSE(ParseCharacterScript(std::string("5 force Idle\n") + c.line + "\n6 force Idle\n", commands, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(commands.size(), 1u);
    }
}
