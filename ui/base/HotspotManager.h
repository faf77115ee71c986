#pragma once

#include "foundation/core/Singleton.h"
#include "foundation/math/Vector2i.h"
#include "ui/base/Hotspot.h"

#include <cstdint>
#include <span>
#include <vector>

class UiBase;

// Keyboard and gamepad navigation of the Flash interface: which element is navigated (the active
// element), which of its hotspots is selected, and how the selection moves by direction, either in
// list order (FindHotspot) or geometrically (FindHotspotInDirection). A list of the manager's own
// hotspots, when not empty, takes the element's place. Popups save the whole state (PushState), make
// themselves active and restore it when they close (PopState).
//
// Moving the selection can place the pointer of the "game" input mapper on the hotspot (as fractions of
// the 1280 x 720 layout); the visible Flash cursor is moved by the caller. Indices that name no hotspot
// answer the empty hotspot (or change nothing) with a log line.
//
//   HotspotManager& hotspots = *HotspotManager::GetInstance();
//   hotspots.PushState();
//   hotspots.ClearHotspots();
//   hotspots.SetActiveElement(&popup);
//   const Hotspot target = hotspots.FindHotspot(HOTSPOT_DOWN, true);
//   ...
//   hotspots.PopState();
//
// Used from the main thread only; it takes no lock and does not touch the Flash player.
class HotspotManager : public Singleton<HotspotManager>
{
public:
    static constexpr std::int32_t NO_SELECTION = -1;
    static constexpr const char* POINTER_MAPPER = "game";

    HotspotManager() = default;
    ~HotspotManager() override = default;

    // The selection is kept: callers that navigate a new element select afresh.
    void SetActiveElement(UiBase* element) { m_activeElement = element; }
    UiBase* GetActiveElement() const { return m_activeElement; }
    std::int32_t GetSelectedIndex() const { return m_selectedIndex; }
    void SetSelectedIndex(std::int32_t index) { m_selectedIndex = index; }

    // The current list: the own hotspots when there are any, else the active element's.
    std::int32_t GetHotspotCount() const;
    // A hidden active element counts none.
    std::int32_t GetEnabledHotspotCount() const;
    Hotspot GetHotspotAt(std::int32_t index) const;
    // The hotspot at the index; with point set the pointer is placed on it.
    Hotspot PointAtHotspot(std::int32_t index, bool point);
    // The selected hotspot (the empty one without a selection); with point set the pointer is placed on
    // the answer.
    Hotspot GetHotspot(bool point);
    // Moves the selection in list order, skipping disabled hotspots of the element (the own hotspots
    // are stepped through as they are), and answers the newly selected hotspot.
    Hotspot FindHotspot(std::int32_t direction, bool point);
    // Moves the selection to the nearest hotspot in the screen direction (the element's
    // HotspotInDirection); the own hotspots are stepped through as by FindHotspot.
    Hotspot FindHotspotInDirection(std::int32_t direction, bool point);
    // FindHotspotInDirection for callers that want only the new selection.
    void MoveSelection(std::int32_t direction, bool point);
    // The enabled hotspot nearest to the position (the earlier one of equally near ones), or -1.
    std::int32_t FindNearestHotspot(const Vector2i& position) const;

    // Releases the finder delegate, as the states that take over the navigation (main menu, pause menu,
    // score screen) ask. No screen of this program binds a finder: every element finds its neighbours
    // itself (HotspotInDirection), so the manager keeps none and there is nothing to release.
    void ClearDelegate() {}

    // The own hotspots.
    void AddHotspot(const Hotspot& hotspot);
    // Removes every own hotspot at exactly these coordinates.
    void RemoveHotspot(std::int32_t x, std::int32_t y);
    void ClearHotspots() { m_ownHotspots.clear(); }
    // Adds the element's hotspots to the own hotspots, or removes them (by their coordinates).
    void RegisterHotspots(const UiBase& element);
    void UnregisterHotspots(const UiBase& element);
    // In the own hotspots when there are any, else in the active element.
    void SetHotspotEnabled(std::int32_t index, bool enabled);

    // Saves the own hotspots, the active element and the selection; PopState restores the last saved
    // state exactly, or, with none saved, only empties the own hotspots.
    void PushState();
    void PopState();

private:
    struct SavedState
    {
        std::vector<Hotspot> ownHotspots;
        UiBase* activeElement;
        std::int32_t selectedIndex;
    };

    std::span<const Hotspot> CurrentList() const;
    bool HasList() const { return !m_ownHotspots.empty() || m_activeElement != nullptr; }
    // Steps the selection through the own hotspots.
    void StepOwnSelection(std::int32_t direction);
    // The element's hotspot at the new selection, pointed at when asked.
    Hotspot SelectInElement(std::int32_t index, bool point);
    static void PlacePointer(const Hotspot& hotspot);

    std::vector<Hotspot> m_ownHotspots;
    std::int32_t m_selectedIndex = NO_SELECTION;
    UiBase* m_activeElement = nullptr;
    std::vector<SavedState> m_savedStates;
};
