#include "foundation/diagnostics/CallStack.h"

#include <gmock/gmock.h>

#include <pthread.h>

#include <cstdlib>
#include <cstring>
#include <string>

using ::testing::HasSubstr;

namespace
{
// GetCallStackText leaves out the function that asks for the text.
__attribute__((noinline)) std::string AskForCallStack()
{
    String text;
    GetCallStackText(text);
    return text.GetCString();
}

constexpr int kMarkedFunctionLine = __LINE__ + 2;
__attribute__((noinline)) int MarkedFunction(int value)
{
    return value * 3 + 1;
}

// Stack of a thread that has little of it left (the fatal-error screen asks from whichever thread failed).
constexpr std::size_t kLittleStack = 64 * 1024;

void* LookUpMarkedFunction(void* found)
{
    char file[256];
    std::int32_t line = 0;
    *static_cast<bool*>(found) =
        LookupSourceLine(reinterpret_cast<std::uintptr_t>(&MarkedFunction), file, sizeof(file), line);
    return nullptr;
}
} // namespace

TEST(CallStack, CurrentStackNamesItsCallers)
{
    const std::string text = AskForCallStack();
    EXPECT_THAT(text, ::testing::StartsWith("CallStack_s("));
    EXPECT_THAT(text, ::testing::EndsWith("CallStack_e: }\n"));
    EXPECT_THAT(text, HasSubstr("CallStack_CurrentStackNamesItsCallers_Test::TestBody()"));
    EXPECT_THAT(text, ::testing::Not(HasSubstr("GetCallStackText")));
    EXPECT_THAT(text, ::testing::Not(HasSubstr("AskForCallStack")));
}

// Either form of the preparation leaves lookups working; the form without the first walk loads what a
// lookup needs at that lookup.
TEST(CallStack, BothPreparationsLeaveLookupsWorking)
{
    for (const std::int32_t flag : {1, 0})
    {
        ReleaseSymbols();
        EXPECT_TRUE(InitSymbols(flag)) << flag;
        EXPECT_THAT(AskForCallStack(), HasSubstr("CallStack_BothPreparationsLeaveLookupsWorking_Test::TestBody()"))
            << flag;
    }
    ReleaseSymbols();
    InitSymbols();
}

TEST(CallStack, UnknownAddressesAreNamedSymbolNotFound)
{
    char name[64];
    char file[64];
    std::int32_t line = 7;
    EXPECT_FALSE(LookupSymbolName(1, name, sizeof(name)));
    EXPECT_STREQ(name, "symbol not found");
    EXPECT_FALSE(LookupSourceLine(1, file, sizeof(file), line));
    EXPECT_STREQ(file, "symbol not found");
    EXPECT_EQ(line, 0);

    const std::uintptr_t addresses[] = {1};
    String text;
    FormatCallStack(addresses, 1, text);
    EXPECT_STREQ(text.GetCString(), "CallStack_s(1): {\n  [0x0000000000000001] symbol not found                        "
                                    "              (symbol not found line 0)\nCallStack_e: }\n");
}

TEST(CallStack, SourceLinesComeFromTheProgramsLineTables)
{
    char file[256];
    std::int32_t line = 0;
    ASSERT_TRUE(LookupSourceLine(reinterpret_cast<std::uintptr_t>(&MarkedFunction), file, sizeof(file), line));
    EXPECT_THAT(file, ::testing::EndsWith("CallStackTest.cpp"));
    EXPECT_GE(line, kMarkedFunctionLine);
    EXPECT_LE(line, kMarkedFunctionLine + 2);

    // The file name is cut to the buffer, and the frame line of the text form carries file and line.
    char cut[8];
    ASSERT_TRUE(LookupSourceLine(reinterpret_cast<std::uintptr_t>(&MarkedFunction), cut, sizeof(cut), line));
    EXPECT_EQ(std::strlen(cut), 7u);
    const std::uintptr_t addresses[] = {reinterpret_cast<std::uintptr_t>(&MarkedFunction)};
    String text;
    FormatCallStack(addresses, 1, text);
    EXPECT_THAT(text.GetCString(), HasSubstr("CallStackTest.cpp line " + std::to_string(line) + ")"));
}

// Reading a module's line tables the first time takes far more stack than such a thread has; in a fresh
// process (no table read yet) the lookup still finds the line.
TEST(CallStack, SourceLinesAreFoundFromAThreadWithLittleStack)
{
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            pthread_attr_t attributes;
            pthread_attr_init(&attributes);
            pthread_attr_setstacksize(&attributes, kLittleStack);
            bool found = false;
            pthread_t thread;
            pthread_create(&thread, &attributes, &LookUpMarkedFunction, &found);
            pthread_join(thread, nullptr);
            std::_Exit(found ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

TEST(CallStack, SymbolNamesAreCutToTheBuffer)
{
    char name[10];
    ASSERT_TRUE(LookupSymbolName(reinterpret_cast<std::uintptr_t>(&ParseCallStack), name, sizeof(name)));
    EXPECT_STREQ(name, "ParseCall");
}

TEST(CallStack, TextIsReadBackBlockByBlock)
{
    const std::uintptr_t first[] = {0x1000, 0x2000, 0x3000};
    const std::uintptr_t second[] = {0xABCDEF};
    String formatted = "prefix\n";
    FormatCallStack(first, 3, formatted);
    formatted.Append("between\n");
    FormatCallStack(second, 1, formatted);
    const std::string text = formatted.GetCString();

    std::uintptr_t read[8];
    std::int32_t position = 0;
    std::int32_t end = 0;
    ASSERT_EQ(ParseCallStack(read, 8, text.c_str(), position, end), 3u);
    EXPECT_EQ(position, 7);
    EXPECT_THAT(std::vector<std::uintptr_t>(read, read + 3), ::testing::ElementsAre(0x1000, 0x2000, 0x3000));
    EXPECT_EQ(text.substr(static_cast<std::size_t>(end), 8), "\nbetween");

    position = end;
    ASSERT_EQ(ParseCallStack(read, 8, text.c_str(), position, end), 1u);
    EXPECT_EQ(read[0], 0xABCDEFu);
    EXPECT_EQ(end, static_cast<std::int32_t>(text.size()) - 1);

    // A text that ends with the block itself: end is the text's length.
    String alone;
    FormatCallStack(second, 1, alone);
    std::string cut = alone.GetCString();
    cut.pop_back();
    position = 0;
    ASSERT_EQ(ParseCallStack(read, 8, cut.c_str(), position, end), 1u);
    EXPECT_EQ(end, static_cast<std::int32_t>(cut.size()));

    // A word's first part that begins with "0x" holds its address, even a bare "0x" (zero, not stored).
    const std::string bare = "CallStack_s(2): { [0x][0x1f] [0x20] CallStack_e: }";
    position = 0;
    ASSERT_EQ(ParseCallStack(read, 8, bare.c_str(), position, end), 1u);
    EXPECT_EQ(read[0], 0x20u);

    // Capacity limits what is stored; no complete block, a position of -1 or past the end gives 0.
    position = 0;
    EXPECT_EQ(ParseCallStack(read, 2, text.c_str(), position, end), 2u);
    for (const auto& [source, start] : {std::pair<std::string, std::int32_t>{"CallStack_s(1): { [0x10]", 0},
                                        {text, -1},
                                        {text, static_cast<std::int32_t>(text.size())}})
    {
        std::int32_t cursor = start;
        EXPECT_EQ(ParseCallStack(read, 8, source.c_str(), cursor, end), 0u) << source;
    }
}

TEST(CallStack, BufferFormStopsWhenFull)
{
    const std::uintptr_t addresses[] = {0x1000, 0x2000, 0x3000};
    char buffer[150];
    const std::int32_t length = FormatCallStack(addresses, 3, buffer, sizeof(buffer));
    EXPECT_EQ(length, static_cast<std::int32_t>(std::strlen(buffer)));
    EXPECT_LE(length, 149);
    EXPECT_THAT(buffer, ::testing::StartsWith("CallStack_s(3): {\n  [0x0000000000001000] "));
    EXPECT_THAT(std::string(buffer), ::testing::Not(HasSubstr("03000]")));
}
