/*
 * Reads the whole executable into memory, stamps the named fields there and writes the bytes back
 * over the same file. The file is opened for writing only after every field has succeeded, so a
 * refused one leaves it untouched. Wrong usage returns 2, any other failure 1.
 */
#include "app/BuildStamp.h"
#include "tools/buildstamp/StampFields.h"

#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

// Stamps a linked executable with its build information:
//
//   buildstamp EXECUTABLE [machine TEXT] [date TEXT] [source-version TEXT]
//
// Each named field is overwritten in place (see app/BuildStamp.h); fields not named stay unstamped.
int main(int argumentCount, char** arguments)
{
    // Program name, path and pairs always make an even count: 2 without fields, 4 with one.
    if (argumentCount < 2 || argumentCount % 2 != 0)
    {
        std::cerr << "usage: buildstamp EXECUTABLE [machine TEXT] [date TEXT] [source-version TEXT]\n";
        return 2;
    }
    const std::string path = arguments[1];
    std::ifstream input(path, std::ios::binary);
    std::vector<char> image((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    if (!input.good() && !input.eof())
    {
        std::cerr << "buildstamp: cannot read " << path << "\n";
        return 1;
    }
    for (int i = 2; i < argumentCount; i += 2)
    {
        const char* marker = std::strcmp(arguments[i], "machine") == 0          ? BuildStamp::MACHINE_MARKER
                             : std::strcmp(arguments[i], "date") == 0           ? BuildStamp::DATE_MARKER
                             : std::strcmp(arguments[i], "source-version") == 0 ? BuildStamp::SOURCE_VERSION_MARKER
                                                                                 : nullptr;
        std::string error;
        if (marker == nullptr)
            error = std::string("unknown field '") + arguments[i] + "'";
        else
            StampField(image, marker, arguments[i + 1], error);
        // A refusal by StampField is noticed by its error text, not by its result.
        if (!error.empty())
        {
            std::cerr << "buildstamp: " << path << ": " << error << "\n";
            return 1;
        }
    }
    // Opening for input as well keeps the existing content instead of truncating it; the image has
    // kept its size and covers it all.
    std::fstream output(path, std::ios::binary | std::ios::in | std::ios::out);
    output.write(image.data(), static_cast<std::streamsize>(image.size()));
    if (!output)
    {
        std::cerr << "buildstamp: cannot write " << path << "\n";
        return 1;
    }
    return 0;
}
