/*
 * Forwards each texture request to the BackgroundAnim singleton and keeps nothing itself.
 */
#include "ui/background/UiMenuBackgroundServices.h"

#include "ui/background/BackgroundAnim.h"

TextureBase<TextureImpl>* UiMenuBackgroundServices::GetTexture()
{
    return BackgroundAnim::GetInstance()->GetTexture();
}
