#pragma once

#include "data/serialization/Object.h"
#include "foundation/math/Color.h"
#include "foundation/text/String.h"

#include <cstdint>

class TextureImpl;
template <typename Impl>
class TextureBase;

// One screen of the start-up sequence, read from the start-up settings: a picture, a plain colour, the
// animated game logo or a Flash screen, shown for its display duration (0 or less: until the next
// screen is asked for) and skippable by the skip action. The console flags are kept with the file and
// have no effect here.
class StartupScreen : public Object
{
public:
    OBJECT_CLASS_NAME(StartupScreen)

    using Texture = TextureBase<TextureImpl>;

    enum ScreenType : std::uint32_t
    {
        TYPE_IMAGE = 0,
        TYPE_FLASH = 1,
        TYPE_INTRO_LOGO = 2,
        TYPE_COLOR = 3,
    };

    void Serialize(Serializer& serializer) override;

    std::int32_t index = 0;
    std::uint32_t screenType = TYPE_IMAGE;
    String resourcePath;
    Color color{0.0f, 0.0f, 0.0f, 1.0f};
    float displayDuration = 1.0f;
    bool skippable = true;
    bool showOnPc = true;
    bool showOnPs3 = true;
    bool showOnWii = true;
    bool showOn3ds = true;
    // The requested texture (the request list holds its reference); null for screens without one.
    Texture* texture = nullptr;
};
