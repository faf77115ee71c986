#pragma once

#include "platform/d3d9/D3D9StandIn.h"

#include <vector>

// The adapter the launcher's fuzz targets offer: what a common monitor lists for the desktop format.
inline const std::vector<D3DDISPLAYMODE>& FuzzAdapterModes()
{
    static const std::vector<D3DDISPLAYMODE> modes = {
        {800, 600, 60, D3DFMT_X8R8G8B8},   {1024, 768, 60, D3DFMT_X8R8G8B8},  {1280, 720, 60, D3DFMT_X8R8G8B8},
        {1920, 1080, 50, D3DFMT_X8R8G8B8}, {1920, 1080, 60, D3DFMT_X8R8G8B8},
    };
    return modes;
}
