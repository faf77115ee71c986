#pragma once

#include "editor/tools/EditorTool.h"
#include "foundation/math/Vector2.h"

#include <vector>

class Frustum;

// Selects objects with a rubber band: the editor's "mouse pressed" starts a band at the cursor, which is
// drawn (a light blue fill with its outline) while dragging; "mouse released" clears the Editor's
// selection and selects every object whose pick shape meets the volume seen through the band. A band
// of no width or height selects nothing and goes on dragging. It serves the command "select" in the
// context "objects".
class SelectObjectTool : public EditorTool
{
public:
    static constexpr std::int32_t SCORE = 100;
    static constexpr std::int32_t PRIORITY = 100;

    SelectObjectTool() = default;

    std::int32_t Score(const String& command, const String& context) override;
    std::int32_t Priority() override { return PRIORITY; }
    void Render() override;
    // 0.
    std::int32_t Notify(std::uint32_t id, const Variant& value) override;

    bool IsDragging() const { return m_dragging; }
    const Vector2& GetDragStart() const { return m_dragStart; }
    void SetShowRectangle(bool show) { m_showRectangle = show; }

private:
    struct Band
    {
        float x;
        float y;
        float width;
        float height;
    };

    // The band from the drag start to the cursor, in whole pixels.
    Band CurrentBand() const;
    // The ids of the Editor's objects whose pick shape meets the volume seen through the band by the
    // first view's camera.
    static std::vector<std::uint32_t> PickObjects(const Band& band);
    static bool FindBandVolume(const Band& band, Frustum& volume);

    bool m_dragging = false;
    Vector2 m_dragStart{0.0f, 0.0f};
    bool m_showRectangle = true;
};
