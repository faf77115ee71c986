/*
 * Checks how shader sources are scanned for preprocessor variables and how the values of those
 * variables are packed into one permutation index. A test writes a source into the temporary
 * folder, loads it through a GpuPreprocessedLibrary, and then looks at the variables found or
 * drives the library's PermutationState. The later tests cover includes and the sources that
 * loading must refuse.
 */
#include "render/shaders/PermutationState.h"

#include "render/shaders/GpuPreprocessedLibrary.h"
#include "tests/render/shaders/ShaderFilesFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

using testing::ElementsAre;

namespace
{
// Libraries scanned from sources in the temporary folder.
class PermutationStateTest : public ShaderFilesFixture
{
protected:
    // Each call overwrites the same scan.psh, so a test can scan several sources in turn. The
    // check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    std::unique_ptr<GpuPreprocessedLibrary> Scan(const std::string& source)
    {
        Write("scan.psh", source);
        std::unique_ptr<GpuPreprocessedLibrary> library(GpuPreprocessedLibrary::Create(0, 1, "[SP]/"));
        EXPECT_TRUE(library->LoadFromSource("[SP]/scan.psh"));
        return library;
    }
};

// Turns each variable into one line of text, in the order the library lists them, so a single
// comparison covers names, order and numbers.
std::vector<std::string> Describe(const GpuPreprocessedLibrary& library)
{
    std::vector<std::string> variables;
    for (const auto& [name, variable] : library.GetVariables())
        variables.push_back(std::string(name.GetCString()) + " highest " + std::to_string(variable.GetHighestValue()) + " bits " +
                            std::to_string(variable.GetBits()) + " default " + std::to_string(variable.GetDefaultValue()));
    return variables;
}
} // namespace

TEST_F(PermutationStateTest, VariablesTakeBitFieldsInNameOrder)
{
    // B compares with 2 and 3 (2 bits), A is tested alone (1 bit): A holds bit 0, B bits 1 and 2.
    const auto library = Scan("#if B == 2 || B == 3\n#endif\n#if A\n#endif\n");
    EXPECT_THAT(Describe(*library), ElementsAre("A highest 1 bits 1 default 0", "B highest 3 bits 2 default 0"));
    // Three bits in all give 2^3 = 8 permutations.
    EXPECT_EQ(library->GetPermutationCount(), 8u);

    PermutationState& state = library->GetPermutationState();
    EXPECT_TRUE(state.SetVariable("B", 3));
    // B starts at bit 1, so 3 becomes 3 << 1 = 6; setting A then adds bit 0 and gives 7.
    EXPECT_EQ(state.GetIndex(), 6u);
    EXPECT_TRUE(state.SetVariable("A", 1));
    EXPECT_EQ(state.GetIndex(), 7u);
    // 5 does not fit A's bit: A takes its default, 0.
    EXPECT_TRUE(state.SetVariable("A", 5));
    EXPECT_EQ(state.GetIndex(), 6u);

    CapturedLog log;
    // An unknown name is refused with a message and leaves the index as it was.
    EXPECT_FALSE(state.SetVariable("C", 1));
    EXPECT_EQ(state.GetIndex(), 6u);
    EXPECT_THAT(log.Messages(), ElementsAre("Variable C is not an option for this shader."));
}

TEST_F(PermutationStateTest, ToStringAndDefinesListTheValuesOfTheCurrentIndex)
{
    const auto library = Scan("#if A\n#elif B == 2\n#endif\n");
    PermutationState& state = library->GetPermutationState();
    // 5 is binary 101: the low bit gives A = 1 and the two bits above it, 10, give B = 2.
    state.SetIndex(5);
    EXPECT_EQ(std::string(state.ToString().GetCString()), "Permutation: (5)A: 1, B: 2, ");
    const ProgramDefines defines = state.GetDefines();
    std::vector<std::string> texts;
    for (const ProgramDefine& define : defines)
        texts.push_back(std::string(define.name.GetCString()) + "=" + define.value.GetCString());
    // The platform define comes first, followed by the variables in name order.
    EXPECT_THAT(texts, ElementsAre("_WINDOWS=1", "A=1", "B=2"));
}

TEST_F(PermutationStateTest, NextVisitsEveryPermutationOnce)
{
    const auto library = Scan("#if A\n#endif\n#if B\n#endif\n");
    PermutationState& state = library->GetPermutationState();
    // Starts at 1 because the initial index is a permutation too. With two one-bit variables Next
    // succeeds three times, then returns false and ends the loop.
    int visited = 1;
    while (state.Next())
        ++visited;
    EXPECT_EQ(visited, 4);
    state.Reset();
    EXPECT_EQ(state.GetIndex(), 0u);

    const auto plain = Scan("float4 main() : COLOR { return 0; }\n");
    EXPECT_EQ(plain->GetPermutationCount(), 1u);
    // Without variables the only permutation is the current one, so there is nothing to move on
    // to.
    EXPECT_FALSE(plain->GetPermutationState().Next());
}

TEST_F(PermutationStateTest, ConditionsBecomeVariables)
{
    struct Case
    {
        const char* source;
        std::vector<std::string> variables;
    };
    // In these cases the default is the lowest value that no comparison names, and the highest
    // value grows to include it. A compared with 0, 1, 2 and 3 gets default 4, which takes three
    // bits. Platform names and commented text give no variables. A #define is scanned like a
    // condition, with spaces and brackets dropped, so "COUNT 2" becomes COUNT2.
    const Case cases[] = {
        {"#if LIGHTS == 2 and FOG\n", {"FOG highest 1 bits 1 default 0", "LIGHTS highest 2 bits 2 default 0"}},
        {"#if (A != 1) && !B\n", {"A highest 1 bits 1 default 0", "B highest 1 bits 1 default 0"}},
        {"#if A == 0\n", {"A highest 1 bits 1 default 1"}},
        {"#if A == 0 || A == 1\n", {"A highest 2 bits 2 default 2"}},
        {"#define COUNT 2\n", {"COUNT2 highest 1 bits 1 default 0"}},
        {"#if _WINDOWS || _Xbox360 or _ps3 | _wii\n", {}},
        {"/* #if HIDDEN\n */ // #if ALSO_HIDDEN\n#if SHOWN // HIDDEN_TOO\n#endif\n", {"SHOWN highest 1 bits 1 default 0"}},
        // A "#" inside a directive starts no directive of its own.
        {"#define JOIN(a, b) a ## b\n", {"JOINa highest 1 bits 1 default 0", "ba##b highest 1 bits 1 default 0"}},
        {"#if A == 0 || A == 1 || A == 3 || A == 2\n", {"A highest 4 bits 3 default 4"}},
    };
    for (const Case& test : cases)
    {
        // The cases share one assertion, so the trace tells which source failed.
        SCOPED_TRACE(test.source);
        EXPECT_EQ(Describe(*Scan(test.source)), test.variables);
    }
}

TEST_F(PermutationStateTest, IncludedFilesAreScannedAndCyclesFail)
{
    // Variables of an included file join those of the including one and are sorted with them, so
    // LIGHTS follows FOG although it is met first.
    Write("lights.h", "#if LIGHTS == 3\n#endif\n");
    const auto library = Scan("#include \"lights.h\"\n#if FOG\n#endif\n");
    EXPECT_THAT(Describe(*library), ElementsAre("FOG highest 1 bits 1 default 0", "LIGHTS highest 3 bits 2 default 0"));

    struct Case
    {
        const char* source;
        const char* message;
    };
    // One file that includes itself directly, and a pair that does so through each other. For the
    // pair, the error names ping.h, the first file to come round again.
    Write("self.h", "#include \"self.h\"\n");
    Write("ping.h", "#include \"pong.h\"\n");
    Write("pong.h", "#include \"ping.h\"\n");
    // A chain of distinct files, each including the next.
    for (int depth = 0; depth < 40; ++depth)
        Write("deep" + std::to_string(depth) + ".h", "#include \"deep" + std::to_string(depth + 1) + ".h\"\n");
    Write("deep40.h", "#if DEEP\n#endif\n");
    // Counting scan.psh as the first file, deep0.h is the second and deep31.h the 33rd, the first
    // one beyond the limit of 32. The chain has no cycle, so only the depth check can stop it.
    const Case cases[] = {
        {"#include \"missing.h\"\n", "Could not read shader source: [SP]/missing.h\n"},
        {"#include \"self.h\"\n", "Shader source [SP]/self.h includes itself.\n"},
        {"#include \"ping.h\"\n", "Shader source [SP]/ping.h includes itself.\n"},
        {"#include \"deep0.h\"\n", "Shader source [SP]/deep31.h is included more than 32 files deep.\n"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.source);
        Write("scan.psh", test.source);
        // A fresh log for each case, so a message from an earlier one cannot satisfy the check.
        CapturedLog log;
        std::unique_ptr<GpuPreprocessedLibrary> failing(GpuPreprocessedLibrary::Create(0, 1, "[SP]/"));
        EXPECT_FALSE(failing->LoadFromSource("[SP]/scan.psh"));
        EXPECT_FALSE(failing->IsSourceScanned());
        EXPECT_TRUE(log.Contains(test.message));
    }
}

// A source takes as many bits of variables as its permutation count can hold: 17 load, 32 do not fit.
TEST_F(PermutationStateTest, ASourceIsRefusedOnlyWhenItsPermutationCountDoesNotFit)
{
    // Builds a source of distinct variables, each tested alone and so taking one bit: the number
    // of variables is also the number of bits.
    const auto sourceWith = [](int variables) {
        std::string source;
        for (int index = 0; index < variables; ++index)
            source += "#if V" + std::to_string(index) + "\n#endif\n";
        return source;
    };
    Write("wide.psh", sourceWith(17));
    std::unique_ptr<GpuPreprocessedLibrary> wide(GpuPreprocessedLibrary::Create(0, 1, "[SP]/"));
    EXPECT_TRUE(wide->LoadFromSource("[SP]/wide.psh"));
    EXPECT_EQ(wide->GetPermutationCount(), 1u << 17);

    Write("widest.psh", sourceWith(32));
    std::unique_ptr<GpuPreprocessedLibrary> widest(GpuPreprocessedLibrary::Create(0, 1, "[SP]/"));
    // 32 one-bit variables need one bit more than the limit of 31 that the message states.
    CapturedLog log;
    EXPECT_FALSE(widest->LoadFromSource("[SP]/widest.psh"));
    EXPECT_TRUE(log.Contains("Shader source [SP]/widest.psh has too many variants: 32 bits, at most 31.\n"));
}
