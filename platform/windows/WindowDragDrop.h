#pragma once

#include "platform/windows/Window.h"

#include <cstdint>
#include <string>
#include <vector>

// Files dropped on a window. A drop reaches the window as WM_DROPFILES with the drop in the first
// parameter; the window reads it with DragQueryFileA and releases it with DragFinish.

struct DropFiles;
using HDROP = DropFiles*;

constexpr std::uint32_t DROP_QUERY_COUNT = 0xFFFFFFFFu;

void DragAcceptFiles(Window* window, bool accept);
// With DROP_QUERY_COUNT as the index: the number of files. Otherwise copies the path of the file
// (cut to size - 1 characters, terminated) and returns its length without the terminator; with no
// buffer, returns the full length. 0 for an index past the end.
std::uint32_t DragQueryFileA(HDROP drop, std::uint32_t index, char* buffer, std::uint32_t size);
void DragFinish(HDROP drop);

// Tests: the user drops the files on the window. Posts WM_DROPFILES when the window accepts files;
// false (nothing posted) otherwise.
bool DropFilesOnWindow(Window* window, const std::vector<std::string>& paths);
// Drops posted but not yet finished.
std::int32_t GetOpenDropCount();
