/*
 * Feeds script texts to the input script reader and checks what comes back: typed entries on
 * success, or a line number and message on refusal. The first test walks one script that holds
 * each kind of line, then writes it out and reads it again. The second runs a table of malformed
 * scripts, followed by failures that belong to the file and not to a line. The last covers how a
 * waiting event is matched against the words a script gives.
 */
#include "platform/input/InputScript.h"

#include "platform/input/DirectInputKeys.h"
#include "platform/input/XInput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

TEST(InputScriptTest, ReadsEveryKindOfLine)
{
    // Beyond the kinds of line, the text mixes forms the reader must accept: a comment line, a
    // blank line, a trailing comment, keywords in capitals, a key given by number and one line
    // that ends in "\r\n". Entry 6 comes from that last line, so a carriage return left on the
    // word "quit" would spoil it.
    const char* text = "# a scripted start\n"
                       "seed 4711\n"
                       "start 2026-12-15 09:30:05\n"
                       "\n"
                       "at 30 key return down   # confirm\n"
                       "AT 31 KEY 0x1C UP\n"
                       "at 40 pad 1 start press\n"
                       "at 41 mouse left up\n"
                       "at 42 pointer 640 360\n"
                       "at 43 callback Menus/MainMenu.swf onPlay\n"
                       "on \"state push MainMenuState\" every after 5 quit\r\n"
                       "on \"menu screen 4\" key F1 down\n"
                       "at 50 action 0x40574015 1 0.5 for 30\n"
                       "on \"minigame enters NEW BOLT\" motion 0 -12.25 3\n";
    InputScript script;
    InputScriptError error;
    ASSERT_TRUE(ReadInputScript(text, script, error)) << error.line << ": " << error.message;
    EXPECT_EQ(script.seed, 4711u);
    ASSERT_TRUE(script.start.has_value());
    EXPECT_EQ(script.start->year, 2026);
    EXPECT_EQ(script.start->hour, 9);
    EXPECT_EQ(script.start->second, 5);
    ASSERT_EQ(script.entries.size(), 10u);

    const InputScriptEntry& key = script.entries[0];
    EXPECT_EQ(key.line, 5);
    EXPECT_EQ(key.frame, 30);
    EXPECT_EQ(key.action.kind, InputScriptActionKind::Key);
    EXPECT_EQ(key.action.code, DIK_RETURN);
    EXPECT_TRUE(key.action.down);
    // The kept text is the action alone, without the "at 30" before it and without the spaces and
    // comment after it.
    EXPECT_EQ(key.action.text, "key return down");
    // 0x1C is the value of DIK_RETURN, so a key given by number ends up with the same code as one
    // given by name.
    EXPECT_EQ(script.entries[1].action.code, DIK_RETURN);
    EXPECT_FALSE(script.entries[1].action.down);
    EXPECT_EQ(script.entries[2].action.device, 1u);
    EXPECT_EQ(script.entries[2].action.code, XINPUT_GAMEPAD_START);
    // A press sets both flags, so code that looks at down alone takes it for a key going down;
    // press has to be tested as well to tell the two apart.
    EXPECT_TRUE(script.entries[2].action.press && script.entries[2].action.down);
    EXPECT_EQ(script.entries[3].action.kind, InputScriptActionKind::MouseButton);
    EXPECT_EQ(script.entries[4].action.x, 640);
    EXPECT_EQ(script.entries[4].action.y, 360);
    EXPECT_EQ(script.entries[5].action.movie, "Menus/MainMenu.swf");
    EXPECT_EQ(script.entries[5].action.name, "onPlay");

    const InputScriptEntry& every = script.entries[6];
    EXPECT_EQ(every.trigger, InputScriptTrigger::Event);
    EXPECT_EQ(every.event, "state push MainMenuState");
    EXPECT_TRUE(every.every);
    EXPECT_EQ(every.after, 5);
    EXPECT_EQ(every.action.kind, InputScriptActionKind::Quit);
    EXPECT_FALSE(script.entries[7].every);
    // Without "after", an event entry gets a delay of 1 and not 0. This matches the refusal of
    // "after 0" in the table of malformed scripts.
    EXPECT_EQ(script.entries[7].after, 1);
    const InputScriptAction& held = script.entries[8].action;
    EXPECT_EQ(held.kind, InputScriptActionKind::GameAction);
    EXPECT_EQ(held.code, 0x40574015u);
    EXPECT_EQ(held.device, 1u);
    // 0.5, -12.25 and 3 have exact binary forms, so comparing the floats with EXPECT_EQ is sound
    // here. A value such as 0.1 would need a float literal on both sides.
    EXPECT_EQ(held.value, 0.5f);
    EXPECT_EQ(held.frames, 30);
    const InputScriptAction& motion = script.entries[9].action;
    EXPECT_EQ(motion.kind, InputScriptActionKind::Motion);
    // A motion line gives no id. The reader fills in this code itself, so a motion entry carries a
    // code just as the action entry above does.
    EXPECT_EQ(motion.code, 0x40014005u);
    EXPECT_EQ(motion.value, -12.25f);
    EXPECT_EQ(motion.valueY, 3.0f);
    // With no "for FRAMES" the action lasts one frame; the held action above asks for 30.
    EXPECT_EQ(motion.frames, 1);

    // What the writer makes of it reads back the same.
    InputScript again;
    ASSERT_TRUE(ReadInputScript(FormatInputScript(script), again, error)) << error.message;
    // Comparing the two written texts covers the fields the writer puts out without an equality
    // operator for entries. It can't show a field that the writer leaves out, which is why the
    // checks above look at the entries themselves.
    EXPECT_EQ(FormatInputScript(again), FormatInputScript(script));
    EXPECT_EQ(again.entries.size(), script.entries.size());
}

TEST(InputScriptTest, RefusesAMalformedScriptWithItsLineNumber)
{
    struct Case
    {
        const char* text;
        std::int32_t line;
        const char* message;
    };
    // Many rows sit right at a limit: frame 0 where counting starts at 1, pad 4 where 3 is the
    // last, key 0x100 just above one byte, and seed 4294967296, which is one more than 32 bits
    // hold. "2e7" is an ordinary number but too large for a value, while "nan" is refused with the
    // same message. Rows that begin with line breaks, or fail on their second line, show that the
    // reported number follows the text.
    const Case cases[] = {
        {"at 0 quit", 1, "'at' needs a frame number from 1 on"},
        {"at 5", 1, "an action is missing"},
        {"at x quit", 1, "'at' needs a frame number from 1 on"},
        {"\n\nat 3 key NOKEY down", 3, "unknown key 'NOKEY'"},
        {"at 3 key 0x100 down", 1, "unknown key '0x100'"},
        {"at 3 key A held", 1, "a key goes 'down', 'up' or 'press'"},
        {"at 3 pad 4 A down", 1, "a pad is numbered 0 to 3"},
        {"at 3 pad 0 Z down", 1, "unknown pad button 'Z'"},
        {"at 3 mouse wheel down", 1, "unknown mouse button 'wheel'"},
        {"at 3 pointer -1 5", 1, "a pointer moves to X Y, whole numbers from 0 to 32767"},
        {"at 3 pointer 5", 1, "a pointer moves to X Y, whole numbers from 0 to 32767"},
        {"at 3 callback Menu.swf", 1, "a callback names a movie and a callback"},
        {"at 3 quit now", 1, "unexpected 'now' after the action"},
        {"at 3 jump", 1, "unknown action 'jump'"},
        {"at 3 action 0 0 1", 1, "an action names a game action id (0x40574015)"},
        {"at 3 action 0x40574015 4 1", 1, "an action gives a controller from 0 to 3 and a value"},
        {"at 3 action 0x40574015 0 nan", 1, "an action gives a controller from 0 to 3 and a value"},
        {"at 3 action 0x40574015 0 2e7", 1, "an action gives a controller from 0 to 3 and a value"},
        {"at 3 action 0x40574015 0 1 for 0", 1, "a held action ends with 'for FRAMES', 1 to 1000000 frames"},
        {"at 3 action 0x40574015 0 1 30", 1, "a held action ends with 'for FRAMES', 1 to 1000000 frames"},
        {"at 3 motion 0 5", 1, "a motion gives a controller from 0 to 3 and the motion DX DY"},
        {"at 3 motion 0 5 5 for 2 more", 1, "unexpected 'more' after the action"},
        {"on state quit", 1, "'on' needs the event in quotes"},
        {"on \"\" quit", 1, "the event is empty"},
        {"on \"menu quit", 1, "a quoted text is not closed"},
        {"on \"menu\" after 0 quit", 1, "'after' needs a number of frames from 1 on"},
        {"seed -1", 1, "the seed is a whole number from 0 to 4294967295"},
        {"seed 4294967296", 1, "the seed is a whole number from 0 to 4294967295"},
        {"start 2026-02-30 10:00:00", 1, "the start reads YYYY-MM-DD HH:MM:SS, a date and time that exist"},
        {"start 2026-01-01 24:00:00", 1, "the start reads YYYY-MM-DD HH:MM:SS, a date and time that exist"},
        {"start 2026-1-01 10:00:00", 1, "the start reads YYYY-MM-DD HH:MM:SS, a date and time that exist"},
        {"at 3 callback \"My Menu.swf\" onPlay", 1, "quotes enclose only the event of 'on'"},
        {"at 1 quit\npress A", 2, "a line starts with 'at', 'on', 'seed' or 'start', not 'press'"},
    };
    for (const Case& test : cases)
    {
        const std::string_view text(test.text);
        InputScript script;
        // The seed is set beforehand so that the check for an empty script means something: the
        // reader has to clear what the caller's object held, not merely leave it alone.
        script.seed = 1;
        InputScriptError error;
        EXPECT_FALSE(ReadInputScript(text, script, error)) << test.text;
        EXPECT_EQ(error.line, test.line) << test.text;
        EXPECT_EQ(error.message, test.message) << test.text;
        EXPECT_TRUE(script.entries.empty() && !script.seed.has_value()) << "a refused script is empty";
    }
    InputScript script;
    InputScriptError error;
    EXPECT_FALSE(ReadInputScript(std::string_view("at 1 quit\n\0at 2 quit", 20), script, error));
    EXPECT_EQ(error.line, 2);
    EXPECT_EQ(error.message, "the line holds a zero byte");
    EXPECT_EQ(DescribeInputScriptError("run.txt", InputScriptError{3, "bad"}), "run.txt:3: bad");
    EXPECT_FALSE(ReadInputScriptFile("/nonexistent/run.txt", script, error));
    // A failure to read the file belongs to no line, so the description leaves the number out,
    // unlike "run.txt:3: bad" above. The reason in brackets is the system's own error text.
    EXPECT_EQ(DescribeInputScriptError("/nonexistent/run.txt", error),
              "/nonexistent/run.txt: cannot be read (No such file or directory)");
    // A folder is refused like a missing file, not thrown at the caller by the stream library.
    const std::string folder = std::filesystem::temp_directory_path().string();
    EXPECT_FALSE(ReadInputScriptFile(folder, script, error));
    EXPECT_EQ(error.message, "cannot be read (Is a directory)");
    // A file without end is refused at the bound, not read until memory runs out.
    EXPECT_FALSE(ReadInputScriptFile("/dev/zero", script, error));
    EXPECT_EQ(error.message, "cannot be read (larger than 16 MiB)");
}

TEST(InputScriptTest, AnEventMatchesByItsLeadingWords)
{
    EXPECT_TRUE(InputScriptEventMatches("state push MainMenuState", "state push"));
    EXPECT_TRUE(InputScriptEventMatches("state push MainMenuState", "state push MainMenuState"));
    // The match ends at a word boundary. A plain prefix comparison would accept this pair, as
    // "MainMenuState2" begins with "MainMenuState".
    EXPECT_FALSE(InputScriptEventMatches("state push MainMenuState2", "state push MainMenuState"));
    EXPECT_FALSE(InputScriptEventMatches("state pop", "state push"));
    // The script's words must all be present in the event; an event shorter than the pattern
    // doesn't match.
    EXPECT_FALSE(InputScriptEventMatches("state", "state push"));
}
