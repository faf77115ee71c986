/*
 * Follows messages from the log call to the callback: how they are formatted, which details travel
 * with them, who receives them and where long ones are cut. The callback is a single global
 * setting, so the order in which captures begin and end decides where a message goes. The captures
 * restore the earlier callback, which keeps the tests independent of one another.
 */
#include "modelfile/runtime/RuntimeLog.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"

#include <gtest/gtest.h>

#include <string>

using namespace modelfile;

TEST(RuntimeLog, MessagesReachTheInstalledCallbackWithTypeOriginSourceAndLine)
{
    CapturedRuntimeLog log;
    // The text is a printf-style format, so %d with 7 ends the message in "type 7". The call
    // returns 0 although a callback took the message.
    EXPECT_EQ(Log(RuntimeLogType::Error, LogOrigin::Compression, "gr2_file_compressor", 42,
                  "Unrecognized compression type %d", 7),
              0);
    LogParameterCheckFailed(LogOrigin::PointerHash, "gr2_pointer_hash", 9);

    const auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].type, RuntimeLogType::Error);
    EXPECT_EQ(entries[0].origin, LogOrigin::Compression);
    EXPECT_EQ(entries[0].sourceFile, "gr2_file_compressor");
    EXPECT_EQ(entries[0].line, 42);
    EXPECT_EQ(entries[0].message, "Unrecognized compression type 7");
    EXPECT_EQ(entries[1].type, RuntimeLogType::Error);
    EXPECT_EQ(entries[1].origin, LogOrigin::PointerHash);
    EXPECT_EQ(entries[1].message, "Parameter check failed. (Verbose logging disabled)");
}

TEST(RuntimeLog, CallbackIsReplacedAndRestoredAndNoneDropsMessages)
{
    const RuntimeLogCallback before = GetLogCallback();
    {
        CapturedRuntimeLog outer;
        {
            CapturedRuntimeLog inner;
            Log(RuntimeLogType::Warning, LogOrigin::Model, "gr2_model", 1, "inner");
            EXPECT_EQ(inner.Messages().size(), 1u);
        }
        Log(RuntimeLogType::Warning, LogOrigin::Model, "gr2_model", 2, "outer");
        // Only the second message is here: while the inner capture was installed it alone received
        // messages, as a replaced callback is not called along.
        EXPECT_EQ(outer.Messages(), std::vector<std::string>{"outer"});

        SetLogCallback({nullptr, &outer}); // a null function removes the callback, user data and all
        EXPECT_EQ(GetLogCallback().userData, nullptr);
        // Without a callback the message is dropped and the call still returns 0, so the outer
        // capture stays at one entry.
        EXPECT_EQ(Log(RuntimeLogType::Error, LogOrigin::Model, "gr2_model", 3, "dropped"), 0);
        EXPECT_EQ(outer.Messages().size(), 1u);
    }
    // The outer capture puts back what it found when it was made, even though the callback was
    // removed in between.
    EXPECT_EQ(GetLogCallback().function, before.function);
}

TEST(RuntimeLog, LongMessagesAreCutToTheBuffer)
{
    CapturedRuntimeLog log;
    const std::string longText(3 * MaximumLogMessageLength, 'x');
    Log(RuntimeLogType::Note, LogOrigin::Unknown, "test", 1, "%s", longText.c_str());
    // One character of the buffer goes to the terminating null, so a text three times the limit
    // arrives as its first MaximumLogMessageLength - 1 characters.
    EXPECT_EQ(log.Messages().at(0), longText.substr(0, MaximumLogMessageLength - 1));
}

TEST(RuntimeLog, OriginNames)
{
    const struct
    {
        std::int32_t origin;
        const char* name;
    } cases[] = {
        {LogOrigin::Skeleton, "Skeleton"},   {LogOrigin::Animation, "Animation"}, {LogOrigin::Model, "Model"},
        {LogOrigin::TrackMask, "TrackMask"}, {LogOrigin::LocalPose, "LocalPose"}, {LogOrigin::WorldPose, "WorldPose"},
        {LogOrigin::Control, "Control"},     {LogOrigin::Compression, "Compression"},
        {LogOrigin::PointerHash, "PointerHash"}, {LogOrigin::DataTypes, "DataTypes"}, {LogOrigin::Curve, "Curve"},
        {-1, "Unknown"}, {1000, "Unknown"},
    };
    // Numbers without an origin, such as -1 and 1000, must give "Unknown" and not fail the lookup.
    for (const auto& row : cases)
        EXPECT_STREQ(GetLogMessageOriginString(row.origin), row.name) << row.origin;
}
