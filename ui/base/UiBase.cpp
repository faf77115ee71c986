/*
 * Ties one Flash movie to the element's own record of visibility, pending changes and hotspots. A
 * movie comes from a path or from memory, is placed by Place and, unless only LoadMovie was asked
 * for, brought to life by Start. Calls to the movie check for its presence first, so an element
 * that never got one stays harmless to use. Hotspot moves are delegated to HotspotSearch over the
 * element's list.
 */
#include "ui/base/UiBase.h"

#include "foundation/diagnostics/Log.h"
#include "ui/base/HotspotSearch.h"
#include "ui/flash/FlashFile.h"

#include <cstddef>

UiBase::~UiBase()
{
    ReleaseMovie();
}

void UiBase::Init(const String& path, bool visible, bool callInit)
{
    // Start hands the movie to the player without checking it, so it runs only after a successful
    // load.
    if (LoadMovie(path))
        Start(visible, callInit);
}

void UiBase::InitFromMemory(const void* bytes, std::uint32_t size, const String& name, bool visible, bool callInit)
{
    // The old movie goes before the new one is tried, so it is gone even when the player refuses
    // the new bytes.
    ReleaseMovie();
    FlashFile* movie = FlashFile::CreateFromMemory(bytes, size, name);
    if (movie == nullptr)
    {
        Log("UiBase: the player refused the movie %s; the element stays without it", name.GetCString());
        return;
    }
    Place(movie);
    Start(visible, callInit);
}

bool UiBase::LoadMovie(const String& path)
{
    FlashFile* movie = FlashFile::Load(path);
    if (movie == nullptr)
    {
        LogDataProblem("UiBase: could not load the movie %s; the element stays without it", path.GetCString());
        return false;
    }
    Place(movie);
    return true;
}

void UiBase::RegisterFlashCallback()
{
    // The callback is bound to this element, which is why ReleaseMovie has to unregister it before
    // the element dies.
    if (m_movie != nullptr)
        FlashFile::RegisterCallback(m_movie, FlashFile::Callback(this, &UiBase::OnFlashCallback));
}

void UiBase::ReleaseMovie()
{
    if (m_movie == nullptr)
        return;
    FlashFile::UnregisterCallback(m_movie);
    FlashFile::Unload(m_movie);
    // The flags are reset directly, so OnShow is not called for a movie that goes away.
    m_visible = false;
    m_dirty = false;
}

void UiBase::Place(FlashFile* movie)
{
    m_movie = movie;
    m_movie->SetPosition(0, 0);
    m_movie->SetSize(0, 0);
}

void UiBase::Start(bool visible, bool callInit)
{
    // Registered before the movie's own "Init" runs, so that messages sent from there, such as
    // hotspot registrations, reach the element.
    RegisterFlashCallback();
    if (callInit)
        FlashFile::CallFunction(m_movie, INIT_FUNCTION);
    if (visible)
        FlashFile::Show(m_movie);
    // Set without OnShow: subclasses hear of later changes through SetVisible, not of the initial
    // state.
    m_visible = visible;
}

void UiBase::Update()
{
    if (!m_dirty)
        return;
    // Goes through the virtual CallFunction, so a subclass can redirect it. The result is not
    // looked at: the flag is cleared even if the call fails, and it is not retried until a setter
    // marks the element again.
    CallFunction(UPDATE_FUNCTION);
    m_dirty = false;
}

bool UiBase::CallFunction(const String& name)
{
    return m_movie != nullptr && FlashFile::CallFunction(m_movie, name);
}

bool UiBase::CallMethod(const String& name)
{
    return m_movie != nullptr && FlashFile::CallMethod(m_movie, name);
}

String UiBase::GetFileName() const
{
    return m_movie != nullptr ? m_movie->GetName() : String();
}

void UiBase::SetVisible(bool visible)
{
    if (visible == m_visible || m_movie == nullptr)
        return;
    if (visible)
        FlashFile::Show(m_movie);
    else
        FlashFile::Hide(m_movie);
    // Stored before OnShow so that an override calling IsVisible sees the new state. OnShow runs
    // for hiding as well as showing.
    m_visible = visible;
    OnShow();
}

void UiBase::SetPosition(std::uint32_t x, std::uint32_t y)
{
    if (m_movie != nullptr)
        m_movie->SetPosition(x, y);
}

void UiBase::SetSize(std::uint32_t width, std::uint32_t height)
{
    if (m_movie != nullptr)
        m_movie->SetSize(width, height);
}

void UiBase::SetDrawOrder(std::int32_t order)
{
    if (m_movie == nullptr)
        return;
    m_movie->SetDrawOrder(order);
    // Setting the number alone does not reorder the movies; the sort applies it.
    FlashFile::SortByDrawOrder();
}

void UiBase::SetFocused()
{
    if (m_movie != nullptr)
        FlashFile::SetFocusedFile(m_movie);
}

Hotspot UiBase::GetHotspot(std::int32_t index) const
{
    // HotspotManager can pass -1 here after a move over an empty list, so a negative index is an
    // expected input.
    if (index < 0 || index >= GetHotspotCount())
    {
        Log("UiBase::GetHotspot: no hotspot %d in %s", index, GetFileName().GetCString());
        return Hotspot();
    }
    return m_hotspots[static_cast<std::size_t>(index)];
}

void UiBase::SetHotspotEnabled(std::int32_t index, bool enabled)
{
    if (index < 0 || index >= GetHotspotCount())
    {
        Log("UiBase::SetHotspotEnabled: no hotspot %d in %s", index, GetFileName().GetCString());
        return;
    }
    m_hotspots[static_cast<std::size_t>(index)].enabled = enabled;
}

std::int32_t UiBase::NextHotspot(std::int32_t index, std::int32_t direction) const
{
    return HotspotSearch::Next(m_hotspots, index, direction);
}

// Answers the starting index when nothing lies that way, so the selection stays put at an edge
// instead of wrapping as NextHotspot does.
std::int32_t UiBase::HotspotInDirection(std::int32_t index, std::int32_t direction) const
{
    return HotspotSearch::InDirection(m_hotspots, index, direction);
}

bool UiBase::HandleCallback(const String&)
{
    return false;
}

void UiBase::OnShow()
{
}

