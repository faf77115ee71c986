/*
 * Checks that Log expands %VEC3, %FOURCC and %I64d, reading the text back through CapturedLog.
 */
#include "tests/support/CapturedLog.h"

#include "foundation/math/Vector3.h"

#include <gmock/gmock.h>

#include <cstdint>

using ::testing::ElementsAre;

TEST(LogFormatting, UsesTheEngineFormatter)
{
    CapturedLog log;
    const Vector3 position(1.0f, 2.0f, 3.0f);
    // The first letter goes into the lowest byte, so 0x20534444 prints as "DDS ".
    const std::uint32_t dds = 'D' | ('D' << 8) | ('S' << 16) | (' ' << 24);
    Log("UndoPositionChange:\n    from %VEC3\n", &position);
    Log("%FOURCC|%I64d\n", dds, 10000000000LL);
    EXPECT_THAT(log.Messages(), ElementsAre("UndoPositionChange:\n    from x = 1.000000 y = 2.000000 z = 3.000000\n",
                                            "DDS |10000000000\n"));
}
