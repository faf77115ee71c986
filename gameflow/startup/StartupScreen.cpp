/*
 * Registers the start-up screen type with the object factory and passes its settings through a
 * serializer under fixed names, which must keep matching the stored settings.
 */
#include "gameflow/startup/StartupScreen.h"

#include "data/serialization/Factory.h"
#include "data/serialization/HintPassing.h"
#include "data/serialization/Serializer.h"
#include "data/serialization/SerializerHintCombobox.h"
#include "data/serialization/SerializerHints.h"

FACTORY_REGISTER(Object, StartupScreen);

namespace
{
constexpr std::uint8_t kStartupScreenHintIndex = 0;
}

void StartupScreen::Serialize(Serializer& serializer)
{
    serializer.Serialize("Index", index);
    SerializerHintCombobox types;
    // The entries pair each label with its enum value, so their order here is free: "Color" comes
    // second but stands for 3, and "Flash" comes last but stands for 1.
    types.AddEntry("Image", TYPE_IMAGE);
    types.AddEntry("Color", TYPE_COLOR);
    types.AddEntry("IntroLogo", TYPE_INTRO_LOGO);
    types.AddEntry("Flash", TYPE_FLASH);
    PassHint(serializer, types, kStartupScreenHintIndex);
    serializer.Serialize("Screen type", screenType);
    SerializerHintFilename file = ContentFileHint("*.*");
    // Each hint is passed just before the field it describes, this one for the resource path.
    PassHint(serializer, file, kStartupScreenHintIndex);
    serializer.Serialize("Resource path", resourcePath);
    serializer.Serialize("Color", color);
    serializer.Serialize("Display duration", displayDuration);
    serializer.Serialize("Skippable", skippable);
    serializer.Serialize("Show on PC", showOnPc);
    serializer.Serialize("Show on Ps3", showOnPs3);
    serializer.Serialize("Show on Wii", showOnWii);
    serializer.Serialize("Show on 3DS", showOn3ds);
}
