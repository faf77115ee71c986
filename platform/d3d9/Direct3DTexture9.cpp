/*
 * Builds 2D, cube and volume textures whose levels are all allocated in the constructor. The 2D
 * and cube kinds hold one surface per level, lock that surface's memory directly and give the
 * surfaces back when destroyed. The volume kind has no surfaces: each level is one byte block with
 * its own pitches and lock flag. In all three, a lock or unlock is recorded first and its level
 * checked afterwards, so refused calls show in the log too.
 */
#include "platform/d3d9/Direct3DTexture9.h"

#include "platform/d3d9/D3D9Format.h"
#include "platform/d3d9/D3D9StandIn.h"
#include "platform/d3d9/Direct3DSurface9.h"

#include <memory>

namespace
{
// Each level gets memory of its own, and the creator's reference is turned into an internal one
// that ReleaseLevelSurfaces later drops.
IDirect3DSurface9* CreateLevelSurface(IDirect3DDevice9* device, std::uint32_t width, std::uint32_t height,
                                      std::uint32_t usage, D3DFORMAT format, D3DPOOL pool)
{
    auto* surface = new IDirect3DSurface9(device, std::make_shared<D3D9SurfaceMemory>(width, height, format), usage, pool,
                                          D3DMULTISAMPLE_NONE);
    surface->MakeCreatorReferenceInternal();
    return surface;
}

// Clearing the list afterwards leaves no pointers to surfaces this texture no longer owns.
void ReleaseLevelSurfaces(std::vector<IDirect3DSurface9*>& surfaces)
{
    for (IDirect3DSurface9* surface : surfaces)
        surface->ReleaseInternalReference();
    surfaces.clear();
}
} // namespace

// Brings the requested level count into the range 1 to fullChain: with a full chain of 9, requests
// for 0 or 12 both give 9, while 4 stays 4.
IDirect3DBaseTexture9::IDirect3DBaseTexture9(const char* interfaceName, IDirect3DDevice9* device, std::uint32_t levels,
                                             std::uint32_t fullChain, std::uint32_t usage, D3DFORMAT format, D3DPOOL pool)
    : D3D9Resource(interfaceName, device, pool, false), m_levelCount(levels == 0 || levels > fullChain ? fullChain : levels),
      m_usage(usage), m_format(format)
{
}

IDirect3DTexture9::IDirect3DTexture9(IDirect3DDevice9* device, std::uint32_t width, std::uint32_t height,
                                     std::uint32_t levels, std::uint32_t usage, D3DFORMAT format, D3DPOOL pool)
    : IDirect3DBaseTexture9("IDirect3DTexture9", device, levels, GetD3D9FullChainLength(width, height, 1), usage, format,
                            pool)
{
    // Level order matters, as the level number is used directly as the index into m_levels.
    for (std::uint32_t level = 0; level < GetLevelCount(); ++level)
        m_levels.push_back(CreateLevelSurface(device, GetD3D9LevelSize(width, level), GetD3D9LevelSize(height, level),
                                              usage, format, pool));
}

IDirect3DTexture9::~IDirect3DTexture9()
{
    ReleaseLevelSurfaces(m_levels);
}

HRESULT IDirect3DTexture9::LockRect(std::uint32_t level, D3DLOCKED_RECT* locked, const RECT* rect, std::uint32_t flags)
{
    if (rect != nullptr)
        RecordCall("LockRect", "%u, %d, %d, %d, %d, 0x%08X", level, rect->left, rect->top, rect->right, rect->bottom, flags);
    else
        RecordCall("LockRect", "%u, null, 0x%08X", level, flags);
    if (level >= m_levels.size())
        return D3DERR_INVALIDCALL;
    // Goes to the memory and not through the surface's LockRect, which would record the same lock
    // a second time.
    return m_levels[level]->GetMemory().Lock(locked, rect);
}

HRESULT IDirect3DTexture9::UnlockRect(std::uint32_t level)
{
    RecordCall("UnlockRect", "%u", level);
    if (level >= m_levels.size())
        return D3DERR_INVALIDCALL;
    return m_levels[level]->GetMemory().Unlock();
}

HRESULT IDirect3DTexture9::GetSurfaceLevel(std::uint32_t level, IDirect3DSurface9** surface)
{
    RecordCall("GetSurfaceLevel", "%u", level);
    if (surface == nullptr)
        return D3DERR_INVALIDCALL;
    *surface = nullptr;
    // The output is already null here, so a bad level leaves the caller no stale pointer.
    if (level >= m_levels.size())
        return D3DERR_INVALIDCALL;
    // The texture keeps its internal reference; this one is the caller's to release.
    m_levels[level]->AddRef();
    *surface = m_levels[level];
    return D3D_OK;
}

HRESULT IDirect3DTexture9::GetLevelDesc(std::uint32_t level, D3DSURFACE_DESC* desc)
{
    if (level >= m_levels.size())
        return D3DERR_INVALIDCALL;
    // A null desc is refused by the surface's GetDesc.
    return m_levels[level]->GetDesc(desc);
}

IDirect3DCubeTexture9::IDirect3DCubeTexture9(IDirect3DDevice9* device, std::uint32_t edgeLength, std::uint32_t levels,
                                             std::uint32_t usage, D3DFORMAT format, D3DPOOL pool)
    : IDirect3DBaseTexture9("IDirect3DCubeTexture9", device, levels, GetD3D9FullChainLength(edgeLength, edgeLength, 1),
                            usage, format, pool)
{
    // The face is the outer loop because FindSurface computes its index from this order.
    for (std::uint32_t face = 0; face < FACE_COUNT; ++face)
        for (std::uint32_t level = 0; level < GetLevelCount(); ++level)
        {
            const std::uint32_t edge = GetD3D9LevelSize(edgeLength, level);
            m_surfaces.push_back(CreateLevelSurface(device, edge, edge, usage, format, pool));
        }
}

IDirect3DCubeTexture9::~IDirect3DCubeTexture9()
{
    ReleaseLevelSurfaces(m_surfaces);
}

// Gives null for a bad face or level and adds no reference, so callers that hand the surface out
// must add one.
IDirect3DSurface9* IDirect3DCubeTexture9::FindSurface(D3DCUBEMAP_FACES face, std::uint32_t level) const
{
    if (face >= FACE_COUNT || level >= GetLevelCount())
        return nullptr;
    // With 4 levels per face, face 2 level 1 is entry 2 * 4 + 1 = 9. An unchecked level 4 would
    // land on the next face's level 0.
    return m_surfaces[face * GetLevelCount() + level];
}

HRESULT IDirect3DCubeTexture9::LockRect(D3DCUBEMAP_FACES face, std::uint32_t level, D3DLOCKED_RECT* locked,
                                        const RECT* rect, std::uint32_t flags)
{
    if (rect != nullptr)
        RecordCall("LockRect", "%u, %u, %d, %d, %d, %d, 0x%08X", static_cast<unsigned>(face), level, rect->left,
                   rect->top, rect->right, rect->bottom, flags);
    else
        RecordCall("LockRect", "%u, %u, null, 0x%08X", static_cast<unsigned>(face), level, flags);
    IDirect3DSurface9* surface = FindSurface(face, level);
    if (surface == nullptr)
        return D3DERR_INVALIDCALL;
    return surface->GetMemory().Lock(locked, rect);
}

HRESULT IDirect3DCubeTexture9::UnlockRect(D3DCUBEMAP_FACES face, std::uint32_t level)
{
    RecordCall("UnlockRect", "%u, %u", static_cast<unsigned>(face), level);
    IDirect3DSurface9* surface = FindSurface(face, level);
    if (surface == nullptr)
        return D3DERR_INVALIDCALL;
    return surface->GetMemory().Unlock();
}

HRESULT IDirect3DCubeTexture9::GetCubeMapSurface(D3DCUBEMAP_FACES face, std::uint32_t level, IDirect3DSurface9** surface)
{
    RecordCall("GetCubeMapSurface", "%u, %u", static_cast<unsigned>(face), level);
    if (surface == nullptr)
        return D3DERR_INVALIDCALL;
    *surface = FindSurface(face, level);
    // One assignment has both cleared the output and reported a bad face or level.
    if (*surface == nullptr)
        return D3DERR_INVALIDCALL;
    (*surface)->AddRef();
    return D3D_OK;
}

IDirect3DVolumeTexture9::IDirect3DVolumeTexture9(IDirect3DDevice9* device, std::uint32_t width, std::uint32_t height,
                                                 std::uint32_t depth, std::uint32_t levels, std::uint32_t usage,
                                                 D3DFORMAT format, D3DPOOL pool)
    : IDirect3DBaseTexture9("IDirect3DVolumeTexture9", device, levels, GetD3D9FullChainLength(width, height, depth), usage,
                            format, pool)
{
    const D3D9FormatLayout layout = GetD3D9FormatLayout(format);
    // Depth shrinks from level to level along with width and height, so each level needs its own
    // pitches and size.
    for (std::uint32_t index = 0; index < GetLevelCount(); ++index)
    {
        Level level{GetD3D9LevelSize(width, index), GetD3D9LevelSize(height, index), GetD3D9LevelSize(depth, index), 0, 0, {},
                    false};
        level.rowPitch = layout.GetPitch(level.width);
        // A row pitch of 64 with 16 rows gives a slice pitch of 1024, and 4 such slices take 4096
        // bytes.
        level.slicePitch = level.rowPitch * layout.GetRowCount(level.height);
        // Widened before the multiplication, so the total size is not cut to 32 bits.
        level.bytes.resize(static_cast<std::size_t>(level.slicePitch) * level.depth);
        m_levels.push_back(std::move(level));
    }
}

HRESULT IDirect3DVolumeTexture9::LockBox(std::uint32_t level, D3DLOCKED_BOX* locked, const D3DBOX* box, std::uint32_t flags)
{
    if (box != nullptr)
        RecordCall("LockBox", "%u, %u, %u, %u, %u, %u, %u, 0x%08X", level, box->Left, box->Top, box->Right, box->Bottom,
                   box->Front, box->Back, flags);
    else
        RecordCall("LockBox", "%u, null, 0x%08X", level, flags);
    // Checked before anything is written; from here on a refused lock leaves a null pointer and
    // zero pitches in the output.
    if (locked == nullptr || level >= m_levels.size())
        return D3DERR_INVALIDCALL;
    *locked = D3DLOCKED_BOX{0, 0, nullptr};
    Level& target = m_levels[level];
    // The box lists left, top, right and bottom before front and back, so the depth range comes
    // last.
    const D3DBOX area = box != nullptr ? *box : D3DBOX{0, 0, target.width, target.height, 0, target.depth};
    const D3D9FormatLayout layout = GetD3D9FormatLayout(GetFormat());
    // The strict comparisons refuse empty and reversed boxes. Only the left and top edges must
    // fall on a block boundary: with blocks of 4 in a level 10 wide, 4 to 10 passes and 2 to 10
    // does not.
    const bool inside = area.Left < area.Right && area.Top < area.Bottom && area.Front < area.Back &&
                        area.Right <= target.width && area.Bottom <= target.height && area.Back <= target.depth &&
                        area.Left % layout.blockSize == 0 && area.Top % layout.blockSize == 0;
    // TakeLockFailure stands first, so it is called even when the lock would be refused anyway.
    if (D3D9StandIn::TakeLockFailure() || target.locked || !inside)
        return D3DERR_INVALIDCALL;
    // The flag belongs to one level; other levels can still be locked meanwhile.
    target.locked = true;
    // Top and left are turned into blocks before scaling. With blocks of 4, 8 bytes per block, row
    // pitch 32 and slice pitch 256, front 1, top 8 and left 4 give 256 + 2 * 32 + 1 * 8 = 328.
    const std::size_t offset = static_cast<std::size_t>(area.Front) * target.slicePitch +
                               static_cast<std::size_t>(area.Top / layout.blockSize) * target.rowPitch +
                               static_cast<std::size_t>(area.Left / layout.blockSize) * layout.bytesPerBlock;
    *locked = D3DLOCKED_BOX{static_cast<std::int32_t>(target.rowPitch), static_cast<std::int32_t>(target.slicePitch),
                            target.bytes.data() + offset};
    return D3D_OK;
}

HRESULT IDirect3DVolumeTexture9::UnlockBox(std::uint32_t level)
{
    RecordCall("UnlockBox", "%u", level);
    // An unlock needs a matching lock; a second one in a row is refused.
    if (level >= m_levels.size() || !m_levels[level].locked)
        return D3DERR_INVALIDCALL;
    m_levels[level].locked = false;
    return D3D_OK;
}
