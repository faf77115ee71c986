/*
 * Resolves queries and moves against one current list, with a single selected index that refers to
 * whichever list that is. Moves over the own list are computed here by HotspotSearch::Step, while
 * moves over the element's list are asked of the element, so its overrides take part. The
 * resulting hotspot goes to PlacePointer when the caller wants the pointer moved. The index
 * survives a change of list, so lookups check it against the list in force, and a saved state
 * keeps list, element and index together.
 */
#include "ui/base/HotspotManager.h"

#include "foundation/diagnostics/Log.h"
#include "input/InputController.h"
#include "input/mappers/InputMapperGameBase.h"
#include "ui/base/HotspotSearch.h"
#include "ui/base/UiBase.h"

#include <algorithm>
#include <cstddef>

namespace
{
constexpr float LAYOUT_WIDTH = 1280.0f;
constexpr float LAYOUT_HEIGHT = 720.0f;

std::int32_t CountEnabled(std::span<const Hotspot> hotspots)
{
    return static_cast<std::int32_t>(
        std::count_if(hotspots.begin(), hotspots.end(), [](const Hotspot& hotspot) { return hotspot.enabled; }));
}

bool Names(std::span<const Hotspot> hotspots, std::int32_t index)
{
    return index >= 0 && static_cast<std::size_t>(index) < hotspots.size();
}
} // namespace

// The span views the vector of the manager or of the element without copying it, so it must not be
// kept across a call that adds or removes hotspots.
std::span<const Hotspot> HotspotManager::CurrentList() const
{
    if (!m_ownHotspots.empty())
        return m_ownHotspots;
    if (m_activeElement != nullptr)
        return m_activeElement->GetHotspots();
    return {};
}

std::int32_t HotspotManager::GetHotspotCount() const
{
    return static_cast<std::int32_t>(CurrentList().size());
}

// Does not go through CurrentList because visibility matters here: a hidden element still has a
// current list and a total count, but counts no enabled hotspots.
std::int32_t HotspotManager::GetEnabledHotspotCount() const
{
    if (!m_ownHotspots.empty())
        return CountEnabled(m_ownHotspots);
    if (m_activeElement != nullptr && m_activeElement->IsVisible())
        return CountEnabled(m_activeElement->GetHotspots());
    return 0;
}

Hotspot HotspotManager::GetHotspotAt(std::int32_t index) const
{
    const std::span<const Hotspot> hotspots = CurrentList();
    if (!Names(hotspots, index))
    {
        Log("HotspotManager: no hotspot %d among %d", index, static_cast<std::int32_t>(hotspots.size()));
        return Hotspot();
    }
    return hotspots[static_cast<std::size_t>(index)];
}

Hotspot HotspotManager::PointAtHotspot(std::int32_t index, bool point)
{
    if (!HasList())
        return Hotspot();
    // A bad index still goes through GetHotspotAt, for its log line, but returns before the
    // pointer is touched. The selection stays as it is in either case.
    if (!Names(CurrentList(), index))
        return GetHotspotAt(index);
    const Hotspot hotspot = GetHotspotAt(index);
    if (point)
        PlacePointer(hotspot);
    return hotspot;
}

Hotspot HotspotManager::GetHotspot(bool point)
{
    // Having no selection is an ordinary state, so it is sorted out before GetHotspotAt and leaves
    // no log line.
    const Hotspot hotspot =
        m_selectedIndex == NO_SELECTION || !HasList() ? Hotspot() : GetHotspotAt(m_selectedIndex);
    // Unlike PointAtHotspot, this also places the pointer for the empty hotspot, whose coordinates
    // are 0, 0.
    if (point)
        PlacePointer(hotspot);
    return hotspot;
}

// The own list must not be empty, since Step divides by its size. With three hotspots, down from
// index 2 gives 0; from NO_SELECTION, down gives 1 and up gives 2.
void HotspotManager::StepOwnSelection(std::int32_t direction)
{
    m_selectedIndex = HotspotSearch::Step(static_cast<std::int32_t>(m_ownHotspots.size()), m_selectedIndex, direction);
}

Hotspot HotspotManager::SelectInElement(std::int32_t index, bool point)
{
    // The index is stored unchecked. An element with an empty list answers NextHotspot with -1,
    // which equals NO_SELECTION; the lookup below then logs and yields the empty hotspot. Callers
    // must have checked that there is an active element.
    m_selectedIndex = index;
    const Hotspot hotspot = m_activeElement->GetHotspot(index);
    if (point)
        PlacePointer(hotspot);
    return hotspot;
}

Hotspot HotspotManager::FindHotspot(std::int32_t direction, bool point)
{
    if (!m_ownHotspots.empty())
    {
        StepOwnSelection(direction);
        return GetHotspot(point);
    }
    if (m_activeElement != nullptr)
        return SelectInElement(m_activeElement->NextHotspot(m_selectedIndex, direction), point);
    return Hotspot();
}

// Over the own list the geometry plays no part: left steps back like up, and right steps forward
// like down.
Hotspot HotspotManager::FindHotspotInDirection(std::int32_t direction, bool point)
{
    if (!m_ownHotspots.empty())
    {
        StepOwnSelection(direction);
        return GetHotspot(point);
    }
    if (m_activeElement == nullptr)
        return Hotspot();
    return SelectInElement(m_activeElement->HotspotInDirection(m_selectedIndex, direction), point);
}

void HotspotManager::MoveSelection(std::int32_t direction, bool point)
{
    FindHotspotInDirection(direction, point);
}

// Leaves the selection alone. Disabled hotspots are passed over but still counted, so the answer
// is an index into the whole current list.
std::int32_t HotspotManager::FindNearestHotspot(const Vector2i& position) const
{
    const std::span<const Hotspot> hotspots = CurrentList();
    std::int32_t nearest = NO_SELECTION;
    std::int64_t nearestDistance = 0;
    for (std::size_t index = 0; index < hotspots.size(); ++index)
    {
        const Hotspot& hotspot = hotspots[index];
        if (!hotspot.enabled)
            continue;
        const std::int64_t dx = std::int64_t{hotspot.x} - position.x;
        const std::int64_t dy = std::int64_t{hotspot.y} - position.y;
        // Squared distances order the same as real ones, so no root is needed. They are kept in 64
        // bits because a difference of 50,000 already squares to 2,500,000,000, more than a signed
        // 32-bit integer holds.
        const std::int64_t distance = dx * dx + dy * dy;
        // The strict comparison keeps the earlier of equal candidates: from 100, 100, both 130,
        // 140 and 100, 150 give 2500, and the first in the list stays.
        if (nearest == NO_SELECTION || distance < nearestDistance)
        {
            nearest = static_cast<std::int32_t>(index);
            nearestDistance = distance;
        }
    }
    return nearest;
}

void HotspotManager::AddHotspot(const Hotspot& hotspot)
{
    m_ownHotspots.push_back(hotspot);
}

void HotspotManager::RemoveHotspot(std::int32_t x, std::int32_t y)
{
    std::erase_if(m_ownHotspots, [x, y](const Hotspot& hotspot) { return hotspot.x == x && hotspot.y == y; });
}

// Appends copies, so enabling or disabling a hotspot in the element afterwards does not reach the
// own list. If the own list was empty, it now takes over from the active element as the current
// list.
void HotspotManager::RegisterHotspots(const UiBase& element)
{
    const std::vector<Hotspot>& hotspots = element.GetHotspots();
    m_ownHotspots.insert(m_ownHotspots.end(), hotspots.begin(), hotspots.end());
}

// Matches by coordinates alone, so an own hotspot at the same point goes too, whoever added it.
void HotspotManager::UnregisterHotspots(const UiBase& element)
{
    for (const Hotspot& hotspot : element.GetHotspots())
        RemoveHotspot(hotspot.x, hotspot.y);
}

void HotspotManager::SetHotspotEnabled(std::int32_t index, bool enabled)
{
    if (m_ownHotspots.empty())
    {
        if (m_activeElement != nullptr)
            m_activeElement->SetHotspotEnabled(index, enabled);
        else
            Log("HotspotManager: no hotspot %d to enable", index);
        return;
    }
    // Once there are own hotspots, an index outside them is logged and not passed on to the active
    // element.
    if (!Names(m_ownHotspots, index))
    {
        Log("HotspotManager: no hotspot %d among %d", index, static_cast<std::int32_t>(m_ownHotspots.size()));
        return;
    }
    m_ownHotspots[static_cast<std::size_t>(index)].enabled = enabled;
}

void HotspotManager::PushState()
{
    // The list is copied and the current state stays in force. The element is saved as a plain
    // pointer, so it must still exist when the state is restored and used.
    m_savedStates.push_back(SavedState{m_ownHotspots, m_activeElement, m_selectedIndex});
}

void HotspotManager::PopState()
{
    if (m_savedStates.empty())
    {
        m_ownHotspots.clear();
        return;
    }
    // This refers to the entry inside the vector, so everything is taken out of it before pop_back
    // destroys it.
    SavedState& saved = m_savedStates.back();
    m_ownHotspots = std::move(saved.ownHotspots);
    m_activeElement = saved.activeElement;
    m_selectedIndex = saved.selectedIndex;
    m_savedStates.pop_back();
}

// The "game" mapper is looked up at each placement rather than kept from construction: the input
// controller owns its mappers and deletes one that is unregistered or replaced, and the manager, created
// on first use, may outlive or precede it; a kept pointer would then point at a freed mapper. Only the
// game's mappers take a pointer position: the device and engine mappers have no pointer to place.
void HotspotManager::PlacePointer(const Hotspot& hotspot)
{
    // The cast gives null both when no mapper is found and when it is of another kind; the
    // placement is then skipped. Hotspot 640, 360 becomes 0.5, 0.5.
    if (auto* mapper = dynamic_cast<InputMapperGameBase*>(InputController::GetInstance()->FindMapper(POINTER_MAPPER)))
        mapper->SetPointerPosition(static_cast<float>(hotspot.x) / LAYOUT_WIDTH,
                                   static_cast<float>(hotspot.y) / LAYOUT_HEIGHT);
}
