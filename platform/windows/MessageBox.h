#pragma once

// Message boxes. There is nobody to click on this machine: a box is written to standard error as
// "MessageBox [<caption>, type 0x<type>]: <text>" and the call answers IDOK at once.

constexpr unsigned MB_ICONERROR = 0x00000010u;
constexpr int IDOK = 1;

int MessageBoxA(void* owner, const char* text, const char* caption, unsigned type);
