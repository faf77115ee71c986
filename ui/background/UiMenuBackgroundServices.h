#pragma once

#include "render/services/MenuBackgroundServices.h"

// The menu background's texture for the stage's marquee screens, installed by the program.
//
//   UiMenuBackgroundServices background;
//   ServiceSlot<MenuBackgroundServices>::Install(&background);
class UiMenuBackgroundServices final : public MenuBackgroundServices
{
public:
    TextureBase<TextureImpl>* GetTexture() override;
};
