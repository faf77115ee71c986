#pragma once

#include <string>
#include <vector>

// Message boxes. There is nobody to click on this machine: a box is written to standard error as
// "MessageBox [<caption>]: <text>" and recorded, and the call answers IDOK at once.

constexpr unsigned MB_OK = 0x00000000u;
constexpr unsigned MB_ICONERROR = 0x00000010u;
constexpr int IDOK = 1;

int MessageBoxA(void* owner, const char* text, const char* caption, unsigned type);

struct MessageBoxRecord
{
    std::string text;
    std::string caption;
    unsigned type;
};

// Every box shown so far, oldest first; tests clear it.
std::vector<MessageBoxRecord> ShownMessageBoxes();
void ClearShownMessageBoxes();
