/*
 * Covers how a gizmo highlights, notifies and deletes what it owns, and how the shapes answer
 * position queries and hit tests. Journal doubles write draws, notifications and deletions into
 * one shared vector, so the order of events can be compared as a list. Screen shapes are tested
 * against the editor's cursor, so their tests set that first and pass a ray that doesn't matter.
 * World shapes are tested against the ray and report a distance along it. The ring tests aim at
 * computed points on its 64 chords.
 */
#include "editor/gizmos/EditorGizmo.h"
#include "editor/gizmos/GizmoAction.h"
#include "editor/gizmos/GizmoShapes2D.h"
#include "editor/gizmos/GizmoShapes3D.h"
#include "editor/tools/EditorTool.h"
#include "foundation/math/Ray3.h"
#include "foundation/math/Scalar.h"
#include "foundation/math/Segment3.h"
#include "foundation/text/Variant.h"
#include "tests/editor/EditorTestScope.h"

#include <gmock/gmock.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// A shape that writes its draws and its deletion into a journal.
class JournalShape final : public GizmoShape
{
public:
    explicit JournalShape(std::vector<std::string>& journal) : m_journal(journal) {}
    ~JournalShape() override { m_journal.push_back("delete shape"); }

    // Never hit: the gizmo tests set hovering directly through SetHovered.
    bool HitTest(const Ray3&, float&) override { return false; }
    void Draw(bool highlighted) override { m_journal.push_back(highlighted ? "draw highlighted" : "draw plain"); }
    void SetPosition(const Vector3&) override {}
    Vector3 GetPosition() const override { return Vector3::Zero; }

private:
    // Held by reference and still written to by the destructor, so the journal must be declared
    // before the gizmo or tool that owns the shape.
    std::vector<std::string>& m_journal;
};

// An action that answers notifications with a fixed number and writes them into a journal.
class JournalAction final : public GizmoAction
{
public:
    JournalAction(std::string name, std::int32_t answer, std::vector<std::string>& journal)
        : m_name(std::move(name)), m_answer(answer), m_journal(journal)
    {
    }
    ~JournalAction() override { m_journal.push_back("delete " + m_name); }

    bool Update(float) override { return true; }
    // An answer of 0 lets a gizmo pass the notification on to its next action; any other number
    // ends the round.
    std::int32_t Notify(std::uint32_t, const Variant&) override
    {
        m_journal.push_back("notify " + m_name);
        return m_answer;
    }

private:
    std::string m_name;
    std::int32_t m_answer;
    std::vector<std::string>& m_journal;
};

TEST(EditorGizmo, ActiveAndHoveredDecideHighlightingAndDrawing)
{
    struct Case
    {
        bool active;
        bool hovered;
        bool highlighted;
        // The expected answer of IsHighlighted(true), which differs from the plain one just in the
        // row that is active but not hovered.
        bool hoverOnly;
    };
    const Case cases[] = {
        {false, false, false, false},
        {true, false, true, false},
        {false, true, true, true},
        {true, true, true, true},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> journal;
        // The last argument makes the gizmo draw only while highlighted; the gizmo after the loop
        // passes false and draws plainly while idle. The shape belongs to the gizmo from here on.
        EditorGizmo gizmo("g", new JournalShape(journal), true);
        EXPECT_FALSE(gizmo.IsActive()) << "a gizmo starts idle";
        if (c.active)
            gizmo.Activate();
        gizmo.SetHovered(c.hovered);
        EXPECT_EQ(gizmo.IsHighlighted(false), c.highlighted);
        EXPECT_EQ(gizmo.IsHighlighted(true), c.hoverOnly) << "hover only ignores being active";
        gizmo.Draw();
        // Counted while the gizmo still lives, because its end adds a "delete shape" entry to the
        // same journal.
        EXPECT_EQ(journal.size(), c.highlighted ? 1u : 0u) << "drawn only when highlighted";
        gizmo.Deactivate();
        EXPECT_FALSE(gizmo.IsActive());
    }

    std::vector<std::string> journal;
    EditorGizmo always("g", new JournalShape(journal), false);
    always.Draw();
    EXPECT_THAT(journal, ElementsAre("draw plain"));
}

TEST(EditorGizmo, NotificationsStopAtTheFirstAnswerAndTheShapeGoesFirst)
{
    std::vector<std::string> journal;
    {
        // The raw pointers serve to ask for the owner; the gizmo deletes both the shape and the
        // actions, as the journal shows.
        auto* shape = new JournalShape(journal);
        EditorGizmo gizmo("g", shape, false);
        EXPECT_EQ(shape->GetOwner(), &gizmo);
        auto* first = new JournalAction("first", 0, journal);
        gizmo.AddAction(first);
        gizmo.AddAction(new JournalAction("second", 7, journal));
        gizmo.AddAction(new JournalAction("third", 9, journal));
        EXPECT_EQ(first->GetOwner(), &gizmo);
        // The first action answers 0, so the second is asked; its 7 stops the round and becomes
        // the result. The third, which would answer 9, never hears of it.
        EXPECT_EQ(gizmo.Notify(1, Variant()), 7);
    }
    // The inner block has ended the gizmo's life, so the deletions are in the journal: the shape
    // first, then the actions in the order they were added, including the one that was not
    // notified.
    EXPECT_THAT(journal, ElementsAre("notify first", "notify second", "delete shape", "delete first", "delete second",
                                     "delete third"));
}

TEST(EditorGizmo, AToolsNotificationReachesEveryGizmo)
{
    // Overrides nothing that concerns gizmos, so the test sees how EditorTool itself passes
    // notifications on and cleans up.
    class PlainTool final : public EditorTool
    {
    public:
        std::int32_t Score(const String&, const String&) override { return 0; }
        std::int32_t Priority() override { return 0; }
    };
    std::vector<std::string> journal;
    {
        PlainTool tool;
        for (const auto& [name, answer] : {std::pair{"silent", 0}, std::pair{"taker", 4}, std::pair{"late", 5}})
        {
            auto* gizmo = new EditorGizmo(name, new JournalShape(journal), false);
            gizmo->AddAction(new JournalAction(name, answer, journal));
            tool.AddGizmo(gizmo, false);
        }
        // Stopping at an answer holds within one gizmo, not between gizmos: the 4 from "taker"
        // does not keep "late" from being told.
        tool.NotifyGizmos(1, Variant());
    }
    // The tool deletes its gizmos in the order they were added, and each of them deletes its shape
    // before its action, which gives the alternating pairs.
    EXPECT_THAT(journal, ElementsAre("notify silent", "notify taker", "notify late", "delete shape", "delete silent",
                                     "delete shape",
                                     "delete taker", "delete shape", "delete late"));
}

TEST(GizmoShape, PositionsOfEveryShapeAndTheBoxOffset)
{
    // The order matters: the first three are screen shapes, and the loop below goes by index to
    // know which ones have no depth.
    std::vector<std::unique_ptr<GizmoShape>> shapes;
    shapes.emplace_back(new GizmoShapeCircle2D(Vector2(1, 2), 5, Color32()));
    shapes.emplace_back(new GizmoShapeRectangle(1, 2, 5, 5, Color32()));
    shapes.emplace_back(new GizmoShapeSegment2D(Vector2(1, 2), Vector2(1, 0), Color32()));
    shapes.emplace_back(new GizmoShapeCircle3D(Vector3(1, 2, 3), 1, Quaternion(), Color32()));
    shapes.emplace_back(new GizmoShapeIcon3D(Vector3(1, 2, 3), 1, Color32(), "RESET"));
    shapes.emplace_back(new GizmoShapeSegment3D(Vector3(1, 2, 3), Vector3(0, 0, 5), Color32(), false, false));
    shapes.emplace_back(new GizmoShapeQuad(Vector3(1, 2, 3), Vector3::UnitX, Vector3::UnitZ, Color32(), false));
    const Vector3 expected[] = {{1, 2, 0}, {1, 2, 0}, {1, 2, 0}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}};
    for (std::size_t i = 0; i < shapes.size(); ++i)
    {
        EXPECT_EQ(shapes[i]->GetPosition(), expected[i]) << i;
        EXPECT_EQ(shapes[i]->GetScale(), 1.0f);
        shapes[i]->SetPosition(Vector3(7, 8, 9));
        // Screen shapes drop the z they are given and report 0, so (7, 8, 9) comes back as (7, 8,
        // 0).
        EXPECT_EQ(shapes[i]->GetPosition(), i < 3 ? Vector3(7, 8, 0) : Vector3(7, 8, 9)) << i;
    }

    GizmoShapeBox box(Vector3(1, 2, 3), Vector3(0.5f, 0, 0), Vector3::One, Quaternion(), Color32());
    EXPECT_EQ(box.GetPosition(), Vector3(1.5f, 2, 3)) << "position + offset";
    // Reading and writing are not mirror images for a box: the setter takes the position without
    // the offset and the getter adds it, so 10 goes in and 10.5 comes out. Feeding the result back
    // would move the box by the offset each time.
    box.SetPosition(Vector3(10, 0, 0));
    EXPECT_EQ(box.GetPosition(), Vector3(10.5f, 0, 0)) << "the new value is the position";
}

TEST(GizmoShape, ScreenHitTestsAgainstTheCursor)
{
    EditorTestScope scope;
    struct Case
    {
        const char* name;
        GizmoShape* shape;
        Vector2 cursor;
        bool hit;
    };
    GizmoShapeCircle2D circle(Vector2(100, 100), 50, Color32());
    // Covers 10 up to but not including 30 on both axes, which is why the near corner hits and the
    // far one misses.
    GizmoShapeRectangle rectangle(10, 10, 20, 20, Color32());
    // The second vector is a direction and the hit test treats the shape as an endless line: x =
    // 500 and x = -40 both hit, and what counts is the distance across, where 2 pixels hit and 3
    // miss.
    GizmoShapeSegment2D segment(Vector2(0, 0), Vector2(1, 0), Color32());
    // For the circle the distance to the outline counts, not to the centre: the cursor at x = 153
    // is 53 from the centre and 3 from the outline of radius 50, a hit, while 155 is 5 off and
    // misses. The centre itself is 50 away from the outline.
    const Case cases[] = {
        {"circle 3 pixels off", &circle, {153, 100}, true},
        {"circle 5 pixels off", &circle, {155, 100}, false},
        {"circle's centre", &circle, {100, 100}, false},
        {"rectangle's corner", &rectangle, {10, 10}, true},
        {"rectangle's far corner is outside", &rectangle, {30, 30}, false},
        {"segment far beyond its arrow", &segment, {500, 2}, true},
        {"segment 3 pixels off", &segment, {500, 3}, false},
        {"segment behind its origin", &segment, {-40, -1}, true},
    };
    for (const Case& c : cases)
    {
        scope.GetEditor().SetCursorPosition(c.cursor);
        // Starts at a value no hit reports, so the check for 0 shows that HitTest wrote the
        // distance.
        float distance = -1.0f;
        EXPECT_EQ(c.shape->HitTest(Ray3(Vector3(0, 0, -9), Vector3::UnitZ), distance), c.hit) << c.name;
        if (c.hit)
        {
            EXPECT_EQ(distance, 0.0f) << c.name;
        }
    }

    // The cursor is (0, 50) from the centre, a quarter turn from +x toward +y. The next one,
    // straight along +x, gives 0.
    scope.GetEditor().SetCursorPosition(Vector2(100, 150));
    float distance = 0.0f;
    ASSERT_TRUE(circle.HitTest(Ray3(), distance));
    EXPECT_NEAR(circle.GetLastHitAngle(), HalfPi, 1e-3f);
    scope.GetEditor().SetCursorPosition(Vector2(153, 100));
    ASSERT_TRUE(circle.HitTest(Ray3(), distance));
    EXPECT_EQ(circle.GetLastHitAngle(), 0.0f);
}

TEST(GizmoShape, WorldHitTestsAgainstThePickRay)
{
    struct Case
    {
        const char* name;
        GizmoShape* shape;
        Vector3 origin;
        Vector3 direction;
        float scale;
        bool hit;
        // Compared for hits alone; rows that miss carry a 0 nobody reads.
        float distance;
    };
    // The radius grows with the scale: a ray passing 0.2 beside the centre misses at radius 0.1
    // and hits at 3 * 0.1 = 0.3.
    GizmoShapeIcon3D icon(Vector3(0, 0, 5), 0.1f, Color32(), "RESET");
    GizmoShapeIcon3D farIcon(Vector3(0, 0, 10001), 0.1f, Color32(), "RESET");
    // The position is a corner of sorts: the centre lies half the scaled size beyond it, 1 + 0.5 =
    // 1.5 at scale 1 and 1 + 1 = 2 at scale 2. From x = -5 the expected distances put the hits at
    // x = 0.5 and x = 0.
    GizmoShapeBox box(Vector3(1, 0, 0), Vector3::Zero, Vector3::One, Quaternion(), Color32());
    // The first flag lets the arrow turn toward the viewer, so a ray from x = -0.5 still hits it
    // while the fixed arrow is missed. Its length is the scale and not that of the vector (2, 0,
    // 0): x = 1.5 misses at scale 1 and hits at scale 2.
    GizmoShapeSegment3D facing(Vector3::Zero, Vector3(2, 0, 0), Color32(), true, false);
    GizmoShapeSegment3D fixed(Vector3::Zero, Vector3(2, 0, 0), Color32(), false, false);
    // The sides do keep the length of their vectors: 0.1 lies within 0.3 and 0.4 does not. With
    // the flag set, the square flips to cover x = -0.1 for a viewer on that side.
    GizmoShapeQuad quad(Vector3::Zero, Vector3(0.3f, 0, 0), Vector3(0, 0, 0.3f), Color32(), true);
    const Vector3 down(0, -1, 0);
    const Case cases[] = {
        {"icon within its radius", &icon, {0, 0.05f, 0}, Vector3::UnitZ, 1, true, 5},
        {"icon beside the ray", &icon, {0, 0.2f, 0}, Vector3::UnitZ, 1, false, 0},
        {"icon within its scaled radius", &icon, {0, 0.2f, 0}, Vector3::UnitZ, 3, true, 5},
        {"icon past the pick segment's 10000 units", &farIcon, {0, 0, 0}, Vector3::UnitZ, 1, false, 0},
        {"box from the side: centre (1.5, 0.5, 0.5)", &box, {-5, 0.5f, 0.5f}, Vector3::UnitX, 1, true, 5.5f},
        {"box scaled twice: centre (2, 1, 1)", &box, {-5, 1, 1}, Vector3::UnitX, 2, true, 5},
        {"box missed", &box, {-5, 3, 0.5f}, Vector3::UnitX, 1, false, 0},
        {"arrow seen from its side", &facing, {0.5f, 5, 0}, down, 1, true, 5},
        {"arrow facing a viewer behind its origin", &facing, {-0.5f, 5, 0}, down, 1, true, 5},
        {"arrow not facing the viewer", &fixed, {-0.5f, 5, 0}, down, 1, false, 0},
        {"arrow past its scaled length", &facing, {1.5f, 5, 0}, down, 1, false, 0},
        {"arrow scaled", &facing, {1.5f, 5, 0}, down, 2, true, 5},
        {"square from above", &quad, {0.1f, 5, 0.1f}, down, 1, true, 5},
        {"square turned toward a viewer behind it", &quad, {-0.1f, 5, 0.1f}, down, 1, true, 5},
        {"square missed", &quad, {0.4f, 5, 0.1f}, down, 1, false, 0},
    };
    for (const Case& c : cases)
    {
        // Rows share their shapes, so the scale is set for each one; otherwise the icon's 3 would
        // carry over to later rows.
        c.shape->SetScale(c.scale);
        float distance = -1.0f;
        EXPECT_EQ(c.shape->HitTest(Ray3(c.origin, c.direction), distance), c.hit) << c.name;
        if (c.hit)
        {
            EXPECT_NEAR(distance, c.distance, 1e-3f) << c.name;
        }
    }
}

TEST(GizmoShape, TheRingStopsAtItsFirstQualifyingChord)
{
    GizmoShapeCircle3D ring(Vector3::Zero, 1.0f, Quaternion(), Color32());
    float distance = 0.0f;
    // The middle is a whole radius away from the chords, and the ring is hit on its line and not
    // on its inside. A miss leaves the angle at -1.
    EXPECT_FALSE(ring.HitTest(Ray3(Vector3(0, 5, 0), Vector3(0, -1, 0)), distance)) << "through the middle";
    EXPECT_EQ(ring.GetLastHitAngle(), -1.0f);

    // The ray passes 0.04 over chord 8 and then straight through chord 40: the earlier chord wins.
    auto pointOnChord = [](int chord) {
        const float step = TwoPi / 64.0f;
        const Segment3 segment(Vector3(std::cos(chord * step), 0, std::sin(chord * step)),
                               Vector3(std::cos((chord + 1) * step), 0, std::sin((chord + 1) * step)));
        // PointAt measures from the segment's middle and extent is half its length, so this is the
        // point three quarters along the chord, not its midpoint.
        return segment.PointAt(segment.extent * 0.5f);
    };
    const Vector3 over = pointOnChord(8) + Vector3(0, 0.04f, 0);
    Vector3 direction = pointOnChord(40) - over;
    direction.Normalize();
    // Backing off two units along a unit direction makes the expected distance 2. The tolerance is
    // loose because the ray's closest approach to the chord is not exactly at this point.
    const Ray3 ray(over - direction * 2.0f, direction);
    // A search for the closest chord would pick 40, which the ray meets exactly. The ring takes
    // chord 8 because it comes first and is near enough.
    ASSERT_TRUE(ring.HitTest(ray, distance));
    EXPECT_NEAR(distance, 2.0f, 0.01f);
    // The hit lies three quarters along chord 8.
    EXPECT_NEAR(ring.GetLastHitAngle(), 8.75f * TwoPi / 64, 1e-4f) << "chord 8, not 40";
}

TEST(GizmoShape, TheRingIsHitAllAlongEachChordAtTheAngleOfItsShare)
{
    // Straight down through points of chord 8: its start, both halves, its middle and its end.
    GizmoShapeCircle3D ring(Vector3::Zero, 1.0f, Quaternion(), Color32());
    const float step = TwoPi / 64.0f;
    const Vector3 start(std::cos(8 * step), 0, std::sin(8 * step));
    const Vector3 end(std::cos(9 * step), 0, std::sin(9 * step));
    // The share 1.0 is both the end of chord 8 and the start of chord 9. Either reading gives the
    // angle 9 * step, so the check holds whichever chord answers.
    for (const float share : {0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f})
    {
        const Vector3 point = start + share * (end - start);
        float distance = 0.0f;
        ASSERT_TRUE(ring.HitTest(Ray3(point + Vector3(0, 5, 0), Vector3(0, -1, 0)), distance)) << share;
        EXPECT_NEAR(distance, 5.0f, 1e-4f) << share;
        EXPECT_NEAR(ring.GetLastHitAngle(), (8.0f + share) * step, 1e-4f) << share;
    }
}
} // namespace
