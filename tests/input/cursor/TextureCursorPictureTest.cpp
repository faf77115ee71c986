/*
 * Runs MouseCursor with pictures that are read from an image file into textures. The fixture opens
 * a device and writes a small image into a shortcut folder, and the loader finds it again by its
 * shortcut path. How long a texture lives is judged by the number of entries in the
 * TextureManager: none once a windowed cursor is built, one while a full-screen entry holds it.
 */
#include "input/cursor/MouseCursor.h"
#include "input/cursor/TextureCursorPicture.h"
#include "render/images/Image.h"
#include "render/images/ImageWriterManager.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "render/immediate/ImmediateVertex.h"
#include "tests/data/files/ShortcutFolder.h"
#include "tests/render/device/DeviceFixture.h"
#include "tests/render/immediate/ImmediateDrawing.h"

#include <gmock/gmock.h>

#include <memory>

// Cursors whose pictures the engine's loader reads as textures from image files.
class TextureCursorPictureTest : public DeviceFixture
{
protected:
    TextureCursorPictureTest()
    {
        ResetCursorState();
        Open();
        m_drawing = std::make_unique<ImmediateDrawing>();
        // Two pixels: alpha 127 (transparent in a Windows cursor) and alpha 128 (opaque).
        Image image;
        // 32 bits per pixel leave room for the alpha from which the mask is made.
        EXPECT_TRUE(image.Create(2, 1, 32));
        image.SetColor(0, 0, Color32(0x11, 0x22, 0x33, 127));
        image.SetColor(1, 0, Color32(0x44, 0x55, 0x66, 128));
        EXPECT_TRUE(ImageWriterManager::GetInstance()->WriteImage(String((m_folder / "arrow.tga").c_str()), image));
    }

    ~TextureCursorPictureTest() override
    {
        // The drawing goes first. Left to the order of the members, it would outlive m_pictures,
        // which is declared after it.
        m_drawing.reset();
        ResetCursorState();
    }

    static std::int32_t TexturesHeld() { return static_cast<std::int32_t>(TextureManager::GetInstance()->GetTextures().map.size()); }

    ShortcutFolder m_folder{"[CURSORS]"};
    std::unique_ptr<ImmediateDrawing> m_drawing;
    TextureCursorPictureLoader m_pictures;
};

TEST_F(TextureCursorPictureTest, InAWindowTheTextureBecomesACursorAndIsReleased)
{
    MouseCursor cursor(true, &m_pictures);
    cursor.AddCursor("arrow", "[CURSORS]\\arrow.tga", 1.0f, 0.0f);
    cursor.SetCurrentCursor("arrow");
    cursor.Update(0.016f);

    const HCURSOR shown = GetCursor();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetHotspotX(), 1u);
    EXPECT_EQ(shown->GetMask().GetPixel(0, 0), 1u) << "alpha 127: transparent";
    EXPECT_EQ(shown->GetMask().GetPixel(1, 0), 0u) << "alpha 128: opaque";
    EXPECT_EQ(shown->GetColor().GetPixel(1, 0), 0x445566u);
    EXPECT_EQ(TexturesHeld(), 0) << "the picture is released once the cursor is built";
}

TEST_F(TextureCursorPictureTest, InFullScreenThePictureIsKeptAndDrawnAtTheMouseMinusTheHotSpot)
{
    MouseCursor cursor(false, &m_pictures);
    cursor.AddCursor("arrow", "[CURSORS]\\arrow.tga", 1.0f, 0.0f);
    EXPECT_EQ(TexturesHeld(), 1) << "the entry holds the texture";
    cursor.SetCurrentCursor("arrow");
    Device().BeginScene();
    // Forgets the calls recorded so far, so the count below covers only the cursor's own draw.
    ClearCalls();

    cursor.Draw();

    Device().EndScene();
    ASSERT_EQ(Calls("IDirect3DDevice9::DrawPrimitiveUP").size(), 1u);
    const auto* vertices = static_cast<const TexturedVertex*>(ImmediatePrimitive::GetVertices());
    // No mapper is registered here, so the mouse counts as 0. Direct3D 9 has its pixel centres on
    // whole coordinates, so the vertices are moved by half a pixel, and adding 0.5 takes that
    // back: -1.5 + 0.5 = -1.
    EXPECT_FLOAT_EQ(vertices[0].x + 0.5f, -1.0f) << "position 0 minus the hot spot";
    // A strip: the fourth vertex is the bottom right corner.
    EXPECT_FLOAT_EQ(vertices[3].x + 0.5f, 1.0f) << "the picture's width of 2";
    EXPECT_FLOAT_EQ(vertices[3].y + 0.5f, 1.0f);
    EXPECT_EQ(vertices[0].colour, 0xFFFFFFFFu) << "in white";

    // Shutdown drops the entry and with it the last hold on the texture.
    cursor.Shutdown();
    EXPECT_EQ(TexturesHeld(), 0);
}
