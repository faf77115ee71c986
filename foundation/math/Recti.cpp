/*
 * The integer counterpart of the float rectangle, with edge sums and divisions routed through
 * IntegerArithmetic.
 */
#include "foundation/math/Recti.h"

#include "foundation/math/IntegerArithmetic.h"

using IntegerArithmetic::Add;

void Recti::Set(std::int32_t x_, std::int32_t y_, std::int32_t width_, std::int32_t height_)
{
    x = x_;
    y = y_;
    width = width_;
    height = height_;
}

bool Recti::Contains(const Vector2i& point) const
{
    // Because the sum wraps, x = 2147483647 with width 1 has its right edge at -2147483648 and
    // contains nothing.
    return x <= point.x && y <= point.y && point.x < Add(x, width) && point.y < Add(y, height);
}

bool Recti::Intersects(const Recti& other) const
{
    return other.x <= Add(x, width) && other.y <= Add(y, height) && x < Add(other.x, other.width) &&
           y < Add(other.y, other.height);
}

Recti Recti::DividedSize(std::int32_t n) const
{
    Recti result = *this;
    result.DivideSize(n);
    return result;
}

void Recti::DivideSize(std::int32_t n)
{
    if (n == 0)
    {
        return;
    }
    // A width of 7 divided by 2 becomes 3; the remainder is dropped.
    width = IntegerArithmetic::Divide(width, n);
    height = IntegerArithmetic::Divide(height, n);
}
