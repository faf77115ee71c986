/*
 * Checks that a texture whose file is missing shares the manager's placeholder image, with and
 * without clamping, and that releasing it nulls the caller's pointer.
 */
#include "render/textures/TextureManager.h"
#include "tests/ui/background/UiDrawFixture.h"
#include "ui/UiTextures.h"

#include <gtest/gtest.h>

namespace
{
class UiTexturesTest : public UiDrawFixture
{
};
} // namespace

TEST_F(UiTexturesTest, AMissingFileDrawsWithTheManagersPlaceholderAndReleasingNullsThePointer)
{
    TextureManager::Texture* placeholder = m_textureManager->GetMissingTexture();
    for (const bool clamp : {false, true})
    {
        TextureBase<TextureImpl>* texture = LoadUiTexture("[CP]/Gui/Background/None_diff.tga", clamp);
        ASSERT_NE(texture, nullptr) << clamp;
        EXPECT_EQ(texture->GetImpl(), placeholder->GetImpl()) << clamp;
        ReleaseUiTexture(texture);
        EXPECT_EQ(texture, nullptr) << clamp;
    }
    // Released last, as both passes compare against it.
    placeholder->Release();
}
