#pragma once

#include "foundation/text/String.h"

#include <cstdint>
#include <memory>
#include <vector>

// Where the cursor manager draws a picture, in back-buffer pixels.
struct CursorRect
{
    float left;
    float top;
    float right;
    float bottom;
};

// A cursor picture as the texture layer gives it to the cursor manager.
class CursorPicture
{
public:
    virtual ~CursorPicture() = default;

    virtual std::int32_t GetWidth() const = 0;
    virtual std::int32_t GetHeight() const = 0;
    // The pixels as A8R8G8B8 values, row by row from the top left. False when they cannot be read.
    virtual bool ReadPixels(std::vector<std::uint32_t>& pixels) = 0;
    // Draws the picture over the rectangle, tinted by the colour (A8R8G8B8), with the blending the
    // caller has set up.
    virtual void Draw(const CursorRect& rect, std::uint32_t colour) = 0;
};

// Loads cursor pictures by path. The engine loads them as textures (TextureCursorPictureLoader); a cursor
// manager given no loader runs with NoCursorPictureLoader.
class CursorPictureLoader
{
public:
    virtual ~CursorPictureLoader() = default;

    // Null when there is no picture at the path.
    virtual std::shared_ptr<CursorPicture> Load(const String& path) = 0;
};

// Loads nothing: cursors have no picture.
class NoCursorPictureLoader final : public CursorPictureLoader
{
public:
    std::shared_ptr<CursorPicture> Load(const String& /*path*/) override { return nullptr; }
};
