// The spot-the-difference pictures movie's script ("script HudFehlerbilder"): the two pictures side by
// side, each shown 480 × 240 in the movie's 1280 × 720 pixels, and a confirm button below them. A click
// on either picture sets the mark there: "playerCoordinates" becomes the point in the picture's own
// pixels and "playerHasSet" true. A click on the confirm button once a mark is set reports "confirmed".
// "reset" takes the mark away. The movie only hears clicks while the game lets the player mark.
#include "platform/swf/SwfMovieBehaviours.h"

#include <cstdint>
#include <cstdlib>

namespace
{
constexpr std::int32_t kFehlerbilderPictureWidth = 480;
constexpr std::int32_t kFehlerbilderPictureHeight = 240;
constexpr std::int32_t kFehlerbilderPictureTop = 200;
constexpr std::int32_t kFehlerbilderPictureLefts[2] = {100, 700};
// The confirm button's centre and half sizes.
constexpr std::int32_t kFehlerbilderConfirmX = 640;
constexpr std::int32_t kFehlerbilderConfirmY = 520;
constexpr std::int32_t kFehlerbilderConfirmHalfWidth = 100;
constexpr std::int32_t kFehlerbilderConfirmHalfHeight = 30;

class HudFehlerbilderBehaviour final : public SwfMovieBehaviour
{
public:
    void Tick(SwfMovieScript& movie) override
    {
        if (movie.WasCalled("reset"))
            movie.SetBool("playerHasSet", false);
        for (const SwfMovieClick& click : movie.GetClicks())
        {
            if (std::abs(click.x - kFehlerbilderConfirmX) <= kFehlerbilderConfirmHalfWidth &&
                std::abs(click.y - kFehlerbilderConfirmY) <= kFehlerbilderConfirmHalfHeight)
            {
                if (movie.Get("playerHasSet") == "true")
                    movie.Fire("confirmed");
                continue;
            }
            for (const std::int32_t left : kFehlerbilderPictureLefts)
            {
                const std::int32_t x = click.x - left;
                const std::int32_t y = click.y - kFehlerbilderPictureTop;
                if (x < 0 || y < 0 || x >= kFehlerbilderPictureWidth || y >= kFehlerbilderPictureHeight)
                    continue;
                movie.SetS32Element("playerCoordinates", 0, x);
                movie.SetS32Element("playerCoordinates", 1, y);
                movie.SetBool("playerHasSet", true);
            }
        }
    }
};

const SwfMovieBehaviourRegistration hudFehlerbilderBehaviour(
    "HudFehlerbilder", [] { return std::unique_ptr<SwfMovieBehaviour>(new HudFehlerbilderBehaviour()); });
} // namespace
