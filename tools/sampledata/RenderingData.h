#pragma once

class SampleFolder;

// The "Rendering" data set ("DvdPc/Common/Utils/Rendering.xml"): the render queue parameters with their
// default priorities (render target highest, material lowest; the render-states groups in name order).
bool WriteRenderingData(const SampleFolder& folder);
