/*
 * Hands argument lists to ArgumentStore and checks what it keeps, in which order, and that it logs
 * one message for each argument it drops. The rows cover a list that fits, one with too many
 * arguments and one with too many bytes.
 */
#include "app/ArgumentStore.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The pointers refer to the strings in texts, which must outlive them and stay unchanged.
std::vector<const char*> Pointers(const std::vector<std::string>& texts)
{
    std::vector<const char*> pointers;
    for (const std::string& text : texts)
        pointers.push_back(text.c_str());
    return pointers;
}

TEST(ArgumentStoreTest, KeepsArgumentsInOrderAndDropsWhatDoesNotFit)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> arguments;
        int kept;
        std::size_t dropped;
        std::string lastKept;
    };
    std::vector<std::string> many;
    for (int index = 0; index < 300; ++index)
        many.push_back("--a" + std::to_string(index));
    // Of 300 arguments 256 stay and 44 are dropped. In the last row the 600 characters no longer
    // fit after the 16,000, but the short "--z" behind them does, so a drop does not end the
    // copying.
    const Case cases[] = {
        {"plain", {"velmora", "--log", ""}, 3, 0, ""},
        {"more than 256", many, 256, 44, "--a255"},
        {"more than 16,384 bytes", {"velmora", std::string(16000, 'x'), std::string(600, 'y'), "--z"}, 3, 1, "--z"},
    };
    for (const Case& c : cases)
    {
        // The log must exist before the store, whose constructor reports the drops.
        CapturedLog log;
        const std::vector<const char*> pointers = Pointers(c.arguments);
        const ArgumentStore store(static_cast<int>(pointers.size()), pointers.data());
        ASSERT_EQ(store.GetCount(), c.kept) << c.what;
        EXPECT_EQ(log.Messages().size(), c.dropped) << c.what;
        EXPECT_STREQ(store.GetArguments()[0], c.arguments[0].c_str()) << c.what;
        EXPECT_EQ(store.GetArguments()[c.kept - 1], c.lastKept) << c.what;
    }
}
} // namespace
