#pragma once

#include <string>

class SampleFolder;

// The "Rendering" data set ("DvdPc/Common/Utils/Rendering.xml"): the render queue parameters with their
// default priorities (render target highest, material lowest; the render-states groups in name order)
// and the post-processor's settings with their defaults; and the fast-forward effect's textures in
// "DvdPc/Common/Effects/Textures": scan-line stripes, their normals and the icon (a PNG).
bool WriteRenderingData(const SampleFolder& folder);
// The text of "Rendering.xml" (the fuzz target of the rendering settings seeds from it).
std::string RenderingDataSet();
