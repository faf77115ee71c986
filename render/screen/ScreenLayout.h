#pragma once

#include "foundation/math/Recti.h"

#include <cstdint>

// The game is laid out for a reference screen of 1280 by 720 pixels (16:9). The screen layout converts
// reference coordinates to back-buffer pixels and window positions back to reference coordinates,
// answers the aspect ratio for cameras, and keeps the picture rectangle: the 16:9 part of the back
// buffer that the frame is drawn into when the window's shape differs, with black bars above and below
// (letterbox) or left and right (pillarbox).
//
// The window's client area is the render device's; without a device it counts as empty. The
// application's start-up thread initialises the layout; afterwards it is used on the main thread.
class Camera;

class ScreenLayout
{
public:
    static constexpr float REFERENCE_WIDTH = 1280.0f;
    static constexpr float REFERENCE_HEIGHT = 720.0f;
    static constexpr float ASPECT_RATIO = 1.7777778f;

    // Takes the size of the render device's back buffer (0 x 0 without a device), switches letterboxing
    // on and computes the picture rectangle.
    static void Initialize();

    // Reference coordinates to back-buffer pixels.
    static float ScaleX(float x);
    static float ScaleY(float y);

    // 16:9 while letterboxing is on, otherwise the client area's shape. While the client area is empty
    // (a minimised window) the last shape is kept.
    static float GetAspectRatio();

    // A window position in pixels to reference coordinates: the picture's left (top) edge gives 0 and
    // its right (bottom) edge 1280 (720). Not clamped. 0 while the picture's offsets leave nothing of
    // the client area's width (height), as in a minimised window.
    static float ToLayoutX(float x);
    static float ToLayoutY(float y);

    static void SetLetterbox(bool letterbox);
    static bool GetLetterbox();

    // Computes the picture rectangle again from the client area's current shape; while the client
    // area is empty the last rectangle is kept.
    static void UpdatePicture();
    // Last in every view: updates the picture rectangle and, while letterboxing is on, squeezes the
    // frame drawn so far into it. The back buffer is copied into the render context's texture, cleared
    // to opaque black and the copy drawn into the picture rectangle, so that everything outside it is
    // black. The copy is drawn under the given screen camera, whose x and y are back-buffer pixels.
    // Called under the device lock, with the device usable.
    static void DrawBars(Camera& screenCamera);
    // The picture rectangle in back-buffer pixels; every value even.
    static Recti GetPicture();

    // The picture rectangle for a back buffer and a client area of the given sizes: the whole back
    // buffer without letterboxing, else its largest centred 16:9 part measured by the client area's
    // shape. The client area must not be empty.
    static Recti ComputePicture(std::int32_t backBufferWidth, std::int32_t backBufferHeight, std::int32_t clientWidth,
                                std::int32_t clientHeight, bool letterbox);
};
