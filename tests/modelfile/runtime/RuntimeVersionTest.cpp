/*
 * Checks the version the runtime reports and its comparison with the version a caller names. An
 * override of the reported version is global, so the fixture removes it after each test, even one
 * that stops early.
 */
#include "modelfile/runtime/RuntimeVersion.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using namespace modelfile;

namespace
{
// Puts the runtime's own version back when the test ends.
class RuntimeVersionTest : public testing::Test
{
protected:
    ~RuntimeVersionTest() override { OverrideReportedRuntimeVersion(nullptr); }
};
} // namespace

TEST_F(RuntimeVersionTest, TheRuntimeReportsTheVersionItWasBuiltAs)
{
    CapturedRuntimeLog log;
    EXPECT_STREQ(ReportedRuntimeVersionText(), BuiltRuntimeVersionText);
    EXPECT_TRUE(RuntimeVersionMatches(BuiltRuntimeVersion));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(RuntimeVersionTest, AnotherVersionIsReportedAsAMismatch)
{
    // Differs from the built version in the last number only, 1 against 0, so a comparison that
    // left that part out would miss it.
    const RuntimeVersion later{2, 9, 6, 1};
    OverrideReportedRuntimeVersion(&later);
    EXPECT_STREQ(ReportedRuntimeVersionText(), "2.9.6.1");

    CapturedRuntimeLog log;
    EXPECT_FALSE(RuntimeVersionMatches(BuiltRuntimeVersion));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, RuntimeLogType::Error);
    EXPECT_EQ(log.Entries()[0].message, "Version of DLL (2.9.6.1) does not match version of .h (2.9.6.0)");
}
