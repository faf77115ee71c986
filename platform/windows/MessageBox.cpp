/*
 * Prints the box, ignoring its owner, and answers IDOK whatever the type.
 */
#include "platform/windows/MessageBox.h"

#include <cstdio>

int MessageBoxA(void*, const char* text, const char* caption, unsigned type)
{
    std::fprintf(stderr, "MessageBox [%s, type 0x%x]: %s\n", caption, type, text);
    return IDOK;
}
