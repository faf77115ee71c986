#pragma once

#include "platform/windows/Window.h"

#include <string>

// Saves a window's framebuffer as an RGBA PNG file, so that a person can look at what was drawn.
bool SaveWindowAsPng(const Window& window, const std::string& path);
