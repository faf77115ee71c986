/*
 * Tests, merges and scales float rectangles, deriving the right and bottom edges from position
 * plus size whenever they are needed.
 */
#include "foundation/math/Rectf.h"

namespace
{
float Smaller(float mine, float theirs)
{
    return mine - theirs < 0.0f ? mine : theirs;
}

float Larger(float mine, float theirs)
{
    return mine - theirs > 0.0f ? mine : theirs;
}
}

void Rectf::Set(float x_, float y_, float width_, float height_)
{
    x = x_;
    y = y_;
    width = width_;
    height = height_;
}

bool Rectf::Contains(const Vector2& point) const
{
    // A zero or negative width or height leaves no point that passes both of its tests.
    return x <= point.x && y <= point.y && point.x < x + width && point.y < y + height;
}

bool Rectf::Intersects(const Rectf& other) const
{
    return other.x <= x + width && other.y <= y + height && x < other.x + other.width && y < other.y + other.height;
}

void Rectf::Union(const Rectf& other)
{
    // All four edges are taken before Set overwrites the position. Spans 0 to 2 and 5 to 6 merge
    // into x = 0, width = 6; an empty rectangle still stretches the result to its position.
    const float left = Smaller(x, other.x);
    const float top = Smaller(y, other.y);
    const float right = Larger(x + width, other.x + other.width);
    const float bottom = Larger(y + height, other.y + other.height);
    Set(left, top, right - left, bottom - top);
}

Rectf Rectf::DividedSize(float s) const
{
    Rectf result = *this;
    result.DivideSize(s);
    return result;
}

void Rectf::DivideSize(float s)
{
    if (s == 0.0f)
    {
        return;
    }
    width = width / s;
    height = height / s;
}
