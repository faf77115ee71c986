/*
 * Checks that pointer positions in an 801 x 601 window convert to layout units, both inside and
 * above the picture.
 */
#include "app/ScreenPointerLayout.h"
#include "tests/render/screen/ScreenLayoutTest.h"

#include <gtest/gtest.h>

TEST_F(ScreenLayoutTest, ThePointerLayoutConvertsWindowPositionsAsTheScreenLayoutDoes)
{
    OpenDevice(801, 601, 801, 601); // the picture is (0, 74, 800, 450)
    const ScreenPointerLayout pointer;
    EXPECT_FLOAT_EQ(pointer.ToLayoutX(801.0f / 2.0f), 640.0f);
    // 453 is 601 less twice the offset of 74.
    EXPECT_FLOAT_EQ(pointer.ToLayoutY(74.0f - 10.0f), -10.0f * 720.0f / 453.0f) << "outside the picture: not clamped";
}
