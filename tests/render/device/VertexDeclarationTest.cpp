/*
 * Checks how a vertex declaration is built from an element list and shared through the device's
 * cache. The fixture opens the device and fills m_list; the tests then ask GetVertexDeclaration
 * for a declaration and read the recorded device calls to see what reached Direct3D. Each
 * declaration taken is handed back with ReleaseVertexDeclaration, because the cache keeps its
 * entry for as long as a user is left.
 */
#include "render/device/VertexDeclaration.h"

#include "platform/d3d9/Direct3DVertexDeclaration9.h"
#include "render/device/VertexElementList.h"
#include "tests/render/device/DeviceFixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

class VertexDeclarationTest : public DeviceFixture
{
protected:
    VertexDeclarationTest()
    {
        Open();
        m_list.Add(VertexElement(0, 0, 3, 0, 0));
        m_list.Add(VertexElement(10, 1, 4, 0, 0));
        m_list.Add(VertexElement(5, 0, 2, 1, 0));
    }

    VertexDeclarationCache& Cache() { return Device().GetVertexDeclarations(); }

    VertexElementList m_list;
};

TEST_F(VertexDeclarationTest, ElementsGetOffsetsAndTypesFromTheList)
{
    ClearCalls();
    VertexDeclaration* declaration = GetVertexDeclaration(m_list);
    // Three 4-byte floats, four single bytes and two floats: 12 + 4 + 8 = 24. The elements
    // therefore start at 0, 12 and 16, the first number in each bracket below.
    EXPECT_EQ(declaration->GetStride(), 24);
    EXPECT_THAT(Calls("IDirect3DDevice9::CreateVertexDeclaration"),
                ElementsAre("IDirect3DDevice9::CreateVertexDeclaration([0 2 0 0] [12 4 10 0] [16 1 5 1])"));

    VertexElementList other;
    other.Add(VertexElement(0, 0, 4, 0, 0));
    other.Add(VertexElement(3, 0, 1, 0, 0));
    other.Add(VertexElement(10, 5, 1, 0, 0));
    other.Add(VertexElement(5, 3, 2, 0, 0)); // 16-bit pairs are not in the table
    VertexDeclaration* second = GetVertexDeclaration(other);
    EXPECT_EQ(second->GetDeviceObject()->Describe(), "[0 3 0 0] [16 0 3 0] [20 4 10 0] [24 0 5 0]");
    ReleaseVertexDeclaration(&declaration);
    ReleaseVertexDeclaration(&second);
    EXPECT_EQ(declaration, nullptr);
}

TEST_F(VertexDeclarationTest, EqualListsShareOneDeclarationUntilTheLastUserLeaves)
{
    VertexDeclaration* first = GetVertexDeclaration(m_list);
    VertexElementList same = m_list;
    VertexDeclaration* second = GetVertexDeclaration(same);
    // The second list is a copy at another address, so the match goes by content. Each call adds
    // one user, hence the count of 2.
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GetReferenceCount(), 2);
    EXPECT_EQ(Cache().GetSize(), 1u);

    ReleaseVertexDeclaration(&first);
    EXPECT_EQ(Cache().GetSize(), 1u);
    EXPECT_EQ(second->GetReferenceCount(), 1);
    ReleaseVertexDeclaration(&second);
    EXPECT_EQ(Cache().GetSize(), 0u);
    ReleaseVertexDeclaration(&second); // null: nothing to do

    VertexDeclaration* again = GetVertexDeclaration(m_list);
    EXPECT_EQ(again->GetReferenceCount(), 1);
    ReleaseVertexDeclaration(&again);
}

TEST_F(VertexDeclarationTest, SetSkipsTheDeclarationTheDeviceAlreadyHasUntilAReset)
{
    VertexDeclaration* declaration = GetVertexDeclaration(m_list);
    ClearCalls();
    declaration->Set();
    declaration->Set();
    EXPECT_EQ(Calls("IDirect3DDevice9::SetVertexDeclaration").size(), 1u);

    D3D9StandIn::SetDeviceState(D3D9StandIn::DeviceState::NotReset);
    EXPECT_EQ(Device().CheckCooperativeLevel(), RenderDevice::DeviceReset);
    declaration->Set();
    // The calls were last cleared before the first Set, so 2 means the reset made the device
    // forget its declaration and this Set went through.
    EXPECT_EQ(Calls("IDirect3DDevice9::SetVertexDeclaration").size(), 2u);
    ReleaseVertexDeclaration(&declaration);
}
