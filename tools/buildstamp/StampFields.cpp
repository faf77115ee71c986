/*
 * Looks for the marker byte by byte and finishes all checks before its only write.
 */
#include "tools/buildstamp/StampFields.h"

#include <algorithm>

bool StampField(std::vector<char>& image, const std::string& marker, const std::string& value, std::string& error)
{
    if (value.size() > marker.size())
    {
        error = "the value '" + value + "' is longer than the field " + marker;
        return false;
    }
    const auto first = std::search(image.begin(), image.end(), marker.begin(), marker.end());
    if (first == image.end())
    {
        error = "the field " + marker + " is missing";
        return false;
    }
    // Starting one byte further on also finds an occurrence that overlaps the first.
    if (std::search(first + 1, image.end(), marker.begin(), marker.end()) != image.end())
    {
        error = "the field " + marker + " occurs more than once";
        return false;
    }
    std::string padded = value;
    // With the marker's exact length, nothing after the field moves.
    padded.resize(marker.size(), ' ');
    std::copy(padded.begin(), padded.end(), first);
    return true;
}
