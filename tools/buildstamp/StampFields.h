#pragma once

#include <string>
#include <vector>

// Writes a value over a marker in a file image: the marker must occur exactly once, and the value,
// padded with blanks to the marker's length, must not be longer than it. False, with the reason in
// error, when either does not hold; the image is then unchanged.
bool StampField(std::vector<char>& image, const std::string& marker, const std::string& value, std::string& error);
