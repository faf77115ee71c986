/*
 * Checks OcclusionQuery against a device that counts the visible viewport area for each draw.
 * Create makes the device query, Begin and End enclose the draws that count, Poll tells whether
 * the wait is over, and GetResult gives the pixels. Poll must also answer true when no result can
 * come, or a caller waiting on it would not get on.
 */
#include "platform/d3d9/Direct3DQuery9.h"
#include "render/device/OcclusionQuery.h"
#include "tests/render/device/DeviceFixture.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Twelve floats are 48 bytes, three vertices at the stride of 16. Their positions do not matter,
// since the expected counts come from the viewport alone.
const float kVertices[12] = {};
} // namespace

class OcclusionQueryTest : public DeviceFixture
{
protected:
    OcclusionQueryTest() { Open(); }

    // A draw of one triangle from user memory, through the stand-in directly.
    HRESULT DrawTriangle() { return Direct3DDevice().DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, kVertices, 16); }

    void SetViewport(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height)
    {
        const D3DVIEWPORT9 viewport{x, y, width, height, 0.0f, 1.0f};
        Direct3DDevice().SetViewport(&viewport);
    }
};

TEST_F(OcclusionQueryTest, CountsThePixelsOfTheDrawsBetweenBeginAndEnd)
{
    OcclusionQuery query;
    EXPECT_EQ(query.GetDeviceObject(), nullptr);
    query.Create();
    ASSERT_NE(query.GetDeviceObject(), nullptr);
    EXPECT_THAT(Calls("IDirect3DDevice9::CreateQuery"), ElementsAre("IDirect3DDevice9::CreateQuery(9, query)"));

    Direct3DDevice().BeginScene();
    SetViewport(0, 0, 100, 50);
    EXPECT_EQ(DrawTriangle(), D3D_OK) << "before Begin: not counted";
    ClearCalls();
    query.Begin();
    EXPECT_FALSE(query.Poll()) << "pending until it ends";
    DrawTriangle();
    SetViewport(600, 460, 100, 100); // 40 x 20 of it lies on the 640 x 480 back buffer
    DrawTriangle();
    query.End();
    // Comes after End, so its 800 pixels must not be in the result.
    DrawTriangle();
    Direct3DDevice().EndScene();
    // Outside a scene the device refuses the draw, which shows that the draws above were really
    // accepted.
    EXPECT_EQ(DrawTriangle(), D3DERR_INVALIDCALL);

    EXPECT_TRUE(query.Poll());
    // 5000 from the first viewport and 800 from the clipped one (640 - 600 by 480 - 460) make
    // 5800.
    EXPECT_EQ(query.GetResult(), 100u * 50u + 40u * 20u);
    // Issue(0x2) begins and Issue(0x1) ends the query. The GetData call with null and size 0
    // belongs to End: it fetches nothing and just flushes, so that the commands get to the device.
    // The other two come from the Poll calls.
    EXPECT_THAT(Calls("IDirect3DQuery9"),
                ElementsAre("IDirect3DQuery9::Issue(0x2)", "IDirect3DQuery9::GetData(data, 4, 0x1)",
                            "IDirect3DQuery9::Issue(0x1)", "IDirect3DQuery9::GetData(null, 0, 0x1)",
                            "IDirect3DQuery9::GetData(data, 4, 0x1)"));

    // A new run starts from 0.
    query.Begin();
    query.End();
    EXPECT_TRUE(query.Poll());
    EXPECT_EQ(query.GetResult(), 0u);
}

TEST_F(OcclusionQueryTest, WithoutADeviceQueryNothingIsPendingAndALostDeviceEndsTheWait)
{
    // Create is not called here, so Begin and End have no device query to work on.
    OcclusionQuery empty;
    empty.Begin();
    empty.End();
    EXPECT_TRUE(empty.Poll());
    EXPECT_EQ(empty.GetResult(), 0u);

    OcclusionQuery query;
    query.Create();
    query.Begin();
    D3D9StandIn::SetDeviceState(D3D9StandIn::DeviceState::Lost);
    EXPECT_TRUE(query.Poll()) << "no result will come from a lost device";
}

TEST_F(OcclusionQueryTest, AResetReleasesAndCreatesEveryQueryAgain)
{
    OcclusionQuery first;
    OcclusionQuery second;
    first.Create();
    second.Create();
    ClearCalls();
    CapturedLog log;
    D3D9StandIn::SetDeviceState(D3D9StandIn::DeviceState::NotReset);
    EXPECT_EQ(Device().CheckCooperativeLevel(), RenderDevice::DeviceReset);
    EXPECT_THAT(log.Messages(), IsEmpty()) << "the reset succeeded: no query was held over it";
    // One new device query for each of the two; both must have been released before the reset for
    // it to succeed.
    EXPECT_EQ(Calls("IDirect3DDevice9::CreateQuery").size(), 2u);
    EXPECT_NE(first.GetDeviceObject(), nullptr);
    EXPECT_NE(second.GetDeviceObject(), nullptr);
}

TEST_F(OcclusionQueryTest, TheStandInKnowsOnlyOcclusionQueries)
{
    IDirect3DQuery9* query = nullptr;
    // With a null pointer CreateQuery makes nothing and just tells whether the type is supported.
    EXPECT_EQ(Direct3DDevice().CreateQuery(D3DQUERYTYPE_OCCLUSION, nullptr), D3D_OK);
    EXPECT_EQ(Direct3DDevice().CreateQuery(8, &query), D3DERR_NOTAVAILABLE);
    EXPECT_EQ(query, nullptr);
}
