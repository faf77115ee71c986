/*
 * Holds the single FlashManager and keeps its lists of movies, together with each movie's
 * placement and draw order. The visible list is sorted by ascending draw order, so its last entry
 * is the top-most movie and the default input target. List and placement changes take the Flash
 * lock, which nested calls may take again; the rendering switch and the clear colour go through
 * load and store without it.
 */
#include "ui/flash/FlashFile.h"

#include "platform/swf/Swf.h"
#include "render/device/LockScope.h"
#include "ui/flash/FlashManager.h"

#include <algorithm>
#include <cctype>
#include <string>

FlashManager& GetFlashManager()
{
    static FlashManager manager;
    return manager;
}

bool FlashManager::IsVisible(const FlashFile* file) const
{
    // Compares addresses without reading the movie, so DrawAll can ask about an entry of its
    // copied list that has since left the visible one.
    return std::find(visible.begin(), visible.end(), file) != visible.end();
}

bool FlashManager::IsLoaded(const FlashFile* file) const
{
    return std::find(loaded.begin(), loaded.end(), file) != loaded.end();
}

FlashFile* FlashManager::GetInputTarget() const
{
    // A focused movie that is hidden is passed over but keeps the focus, so it gets the input
    // again once shown.
    if (mouse.focused != nullptr && IsVisible(mouse.focused))
        return mouse.focused;
    return visible.empty() ? nullptr : visible.back();
}

FlashFile::FlashFile(const String& name, SwfPlayer* player)
    : m_name(name), m_player(player), m_rootPath(SwfPlayerRootPath(player))
{
}

void FlashFile::SetPaused(bool paused)
{
    LockScope lock(GetFlashManager().lock);
    m_paused = paused;
}

void FlashFile::SetPosition(std::uint32_t x, std::uint32_t y)
{
    LockScope lock(GetFlashManager().lock);
    m_x = x;
    m_y = y;
}

void FlashFile::SetSize(std::uint32_t width, std::uint32_t height)
{
    LockScope lock(GetFlashManager().lock);
    m_width = width;
    m_height = height;
}

void FlashFile::SetDrawOrder(std::int32_t drawOrder)
{
    LockScope lock(GetFlashManager().lock);
    m_drawOrder = drawOrder;
}

void FlashFile::Show(FlashFile* file)
{
    FlashManager& manager = GetFlashManager();
    LockScope lock(manager.lock);
    // A movie already visible returns before the sort, so showing it again does not apply a
    // changed draw order.
    if (manager.IsVisible(file))
        return;
    manager.visible.push_back(file);
    SortByDrawOrder();
}

void FlashFile::Hide(FlashFile* file)
{
    FlashManager& manager = GetFlashManager();
    LockScope lock(manager.lock);
    std::erase(manager.visible, file);
}

void FlashFile::SortByDrawOrder()
{
    FlashManager& manager = GetFlashManager();
    LockScope lock(manager.lock);
    // std::sort is not stable: movies with equal draw orders may end up either way round, so
    // overlapping ones need different orders.
    std::sort(manager.visible.begin(), manager.visible.end(),
              [](const FlashFile* left, const FlashFile* right) { return left->m_drawOrder < right->m_drawOrder; });
}

bool FlashFile::IsLoaded(const String& name)
{
    FlashManager& manager = GetFlashManager();
    LockScope lock(manager.lock);
    // An exact comparison of the whole name, unlike the suffix match in FindLoaded.
    return std::any_of(manager.loaded.begin(), manager.loaded.end(),
                       [&](const FlashFile* file) { return file->m_name == name; });
}

FlashFile* FlashFile::FindLoaded(const String& fileName)
{
    const auto normalised = [](const String& text) {
        std::string result(text.GetCString());
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF.
        for (char& c : result)
            c = c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return result;
    };
    const std::string wanted = normalised(fileName);
    // Every string ends with the empty one, so it is turned away before the suffix test.
    if (wanted.empty())
        return nullptr;
    FlashManager& manager = GetFlashManager();
    LockScope lock(manager.lock);
    for (auto file = manager.loaded.rbegin(); file != manager.loaded.rend(); ++file)
    {
        const std::string name = normalised((*file)->m_name);
        // The match must start at a path separator: "mainmenu.swf" (12 characters) fits
        // "menus/mainmenu.swf" but not "oldmainmenu.swf", where index 15 - 12 - 1 = 2 holds 'd'.
        // Testing for equal sizes first keeps that index from wrapping below 0.
        if (name.ends_with(wanted) && (name.size() == wanted.size() || name[name.size() - wanted.size() - 1] == '/'))
            return *file;
    }
    return nullptr;
}

void FlashFile::SetRenderingEnabled(bool enabled)
{
    GetFlashManager().renderingEnabled.store(enabled);
}

bool FlashFile::IsRenderingEnabled()
{
    return GetFlashManager().renderingEnabled.load();
}

void FlashFile::SetCursorFile(FlashFile* file)
{
    FlashManager& manager = GetFlashManager();
    LockScope lock(manager.lock);
    // Only the pointer is stored; ShutdownFlashCursor passes null here before it unloads the
    // movie.
    manager.cursor = file;
}

FlashFile* FlashFile::GetCursorFile()
{
    FlashManager& manager = GetFlashManager();
    LockScope lock(manager.lock);
    return manager.cursor;
}

void FlashFile::SetClearColour(Color32 colour)
{
    GetFlashManager().clearColour.store(colour.GetPacked());
}

Color32 FlashFile::GetClearColour()
{
    return Color32(GetFlashManager().clearColour.load());
}
