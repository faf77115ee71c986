// The numpad's script ("script HudNumPad"): twelve keys on a grid of three columns and four rows (1280 x
// 720 layout) -- 7 8 9 / 4 5 6 / 1 2 3 / comma, 0, delete -- and the OK key across the row below. Each
// key the pad shows is announced to the game as a hotspot on the movie's first tick; the comma key
// exists only when the game set "isCommaVisible". A click on a digit appends it to "numPadValue" (up to
// "maxNumberOfDigits" characters when that is above 0), the comma appends one comma, delete takes the
// last character away; each change reports "numPadValueChanged:<text>". A click on OK reports
// "closeNumPad". The text starts from whatever the game last wrote to "numPadValue".
#include "platform/swf/SwfMovieBehaviours.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
constexpr std::int32_t kNumPadColumns = 3;
constexpr std::int32_t kNumPadKeyRows = 4;
constexpr std::int32_t kNumPadLeft = 960;
constexpr std::int32_t kNumPadTop = 240;
constexpr std::int32_t kNumPadKeySize = 80;
constexpr const char* kNumPadKeys = "789456123,0<";

// The key under the point: its character from kNumPadKeys, 'K' for OK, or 0.
char NumPadKeyAt(std::int32_t x, std::int32_t y)
{
    if (x < kNumPadLeft || y < kNumPadTop)
        return 0;
    const std::int32_t column = (x - kNumPadLeft) / kNumPadKeySize;
    const std::int32_t row = (y - kNumPadTop) / kNumPadKeySize;
    if (column >= kNumPadColumns || row > kNumPadKeyRows)
        return 0;
    return row == kNumPadKeyRows ? 'K' : kNumPadKeys[row * kNumPadColumns + column];
}

class HudNumPadBehaviour final : public SwfMovieBehaviour
{
public:
    void Tick(SwfMovieScript& movie) override
    {
        const bool comma = movie.Get("isCommaVisible") == "true";
        if (!m_announced)
        {
            m_announced = true;
            for (std::int32_t key = 0; key < kNumPadColumns * (kNumPadKeyRows + 1); ++key)
            {
                const std::int32_t row = key / kNumPadColumns;
                const std::int32_t column = key % kNumPadColumns;
                if ((row == kNumPadKeyRows && column != 1) || (kNumPadKeys[key % 12] == ',' && row < kNumPadKeyRows && !comma))
                    continue;
                const std::int32_t x = kNumPadLeft + column * kNumPadKeySize + kNumPadKeySize / 2;
                const std::int32_t y = kNumPadTop + row * kNumPadKeySize + kNumPadKeySize / 2;
                movie.Fire("RegisterHotspot:" + std::to_string(x) + ";" + std::to_string(y));
            }
        }
        std::string text = movie.GetText("numPadValue");
        for (const SwfMovieClick& click : movie.GetClicks())
            Press(movie, NumPadKeyAt(click.x, click.y), comma, text);
    }

private:
    static void Press(SwfMovieScript& movie, char key, bool comma, std::string& text)
    {
        if (key == 0 || (key == ',' && !comma))
            return;
        if (key == 'K')
        {
            movie.Fire("closeNumPad");
            return;
        }
        if (key == '<')
        {
            if (text.empty())
                return;
            text.pop_back();
        }
        else
        {
            const std::string limit = movie.Get("maxNumberOfDigits");
            const long digits = std::strtol(limit.c_str(), nullptr, 10);
            if ((digits > 0 && static_cast<long>(text.size()) >= digits) ||
                (key == ',' && text.find(',') != std::string::npos))
                return;
            text += key;
        }
        movie.SetString("numPadValue", text);
        movie.Fire("numPadValueChanged:" + text);
    }

    bool m_announced = false;
};

const SwfMovieBehaviourRegistration hudNumPadBehaviour(
    "HudNumPad", [] { return std::unique_ptr<SwfMovieBehaviour>(new HudNumPadBehaviour()); });
} // namespace
