/*
 * Sets m_path from the source's GetCString text instead of assigning the String object itself.
 */
#include "foundation/text/Filename.h"

Filename::Filename(const String& path)
{
    m_path = path.GetCString();
}

Filename& Filename::operator=(const Filename& other)
{
    if (this != &other)
        m_path = other.m_path.GetCString();
    return *this;
}

Filename& Filename::operator=(const String& path)
{
    m_path = path.GetCString();
    return *this;
}
