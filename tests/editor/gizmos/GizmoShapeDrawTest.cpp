/*
 * Checks how the gizmo shapes turn their own state, the highlight and the viewer's position into
 * GizmoDraw calls, using the draws recorded by the render fixture. Many of the shapes draw
 * everything twice, first dimmed for the parts hidden by geometry and then in full colour for the
 * visible parts, so the second half of a recording starts at the draws-per-pass count. Shapes that
 * turn towards the viewer are drawn between PushCamera and PopCamera. The arrows' pulse phase is
 * shared by all 3D segments and moves with each draw, so the number and order of draws in that
 * test matter.
 */
#include "editor/gizmos/EditorGizmo.h"
#include "editor/gizmos/GizmoDraw.h"
#include "editor/gizmos/GizmoDrawScopes.h"
#include "editor/gizmos/GizmoShapes2D.h"
#include "editor/gizmos/GizmoShapes3D.h"
#include "editor/tools/SelectObjectTool.h"
#include "render/cameras/ProjectToScreen.h"
#include "render/shaders/MatrixStack.h"
#include "tests/editor/gizmos/GizmoRenderFixture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{
// Ten times looser than a check at the origin would need, because screen coordinates run into the
// hundreds, where floats are spaced more widely.
MATCHER_P3(IsAt, x, y, z, "")
{
    return std::fabs(arg.x - x) < 1e-4f && std::fabs(arg.y - y) < 1e-4f && std::fabs(arg.z - z) < 1e-4f;
}

// The ARGB renderer colour of a colour given by its bytes in red, green, blue, alpha order.
std::uint32_t Argb(int red, int green, int blue, int alpha)
{
    // Expected colours go through the same ToRenderer as the drawn ones, so Argb(127, 0, 0, 85) is
    // 0x557F0000.
    return GizmoDraw::ToRenderer(Color32(static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                                         static_cast<std::uint8_t>(blue), static_cast<std::uint8_t>(alpha)));
}

// Compares byte by byte, not as whole numbers: 0x0100 and 0x00FF differ by one as numbers, but
// their lowest bytes are 255 apart and do not match.
bool ArgbNear(std::uint32_t a, std::uint32_t b)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 1)
            return false;
    return true;
}

class GizmoShapeDrawTest : public GizmoRenderFixture
{
protected:
    // The depth function of each draw.
    static std::vector<std::uint32_t> DepthFunctions(const std::vector<RecordedDraw>& draws)
    {
        std::vector<std::uint32_t> functions;
        for (const RecordedDraw& drawn : draws)
            functions.push_back(drawn.zFunc);
        return functions;
    }

    // The first half drawn behind geometry, the second in front, with the depth test on.
    static void ExpectTwoPasses(const std::vector<RecordedDraw>& draws, std::size_t perPass)
    {
        // The halves are only meaningful once the total is right, so a wrong count ends the helper
        // before the loop.
        ASSERT_EQ(draws.size(), 2 * perPass);
        for (std::size_t i = 0; i < draws.size(); ++i)
        {
            EXPECT_EQ(draws[i].zEnable, 1u) << i;
            // D3DCMP_GREATER passes where the shape lies behind the stored depth and
            // D3DCMP_LESSEQUAL where it does not, so with unchanged depth a pixel belongs to just
            // one of the two passes.
            EXPECT_EQ(draws[i].zFunc, i < perPass ? D3DCMP_GREATER : D3DCMP_LESSEQUAL) << i;
        }
    }
};

TEST_F(GizmoShapeDrawTest, TheScreenRingIsABandOfTrianglesAndArcsInTwoPasses)
{
    GizmoShapeCircle2D ring(Vector2(100, 100), 50, Color32(255, 0, 0, 255));
    const std::vector<RecordedDraw> draws = Record([&] { ring.Draw(false); });
    // Each of the 64 pieces is two fill triangles, the inner arc and the outer arc, so the visible
    // pass starts at draw 256 and its first arcs are 258 and 259.
    ExpectTwoPasses(draws, 64 * 4);
    EXPECT_EQ(draws[0].cullMode, D3DCULL_NONE);
    // The band reaches 3 to either side of the radius: 100 + 47 - 0.5 = 146.5 inside and 53 from
    // the centre outside.
    EXPECT_THAT(draws[0].vertices[0], IsAt(146.5f, 99.5f, 0.0f)) << "inner edge, half a pixel to the top left";
    EXPECT_THAT(draws[0].vertices[2].x, ::testing::FloatNear(99.5f + 53.0f * std::cos(TwoPi / 64), 1e-3f)) << "outer edge";
    // Dimming and the quarter multiply: red goes 255, 127, 31 and alpha 255, 85, 21.
    EXPECT_EQ(draws[0].vertices[0].colour, Argb(31, 0, 0, 21)) << "dimmed quarter fill";
    EXPECT_EQ(draws[2].vertices[0].colour, Argb(127, 0, 0, 85)) << "dimmed line";
    EXPECT_EQ(draws[256].vertices[0].colour, Argb(63, 0, 0, 63)) << "a quarter of every channel";
    EXPECT_EQ(draws[258].vertices[0].colour, Argb(255, 0, 0, 255));
    EXPECT_EQ(draws[259].vertices[0].colour, Argb(255, 0, 0, 255)) << "outer arc";

    const std::vector<RecordedDraw> highlighted = Record([&] { ring.Draw(true); });
    EXPECT_EQ(highlighted[258].vertices[0].colour, Argb(255, 255, 0, 255)) << "opaque yellow";
}

TEST_F(GizmoShapeDrawTest, TheRectangleFillsAtAQuarterAlphaAndKeepsItsAlphaWhenHighlighted)
{
    GizmoShapeRectangle rectangle(10, 20, 30, 40, Color32(0, 255, 0, 128));
    const std::vector<RecordedDraw> draws = Record([&] { rectangle.Draw(false); });
    ExpectTwoPasses(draws, 2);
    EXPECT_EQ(draws[2].type, D3DPT_TRIANGLESTRIP);
    EXPECT_THAT(draws[2].vertices[0], IsAt(9.5f, 19.5f, 0.0f));
    // Only alpha is cut to a quarter, 128 to 32, while green stays 255; the ring's fill scales
    // every channel.
    EXPECT_EQ(draws[2].vertices[0].colour, Argb(0, 255, 0, 32));
    EXPECT_EQ(draws[3].primitives, 4u) << "the outline";
    EXPECT_EQ(draws[3].vertices[0].colour, Argb(0, 255, 0, 128));
    EXPECT_EQ(draws[1].vertices[0].colour, Argb(0, 127, 0, 42)) << "dimmed behind geometry";

    const std::vector<RecordedDraw> highlighted = Record([&] { rectangle.Draw(true); });
    EXPECT_EQ(highlighted[3].vertices[0].colour, Argb(255, 255, 0, 128));
    EXPECT_EQ(highlighted[2].vertices[0].colour, Argb(255, 255, 0, 32));
}

TEST_F(GizmoShapeDrawTest, TheScreenArrowIsThreeTriangles)
{
    // The second argument is a direction; the length in pixels is the shape's own, 65 for the
    // shaft and 15 for the head. Draws 3 and 4 are the visible shaft, draw 5 the head.
    GizmoShapeSegment2D arrow(Vector2(100, 100), Vector2(0, 1), Color32(0, 0, 255, 255));
    const std::vector<RecordedDraw> draws = Record([&] { arrow.Draw(false); });
    ExpectTwoPasses(draws, 3);
    // The side is (-1, 0): the shaft runs from x 101 to 99 down to y 165, the head to y 180.
    EXPECT_THAT(draws[3].vertices[1], IsAt(98.5f, 164.5f, 0.0f));
    EXPECT_THAT(draws[5].vertices[0], IsAt(99.5f, 179.5f, 0.0f)) << "the tip";
    EXPECT_THAT(draws[5].vertices[1], IsAt(94.5f, 164.5f, 0.0f)) << "the head five times as wide";
    EXPECT_EQ(draws[3].vertices[2].colour, Argb(0, 0, 63, 63));
    EXPECT_EQ(draws[5].vertices[0].colour, Argb(0, 0, 127, 127)) << "the tip at half";
}

TEST_F(GizmoShapeDrawTest, TheWorldRingBoxAndIcon)
{
    GizmoShapeCircle3D ring(Vector3(0, 0, 0), 1, Quaternion(), Color32(0, 0, 255, 255));
    const std::vector<RecordedDraw> band = Record([&] { ring.Draw(true); });
    ExpectTwoPasses(band, 192);
    EXPECT_EQ(band[0].cullMode, D3DCULL_CCW);
    EXPECT_EQ(band[192].vertices[0].colour, Argb(255, 255, 0, 255));
    EXPECT_EQ(band[0].vertices[0].colour, Argb(127, 127, 0, 85));

    // Position plus offset is a corner of the box and not its centre, so a size of 2 reaches from
    // (1, 1) to (3, 3). The box is drawn in a single pass.
    GizmoShapeBox box(Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(2, 2, 2), Quaternion(), Color32(255, 0, 0, 255));
    const std::vector<RecordedDraw> wire = Record([&] { box.Draw(false); });
    ASSERT_EQ(wire.size(), 12u);
    EXPECT_EQ(CountOf(wire, D3DPT_LINELIST), 12u);
    EXPECT_THAT(wire[0].vertices[0], IsAt(1, 1, 0)) << "from position + offset";
    EXPECT_THAT(wire[1].vertices[1], IsAt(3, 3, 0));

    // Here the position is the centre: half of 0.1 around (0, 0, 5) puts the first corner at
    // (-0.05, -0.05, 4.95).
    EditorGizmo gizmo("reset", new GizmoShapeIcon3D(Vector3(0, 0, 5), 0.1f, Color32(64, 128, 255, 128), "RESET"), false);
    const std::vector<RecordedDraw> idle = Record([&] { gizmo.Draw(); });
    ASSERT_EQ(idle.size(), 12u) << "the cube alone";
    EXPECT_EQ(idle[0].cullMode, D3DCULL_NONE);
    EXPECT_THAT(idle[0].vertices[0], IsAt(-0.05f, -0.05f, 4.95f));
    EXPECT_THAT(Calls("IDirect3DDevice9::DrawPrimitive("), ::testing::IsEmpty());
    gizmo.SetHovered(true);
    const std::vector<RecordedDraw> labelled = Record([&] { gizmo.Draw(); });
    ASSERT_EQ(labelled.size(), 12u);
    // Alpha 63 is a quarter of 255, so the highlight is opaque yellow and does not keep the icon's
    // alpha of 128, which would give 32.
    EXPECT_EQ(labelled[0].vertices[0].colour, Argb(63, 63, 0, 63)) << "yellow, shaded a quarter";
    // The label goes out through DrawPrimitive and not as user primitives, so it is missing from
    // the recorded draws and is looked up in the call log. Two triangles a letter make the 10.
    EXPECT_THAT(Calls("IDirect3DDevice9::DrawPrimitive("),
                ::testing::ElementsAre("IDirect3DDevice9::DrawPrimitive(4, 0, 10)", "IDirect3DDevice9::DrawPrimitive(4, 0, 10)"))
        << "the five letters of the label twice: its shadow, then the label";
}

TEST_F(GizmoShapeDrawTest, ArrowsPulseTogetherAndFaceTheViewer)
{
    GizmoShapeSegment3D first(Vector3::Zero, Vector3::UnitX, Color32(0, 0, 255, 255), true, false);
    GizmoShapeSegment3D second(Vector3::Zero, Vector3::UnitY, Color32(0, 0, 255, 255), false, false);
    // The phase is static, so the exact values below hold only while no other arrow has moved it
    // first.
    EXPECT_EQ(GizmoShapeSegment3D::GetPulsePhase(), 0.0f);
    m_scene.GetTransform().SetPosition(Vector3::Zero);
    PushCamera(&m_scene);
    const std::vector<RecordedDraw> draws = Record([&] {
        first.Draw(false);
        second.Draw(false);
    });
    PopCamera();
    // A draw steps the phase by 0.005 once, although it makes two passes.
    EXPECT_FLOAT_EQ(GizmoShapeSegment3D::GetPulsePhase(), 0.01f) << "two arrows, two steps";
    ASSERT_EQ(draws.size(), 4u * 64u);
    ExpectTwoPasses(std::vector<RecordedDraw>(draws.begin(), draws.begin() + 128), 64);
    // 64 + 3 is the head side of side 1 in the visible pass. A viewer exactly at the arrow's start
    // does not turn it round.
    EXPECT_THAT(draws[64 + 3].vertices[2], IsAt(1, 0, 0)) << "the tip, viewer at the origin";
    // Not highlighted: yellow turning into blue; the cap's centre is the colour times 0.8.
    EXPECT_TRUE(ArgbNear(draws[64].vertices[2].colour, Argb(202, 202, 1, 204)));

    // Two draws have already been counted. The limit of 300 ends the loop if the phase never
    // reaches 1.
    int steps = 2;
    while (GizmoShapeSegment3D::GetPulsePhase() < 1.0f && steps < 300)
    {
        second.Draw(true);
        ++steps;
    }
    // Adding 0.005 in floats does not land exactly on 1, so the phase has to be stopped there; the
    // same rounding is why the step count may be off by one.
    EXPECT_EQ(GizmoShapeSegment3D::GetPulsePhase(), 1.0f);
    EXPECT_NEAR(steps, 200, 1) << "0.005 a draw";
    second.Draw(true);
    EXPECT_FLOAT_EQ(GizmoShapeSegment3D::GetPulsePhase(), 0.995f) << "turned at 1";

    // The arrow points along +x and the viewer is now on the negative side, so the tip moves from
    // x = 1 to x = -1.
    m_scene.GetTransform().SetPosition(Vector3(-5, 0, 0));
    PushCamera(&m_scene);
    const std::vector<RecordedDraw> behind = Record([&] { first.Draw(true); });
    PopCamera();
    EXPECT_THAT(behind[64 + 3].vertices[2], IsAt(-1, 0, 0)) << "the viewer is behind the origin: turned round";
    // Highlighted at phase 0.99: white turning into yellow.
    EXPECT_TRUE(ArgbNear(behind[64].vertices[2].colour, Argb(204, 204, 2, 204)));
}

TEST_F(GizmoShapeDrawTest, AnArrowFollowingItsToolTakesTheToolsScale)
{
    SelectObjectTool tool;
    auto* shape = new GizmoShapeSegment3D(Vector3::Zero, Vector3::UnitX, Color32(0, 0, 255, 255), false, true);
    tool.AddGizmo(new EditorGizmo("follow", shape, false), false);
    // Starts from a value other than the tool's, so that the comparison shows the scale was
    // replaced during drawing.
    shape->SetScale(5.0f);
    Record([&] { tool.DrawGizmos(); });
    EXPECT_EQ(shape->GetScale(), tool.GetGizmoScale());
}

TEST_F(GizmoShapeDrawTest, TheSquareFacesTheViewer)
{
    GizmoShapeQuad quad(Vector3::Zero, Vector3(0.3f, 0, 0), Vector3(0, 0, 0.3f), Color32(255, 0, 0, 255), true);
    m_scene.GetTransform().SetPosition(Vector3(-1, 1, 1));
    PushCamera(&m_scene);
    const std::vector<RecordedDraw> draws = Record([&] { quad.Draw(false); });
    PopCamera();
    // In each pass the outline comes first and the face starts at the fifth draw, so draws 6 and 7
    // are visible edges and draw 10 is the visible face.
    ExpectTwoPasses(draws, 6);
    EXPECT_EQ(draws[6].cullMode, D3DCULL_NONE);
    // The viewer is behind the origin along u (x) but in front along v (z): only u turns round.
    EXPECT_THAT(draws[6].vertices[1], IsAt(-0.3f, 0, 0));
    // The corner opposite the origin combines the turned u with the unturned v.
    EXPECT_THAT(draws[7].vertices[1], IsAt(-0.3f, 0, 0.3f));
    EXPECT_EQ(draws[10].vertices[0].colour, Argb(255, 0, 0, 63)) << "the face at a quarter alpha";
    EXPECT_EQ(draws[6].vertices[0].colour, Argb(255, 0, 0, 255));
}

TEST_F(GizmoShapeDrawTest, ShapesScaleAboutTheirPointAndLabelsProjectToPixels)
{
    const Matrix4 before = MatrixStack::GetInstance()->GetWorld();
    {
        const GizmoScaledAbout scaled(Vector3(1, 0, 0), 3.0f);
        // Distances from the fixed point are tripled: 1 + 3 * (2 - 1) = 4, while the point itself
        // stays at 1.
        EXPECT_THAT(MatrixStack::GetInstance()->GetWorld().TransformPoint(Vector3(2, 0, 0)), IsAt(4, 0, 0));
        EXPECT_THAT(MatrixStack::GetInstance()->GetWorld().TransformPoint(Vector3(1, 0, 0)), IsAt(1, 0, 0));
    }
    // Leaving the scope must bring back the very same world matrix, or the scale would carry over
    // into later shapes.
    EXPECT_EQ(MatrixStack::GetInstance()->GetWorld(), before);

    PushCamera(&m_scene);
    // The projection uses the pushed camera and the fixture's view of 1280 x 720, so a point
    // straight ahead lands in the middle, at (640, 360).
    const Vector2 centre = ProjectToScreen(Vector3(0, 0, 10));
    const Vector2 above = ProjectToScreen(Vector3(0, 1, 10));
    PopCamera();
    EXPECT_NEAR(centre.x, 640.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 360.0f, 1e-3f);
    EXPECT_LT(above.y, 360.0f) << "up is towards the top of the screen";
}
} // namespace
