/*
 * Drives a rubber-band selection tool with press and release events and checks which objects it
 * picks and what it draws. The fixture gives three objects a position and a sphere shape; the
 * tests move the cursor, notify the tool and then read back the editor's selection or the recorded
 * draws. The cursor must be set before each event, because the events carry only an empty Variant.
 */
#include "editor/components/EditorIntersectionFunctor.h"
#include "editor/components/EditorValueComponents.h"
#include "editor/core/EditorEvents.h"
#include "editor/tools/SelectObjectTool.h"
#include "foundation/text/Variant.h"
#include "tests/editor/gizmos/GizmoRenderFixture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Compares only x and y, so it fits the drag start as well as a recorded vertex.
MATCHER_P2(PixelAt, x, y, "")
{
    return std::fabs(arg.x - x) < 1e-4f && std::fabs(arg.y - y) < 1e-4f;
}

// Three objects before the scene camera (at the origin, looking along +z): one straight ahead, one far
// to the right, one behind it; and one selected before the band.
class SelectObjectToolTest : public GizmoRenderFixture
{
protected:
    SelectObjectToolTest()
    {
        const Vector3 places[3] = {{0, 0, 10}, {4, 0, 10}, {0, 0, -10}};
        for (std::uint32_t id = 1; id <= 3; ++id)
        {
            auto position = std::make_unique<EditorPosition3D>(EditorObjectId(id));
            position->Set(places[id - 1]);
            auto shape = std::make_unique<EditorIntersectionFunctor>(EditorObjectId(id));
            shape->SetKind(EditorIntersectionFunctor::KIND_SPHERE);
            shape->SetExtents(Vector3(0.5f, 0.5f, 0.5f));
            m_editorScope.Register(*position);
            m_editorScope.Register(*shape);
            // The scope was handed references; the unique_ptrs keep each component at its address
            // while the vectors grow.
            m_positions.push_back(std::move(position));
            m_shapes.push_back(std::move(shape));
            m_editorScope.GetEditor().GetObjects().push_back(id);
        }
        // Id 9 is none of the three objects, so it leaves the selection only if the tool clears or
        // replaces it.
        m_editorScope.GetEditor().GetSelection().Add(EditorObjectId(9));
    }

    // Presses at one point and releases at the other.
    void Band(const Vector2& from, const Vector2& to)
    {
        m_editorScope.GetEditor().SetCursorPosition(from);
        m_tool.Notify(Editor::GetEventId(EditorEvents::MOUSE_PRESSED), Variant());
        m_editorScope.GetEditor().SetCursorPosition(to);
        m_tool.Notify(Editor::GetEventId(EditorEvents::MOUSE_RELEASED), Variant());
    }

    std::vector<std::uint32_t> Selected()
    {
        std::vector<std::uint32_t> ids;
        const EditorSelectionList& selection = m_editorScope.GetEditor().GetSelection();
        for (std::uint32_t i = 0; i < selection.GetCount(); ++i)
            ids.push_back(selection.Get(i).Get());
        return ids;
    }

    std::vector<std::unique_ptr<EditorPosition3D>> m_positions;
    std::vector<std::unique_ptr<EditorIntersectionFunctor>> m_shapes;
    SelectObjectTool m_tool;
};

TEST_F(SelectObjectToolTest, ReleasingTheBandSelectsWhatLiesInsideIt)
{
    // The press is the lower right corner, so this band is dragged backwards: x 540 to 740, y 260
    // to 460, around the view's centre at (640, 360).
    Band(Vector2(740, 460), Vector2(540, 260));
    EXPECT_THAT(Selected(), ::testing::ElementsAre(1u)) << "the one ahead; not the one aside or behind";
    EXPECT_FALSE(m_tool.IsDragging());

    Band(Vector2(0, 0), Vector2(1280, 720));
    EXPECT_THAT(Selected(), ::testing::ElementsAre(1u, 2u)) << "the whole view";
}

TEST_F(SelectObjectToolTest, ABandWithoutAreaOrCameraSelectsNothing)
{
    // Both points have x 600, so the band is 0 wide and 100 high.
    Band(Vector2(600, 300), Vector2(600, 400));
    EXPECT_TRUE(Selected().empty()) << "the selection is cleared all the same";
    EXPECT_TRUE(m_tool.IsDragging()) << "still dragging";
    EXPECT_THAT(m_tool.GetDragStart(), PixelAt(600, 300));

    m_editorScope.GetEditor().GetSelection().Add(EditorObjectId(9));
    // The drag from (600, 300) now has an area of 100 by 100 that contains the view's centre, so
    // the empty result comes from the missing camera.
    m_editorScope.GetEditor().SetCursorPosition(Vector2(700, 400));
    CameraStack::GetInstance()->SetViewCount(0);
    m_tool.Notify(Editor::GetEventId(EditorEvents::MOUSE_RELEASED), Variant());
    EXPECT_TRUE(Selected().empty()) << "no camera: nothing picked";
    EXPECT_FALSE(m_tool.IsDragging());
}

TEST_F(SelectObjectToolTest, TheBandIsDrawnWhileDragging)
{
    EXPECT_TRUE(Record([&] { m_tool.Render(); }).empty()) << "not dragging";
    m_editorScope.GetEditor().SetCursorPosition(Vector2(100.7f, 50));
    m_tool.Notify(Editor::GetEventId(EditorEvents::MOUSE_PRESSED), Variant());
    // Fractions are dropped: x runs from 40 to 100 and y from 50 to 80. Half a pixel is then taken
    // off, which puts the corners at (39.5, 49.5) and (99.5, 79.5).
    m_editorScope.GetEditor().SetCursorPosition(Vector2(40, 80.9f));
    const std::vector<RecordedDraw> draws = Record([&] { m_tool.Render(); });
    ASSERT_EQ(draws.size(), 5u) << "the fill and four edges";
    EXPECT_EQ(draws[0].zEnable, 0u);
    EXPECT_THAT(draws[0].vertices[0], PixelAt(39.5f, 49.5f)) << "x 40, y 50";
    EXPECT_THAT(draws[0].vertices[3], PixelAt(99.5f, 79.5f)) << "60 by 30 whole pixels";
    EXPECT_EQ(draws[0].vertices[0].colour, 0x406080FFu);
    EXPECT_THAT(draws[1].vertices[1], PixelAt(39.5f, 79.5f)) << "down the left edge first";
    EXPECT_EQ(draws[1].vertices[0].colour, 0xFF6080FFu);

    // No release was sent, so the drag goes on and only this flag silences the drawing.
    m_tool.SetShowRectangle(false);
    EXPECT_TRUE(Record([&] { m_tool.Render(); }).empty());
}
} // namespace
