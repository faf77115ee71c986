/*
 * Checks immediate drawing from the helper functions down to the device calls. ImmediateDraw
 * functions write their vertices into the scratch memory of ImmediatePrimitive, which hands them
 * to the device on End; ImmediateRenderer draws from a descriptor and lets a pushed override
 * shader replace the given one. The tests compare the logged calls with the vertices left in the
 * scratch memory. That memory and the ImmediateDrawState are shared by all the tests' draws, and
 * the fixture starts and stops them around each test that uses it.
 */
#include "foundation/math/Vector2.h"
#include "foundation/math/Vector3.h"
#include "render/device/DrawDescriptors.h"
#include "render/immediate/ImmediateDraw.h"
#include "render/immediate/ImmediateDrawState.h"
#include "render/immediate/ImmediateRect.h"
#include "render/immediate/ImmediateRenderer.h"
#include "render/immediate/ImmediateVertex.h"
#include "render/immediate/ShaderOverrideStack.h"
#include "render/cameras/RenderObject.h"
#include "render/shaders/ShaderMaterial.h"
#include "render/textures/TextureManager.h"
#include "tests/render/immediate/ImmediateDrawFixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Takes the first two floats of each vertex, stepping by the vertex size in floats. Started at a
// vertex's u instead of its x, it collects texture coordinates.
std::vector<float> Positions(const float* floats, int vertexCount, int floatsPerVertex)
{
    std::vector<float> xy;
    for (int i = 0; i < vertexCount; ++i)
    {
        xy.push_back(floats[i * floatsPerVertex]);
        xy.push_back(floats[i * floatsPerVertex + 1]);
    }
    return xy;
}

// Reads back the vertices of the last draw, which stay in the scratch memory after End. The
// pointer is null after ImmediatePrimitive::Shutdown, and the cast fits only draws made with the
// 16-byte ColorVertex.
const ColorVertex* DrawnColorVertices() { return static_cast<const ColorVertex*>(ImmediatePrimitive::GetVertices()); }
} // namespace

class ImmediateDrawTest : public ImmediateDrawFixture
{
protected:
    std::vector<std::string> Draws() { return Calls("IDirect3DDevice9::DrawPrimitive"); }
    std::vector<std::string> TextureBindings() { return Calls("IDirect3DDevice9::SetTexture"); }
};

TEST(RectToQuad, MovesTheCornersHalfAPixelAndLeavesZ)
{
    // The z of 7 is a marker that shows whether RectToQuad writes more than x and y.
    Vector3 points[4] = {{0, 0, 7}, {0, 0, 7}, {0, 0, 7}, {0, 0, 7}};
    // The right edge is 10 + 100 - 0.5 = 109.5 and the bottom edge 20 + 50 - 0.5 = 69.5. The
    // corners run round the rectangle from the top left, unlike the strip order of a drawn quad.
    RectToQuad(10.0f, 20.0f, 100.0f, 50.0f, points);
    EXPECT_THAT(Positions(&points[0].x, 4, 3), ElementsAre(9.5f, 19.5f, 109.5f, 19.5f, 109.5f, 69.5f, 9.5f, 69.5f));
    EXPECT_EQ(points[2].z, 7.0f);
}

TEST_F(ImmediateDrawTest, AColoredRectFillsTheQuadAsAStripInTheDeviceColour)
{
    ImmediateDrawColoredRect(10.0f, 20.0f, 100.0f, 50.0f, Color32(0x11223344u));
    EXPECT_THAT(Draws(), ElementsAre("IDirect3DDevice9::DrawPrimitiveUP(5, 2, vertices, 16)"));
    const ColorVertex* vertices = DrawnColorVertices();
    ASSERT_NE(vertices, nullptr);
    // Top left, top right, bottom left, bottom right.
    EXPECT_THAT(Positions(&vertices[0].x, 4, 4), ElementsAre(9.5f, 19.5f, 109.5f, 19.5f, 9.5f, 69.5f, 109.5f, 69.5f));
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(vertices[i].z, 0.0f);
        // Color32 keeps alpha in its lowest byte and the device wants it in the highest, so
        // 0x11223344 becomes 0x44112233.
        EXPECT_EQ(vertices[i].colour, 0x44112233u);
    }
}

TEST_F(ImmediateDrawTest, EachPrimitiveDrawsItsVerticesInItsOrder)
{
    const Vector3 p[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    // The colours serve as vertex numbers: reading them back shows which corner went where.
    const std::uint32_t c[4] = {1, 2, 3, 4};
    struct Case
    {
        const char* name;
        std::function<void()> draw;
        const char* call;
        std::vector<std::uint32_t> colours;
    };
    // The first number of a call is the primitive type (2 line list, 4 triangle list, 5 triangle
    // strip), the second the primitive count. A strip needs the last two corners of the quad
    // swapped, hence 1, 2, 4, 3. The outline repeats each corner, as a line list shares no
    // vertices: 4 lines, 8 vertices.
    const Case cases[] = {
        {"Line", [&] { ImmediateDraw::Line(p[0], p[1], c[0], c[1]); },
         "IDirect3DDevice9::DrawPrimitiveUP(2, 1, vertices, 16)", {1, 2}},
        {"Triangle", [&] { ImmediateDraw::Triangle(p[0], p[1], p[2], c[0], c[1], c[2]); },
         "IDirect3DDevice9::DrawPrimitiveUP(4, 1, vertices, 16)", {1, 2, 3}},
        {"ColoredQuad", [&] { ImmediateDraw::ColoredQuad(p, c); },
         "IDirect3DDevice9::DrawPrimitiveUP(5, 2, vertices, 16)", {1, 2, 4, 3}},
        {"QuadOutline", [&] { ImmediateDraw::QuadOutline(p, c); },
         "IDirect3DDevice9::DrawPrimitiveUP(2, 4, vertices, 16)", {1, 2, 2, 3, 3, 4, 4, 1}},
    };
    for (const Case& drawCase : cases)
    {
        // Without this the calls of the earlier cases would still be in the log and ElementsAre
        // would fail.
        ClearCalls();
        drawCase.draw();
        EXPECT_THAT(Draws(), ElementsAre(drawCase.call)) << drawCase.name;
        std::vector<std::uint32_t> colours;
        for (std::size_t i = 0; i < drawCase.colours.size(); ++i)
            colours.push_back(DrawnColorVertices()[i].colour);
        EXPECT_EQ(colours, drawCase.colours) << drawCase.name;
        EXPECT_THAT(TextureBindings(), IsEmpty()) << drawCase.name;
    }
}

TEST_F(ImmediateDrawTest, TexturedPrimitivesLendTheTextureToTheirMaterialForTheDrawOnly)
{
    ImmediateDraw::Texture* texture = m_textureManager->CreateTexture(4, 4, D3DFMT_A8R8G8B8, 1);
    const Vector3 p[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const std::uint32_t c[4] = {1, 2, 3, 4};
    const Vector2 t[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    ImmediateDraw::TexturedQuad(p, c, t, texture);
    const TexturedVertex* quad = static_cast<const TexturedVertex*>(ImmediatePrimitive::GetVertices());
    // A TexturedVertex is 24 bytes, so u and v recur every 6 floats. Corner 3 comes before corner
    // 2 here too, as the strip requires.
    EXPECT_THAT(Positions(&quad[0].u, 4, 6), ElementsAre(0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(quad[2].colour, 4u);
    EXPECT_THAT(Draws(), ElementsAre("IDirect3DDevice9::DrawPrimitiveUP(5, 2, vertices, 24)"));
    EXPECT_THAT(TextureBindings(), ElementsAre("IDirect3DDevice9::SetTexture(0, texture)"));
    EXPECT_EQ(StageTexture(0), DeviceTextureOf(*texture));
    // The material is shared by later textured draws, so it must not go on referring to a texture
    // that its caller releases, as this test does at the end.
    EXPECT_EQ(ImmediateDrawState::Get()->texturedMaterial->GetTexture(0), nullptr);

    ClearCalls();
    ImmediateDraw::TexturedTriangle({p[0], p[1], p[2]}, {c[0], c[1], c[2]}, {t[0], t[1], t[2]}, texture);
    EXPECT_THAT(Draws(), ElementsAre("IDirect3DDevice9::DrawPrimitiveUP(4, 1, vertices, 24)"));
    EXPECT_EQ(ImmediateDrawState::Get()->texturedMaterial->GetTexture(0), nullptr);
    texture->Release();
}

TEST_F(ImmediateDrawTest, TheTopOverrideShaderDrawsInsteadOfTheGivenOne)
{
    ImmediateDrawState& state = *ImmediateDrawState::Get();
    ImmediateRenderer renderer;
    const TexturedVertex vertices[3] = {};
    const DrawPrimitiveUPDesc desc{state.texturedDeclaration, vertices, D3DPT_TRIANGLELIST, 0, 1};

    // Two overrides are pushed so that the test can tell the top one from the bottom one: the
    // bottom shader would bind a texture.
    PushShaderOverride(state.texturedShader);
    PushShaderOverride(state.colorShader);
    renderer.DrawUserPrimitives(state.texturedShader, state.texturedMaterial, desc);
    EXPECT_THAT(TextureBindings(), IsEmpty()) << "the colour shader samples no texture";

    PopShaderOverride();
    PopShaderOverride();
    // One pop more than there were pushes: popping an empty stack must leave it empty, so that the
    // given shader is used again.
    PopShaderOverride();
    EXPECT_EQ(GetShaderOverride(), nullptr);
    renderer.DrawUserPrimitives(state.texturedShader, state.texturedMaterial, desc);
    EXPECT_THAT(TextureBindings(), ElementsAre("IDirect3DDevice9::SetTexture(0, texture)"))
        << "the textured shader samples its material's texture, here the missing one";
    EXPECT_EQ(Draws().size(), 2u);
}

TEST_F(ImmediateDrawTest, DrawNoneAppliesTheMaterialWithoutADrawAndFlushDoesNothing)
{
    ImmediateDrawState& state = *ImmediateDrawState::Get();
    ImmediateRenderer renderer;
    // The empty filter lists every logged call, so Flush may not touch the device at all.
    renderer.Flush();
    EXPECT_THAT(Calls(""), IsEmpty());
    renderer.DrawNone(state.texturedShader, state.texturedMaterial, DrawNoneDesc{3});
    EXPECT_THAT(TextureBindings(), ElementsAre("IDirect3DDevice9::SetTexture(0, texture)")) << "applied";
    EXPECT_THAT(Draws(), IsEmpty());
    // Wider than Draws(), this filter would also catch DrawIndexedPrimitive.
    EXPECT_THAT(Calls("IDirect3DDevice9::Draw"), IsEmpty());
}

TEST_F(ImmediateDrawTest, ShutdownReleasesTheFontTextureAndThePrimitiveState)
{
    ASSERT_EQ(TextureManager::GetInstance()->GetTextures().created.size(), 1u) << "the font's texture";
    // The fixture's destructor calls this a second time, so stopping has to tolerate a repeat.
    StopImmediateDrawing();
    EXPECT_EQ(ImmediateDrawState::Get(), nullptr);
    EXPECT_THAT(TextureManager::GetInstance()->GetTextures().created, IsEmpty());
}

TEST_F(ImmediateDrawTest, VerticesStoredOneByOneAtTheCursorAreDrawnInOrder)
{
    const ImmediateDrawState& state = *ImmediateDrawState::Get();
    // The last two arguments are the vertex count and the primitive count: two vertices make one
    // line.
    void* start =
        ImmediatePrimitive::Begin(state.colorShader, state.colorMaterial, state.colorDeclaration, D3DPT_LINELIST, 2, 1);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(ImmediatePrimitive::GetVertices(), start);
    for (const std::uint32_t colour : {7u, 9u})
    {
        // It has to be a reference: GetVertices gives access to the cursor itself, and advancing a
        // copy would make the second vertex overwrite the first.
        void*& cursor = ImmediatePrimitive::GetVertices();
        *static_cast<ColorVertex*>(cursor) = ColorVertex{0.0f, 0.0f, 0.0f, colour};
        cursor = static_cast<ColorVertex*>(cursor) + 1;
    }
    ImmediatePrimitive::End();
    EXPECT_THAT(Draws(), ElementsAre("IDirect3DDevice9::DrawPrimitiveUP(2, 1, vertices, 16)"));
    // The vertices are read through start because the cursor has moved past them.
    EXPECT_EQ(static_cast<const ColorVertex*>(start)[0].colour, 7u);
    EXPECT_EQ(static_cast<const ColorVertex*>(start)[1].colour, 9u);

    ImmediatePrimitive::Shutdown();
    EXPECT_EQ(ImmediatePrimitive::GetVertices(), nullptr);
}

TEST_F(ImmediateDrawTest, EachEndDrawsThePreparedVerticesUntilShutdown)
{
    const ImmediateDrawState& state = *ImmediateDrawState::Get();
    ASSERT_NE(
        ImmediatePrimitive::Begin(state.colorShader, state.colorMaterial, state.colorDeclaration, D3DPT_LINELIST, 2, 1),
        nullptr);
    // End does not use up what Begin prepared, so a second End repeats the draw.
    ImmediatePrimitive::End();
    ImmediatePrimitive::End();
    EXPECT_EQ(Draws().size(), 2u);

    ImmediatePrimitive::Shutdown();
    ImmediatePrimitive::End();
    EXPECT_EQ(Draws().size(), 2u) << "the freed vertices are not drawn";
}

TEST_F(ImmediateDrawTest, ScratchMemoryKeepsItsLargestSize)
{
    const Vector3 p[4] = {};
    const std::uint32_t c[4] = {};
    // The outline's 8 vertices of 16 bytes take 128 bytes. The line after it needs just 32, yet
    // the capacity stays at 128.
    ImmediateDraw::QuadOutline(p, c);
    EXPECT_EQ(ImmediatePrimitive::GetCapacity(), 8u * sizeof(ColorVertex));
    ImmediateDraw::Line(p[0], p[1], c[0], c[1]);
    EXPECT_EQ(ImmediatePrimitive::GetCapacity(), 8u * sizeof(ColorVertex));
    EXPECT_EQ(Draws().size(), 2u);
}

TEST(ImmediateRenderer, RenderLetsTheObjectDrawThroughTheRenderer)
{
    // Keeps the address of the renderer it is given, so the test can tell that the renderer passes
    // itself on. No device is open here, so the object draws nothing.
    struct RecordingObject : RenderObject
    {
        void Render(RendererInterface& renderer) override { renderedBy = &renderer; }
        void DrawNow() override {}
        RendererInterface* renderedBy = nullptr;
    };
    RecordingObject object;
    ImmediateRenderer renderer;
    renderer.Render(object);
    EXPECT_EQ(object.renderedBy, &renderer);
}
