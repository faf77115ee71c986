/*
 * Reads movie declarations from text and checks the result: a tree of members plus functions,
 * bitmaps, text fields, a mode and a script name. The first test uses one declaration with each
 * kind of entry and looks its members up level by level, starting at the root. The second runs a
 * table of faulty declarations, each of which must give the same error code and a message with the
 * number of the offending line.
 */
#include "platform/swf/SwfDeclarationReader.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Copies the error into a std::string so that the tests can compare and print it; on success the
// message is whatever the reader left in it.
std::int32_t Read(const std::string& text, SwfDeclaration& declaration, std::string& message)
{
    SwfString error;
    const std::int32_t result = SwfDeclarationReader::Read(text, declaration, error);
    message = error.c_str();
    return result;
}

std::string Text(const SwfString& text)
{
    return text.c_str();
}
} // namespace

TEST(SwfDeclarationReaderTest, ReadsEveryKindOfEntry)
{
    // The entries are in no special order: the script name comes last, and the object
    // messageBox.messageWindow is declared after a variable has already used it as part of its
    // path. The first line ends in "\r\n" to show that a carriage return is accepted.
    const std::string text = "swfdecl 1\r\n"
                             "# the pause menu\n"
                             "\n"
                             "mode strict\n"
                             "var points s32 -5\n"
                             "var enabled bool true\n"
                             "var ratio f32 0.25\n"
                             "var count u32\n"
                             "var messageBox.messageWindow.headline string \"Say \\\"hi\\\"\\n\"\n"
                             "object messageBox.messageWindow\n"
                             "array gamesWon u32 4 7 8\n"
                             "function Init emits \"RegisterHotspot:100;200\" \"playOnClickSfx\"\n"
                             "method Init\n"
                             "bitmap \"pause texture\"\n"
                             "textfield title.caption \"20310\"\n"
                             "script HudPause\n";
    SwfDeclaration declaration;
    std::string message;
    ASSERT_EQ(Read(text, declaration, message), SWF_OK) << message;

    EXPECT_TRUE(declaration.strict);
    EXPECT_EQ(Text(declaration.script), "HudPause");
    const SwfMember* points = declaration.FindMember(SwfDeclaration::ROOT, "points");
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->value.type, SwfValueType::S32);
    EXPECT_EQ(points->value.s32, -5);
    EXPECT_TRUE(declaration.FindMember(SwfDeclaration::ROOT, "enabled")->value.boolean);
    EXPECT_EQ(declaration.FindMember(SwfDeclaration::ROOT, "ratio")->value.f32, 0.25f);
    // No value is given for count, so it starts at 0.
    EXPECT_EQ(declaration.FindMember(SwfDeclaration::ROOT, "count")->value.u32, 0u);

    const SwfMember* box = declaration.FindMember(SwfDeclaration::ROOT, "messageBox");
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->kind, SwfMemberKind::Object);
    // The lookup takes one name at a time, not a dotted path. Each object member holds the
    // reference that the next lookup starts from, as ROOT does for the top level. The path of the
    // headline has created both objects on the way.
    const SwfMember* window = declaration.FindMember(box->object, "messageWindow");
    ASSERT_NE(window, nullptr);
    const SwfMember* headline = declaration.FindMember(window->object, "headline");
    ASSERT_NE(headline, nullptr);
    // The declaration itself contains backslash escapes, which the reader turns into two quotes
    // and a line break.
    EXPECT_EQ(Text(headline->value.text), "Say \"hi\"\n");

    const SwfMember* games = declaration.FindMember(SwfDeclaration::ROOT, "gamesWon");
    ASSERT_EQ(games->kind, SwfMemberKind::Array);
    // The first number after the type is the length, not a value: four elements, of which 7 and 8
    // fill the first two. The others are 0 but still carry the element type.
    ASSERT_EQ(games->elements.size(), 4u);
    EXPECT_EQ(games->elements[0].u32, 7u);
    EXPECT_EQ(games->elements[1].u32, 8u);
    EXPECT_EQ(games->elements[3].u32, 0u);
    EXPECT_EQ(games->elements[3].type, SwfValueType::U32);

    const SwfFunction* init = declaration.FindFunction("Init", false);
    ASSERT_NE(init, nullptr);
    ASSERT_EQ(init->emits.size(), 2u);
    EXPECT_EQ(Text(init->emits[0]), "RegisterHotspot:100;200");
    // Functions and methods are kept apart, so both may be called Init. The flag chooses between
    // them; false found the function, which is the one that emits.
    EXPECT_NE(declaration.FindFunction("Init", true), nullptr);
    ASSERT_EQ(declaration.bitmaps.size(), 1u);
    EXPECT_EQ(Text(declaration.bitmaps[0]), "pause texture");
    ASSERT_EQ(declaration.textFields.size(), 1u);
    EXPECT_EQ(Text(declaration.textFields[0].path), "title.caption");
    // The content stays a text although it consists of digits. Without quotes it is refused, as
    // the last row of the table below shows.
    EXPECT_EQ(Text(declaration.textFields[0].content), "20310");
}

TEST(SwfDeclarationReaderTest, DamagedLinesAreRefusedWithTheirNumber)
{
    struct Case
    {
        std::string text;
        const char* message;
    };
    // Several rows stand just past a limit: 2147483648 is one more than s32 holds, the path from a
    // to q has 17 names where 16 are allowed, and an array of 4097 elements is one too long.
    // "a..b" fails on the empty name between the dots. A bitmap name is the same with or without
    // quotes, so the two spellings of img clash, whereas a script name may not be quoted at all.
    const Case cases[] = {
        {"", "line 1: not a movie declaration"},
        {"var points s32 0\n", "line 1: not a movie declaration"},
        {"swfdecl 2\n", "line 1: unsupported declaration version"},
        {"swfdecl 1\nvariable x s32\n", "line 2: unknown entry 'variable'"},
        {"swfdecl 1\nvar x int\n", "line 2: unknown type 'int'"},
        {"swfdecl 1\nvar x s32 2147483648\n", "line 2: '2147483648' is no value of the type"},
        {"swfdecl 1\nvar x u32 -1\n", "line 2: '-1' is no value of the type"},
        {"swfdecl 1\nvar x f32 nan\n", "line 2: 'nan' is no value of the type"},
        {"swfdecl 1\nvar x bool yes\n", "line 2: 'yes' is no value of the type"},
        {"swfdecl 1\nvar x string bare\n", "line 2: expected a quoted text, not 'bare'"},
        {"swfdecl 1\nvar x string \"open\n", "line 2: a text has no closing quote"},
        {"swfdecl 1\nvar x string \"\\q\"\n", "line 2: unknown escape '\\q'"},
        {"swfdecl 1\nvar x s32 1 2\n", "line 2: expected var PATH TYPE [VALUE]"},
        {"swfdecl 1\nvar 1x s32\n", "line 2: '1x' is no name"},
        {"swfdecl 1\nvar a..b s32\n", "line 2: '' is no name"},
        {"swfdecl 1\nvar x s32\nvar x u32\n", "line 3: 'x' is declared twice"},
        {"swfdecl 1\nvar x s32\nvar x.y s32\n", "line 3: 'x' is not an object"},
        {"swfdecl 1\nvar x s32\nobject x\n", "line 3: 'x' is declared twice"},
        {"swfdecl 1\nvar a.b.c.d.e.f.g.h.i.j.k.l.m.n.o.p.q s32\n", "line 2: the path is deeper than 16 names"},
        {"swfdecl 1\narray a s32 2 1 2 3\n", "line 2: more initial values than elements"},
        {"swfdecl 1\narray a s32 4097\n", "line 2: an array length is a number up to 4096"},
        {"swfdecl 1\n" + std::string(17, '\n') + [] {
             std::string arrays;
             for (int index = 0; index < 17; ++index)
                 arrays += "array a" + std::to_string(index) + " s32 4096\n";
             return arrays;
         }(),
         "line 35: the arrays hold more than 65536 elements"},
        {"swfdecl 1\nmode strict\nmode permissive\n", "line 3: the mode is given twice"},
        {"swfdecl 1\nscript HudA\nscript HudB\n", "line 3: the script is given twice"},
        {"swfdecl 1\nscript \"HudA\"\n", "line 2: expected script NAME"},
        {"swfdecl 1\nscript 1Hud\n", "line 2: expected script NAME"},
        {"swfdecl 1\nscript\n", "line 2: expected script NAME"},
        {"swfdecl 1\nmode lenient\n", "line 2: expected mode strict|permissive"},
        {"swfdecl 1\nfunction Init emits\n", "line 2: expected function NAME [emits TEXT...]"},
        {"swfdecl 1\nfunction Init calls \"x\"\n", "line 2: expected function NAME [emits TEXT...]"},
        {"swfdecl 1\nmethod Init emits \"\"\n", "line 2: an emitted callback is empty"},
        {"swfdecl 1\nfunction Init\nfunction Init\n", "line 3: 'Init' is declared twice"},
        {"swfdecl 1\nbitmap img\nbitmap \"img\"\n", "line 3: bitmap 'img' is declared twice"},
        {"swfdecl 1\ntextfield t \"1\"\ntextfield t \"2\"\n", "line 3: text field 't' is declared twice"},
        {"swfdecl 1\ntextfield t 20310\n", "line 2: expected a quoted text, not '20310'"},
    };
    for (const Case& row : cases)
    {
        // A new declaration for each row keeps entries of an earlier one from causing a "declared
        // twice" that the text itself doesn't contain.
        SwfDeclaration declaration;
        std::string message;
        // The code is the same for the whole table, so the message is what shows that a row failed
        // for the intended reason and on the intended line.
        EXPECT_EQ(Read(row.text, declaration, message), SWF_ERROR_DECLARATION) << row.text;
        EXPECT_EQ(message, row.message) << row.text;
    }
}
