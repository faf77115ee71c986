#pragma once

#include "render/images/Image.h"

#include <memory>

// Reduces a 24-bit image to 256 colours with the NeuQuant neural-net quantiser (Dekker): returns a new
// 8-bit image of the same size whose palette holds the 256 learned colours, and frees the source's
// pixels. The result depends only on the source's pixels. Null, leaving the source as it was, when the
// source is not a 24-bit image with pixels or the result cannot be allocated: the learning reads the
// pixels as three bytes each, so another depth, or a size without pixels, would be read past its end.
std::unique_ptr<Image> QuantizeImage(Image& source);
