#include "tools/modelimage/SampleModelImage.h"

#include <charconv>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string_view>

// Writes the sample crate as a model image:
//
//   make_model_image [--separate] [--wide-indices] [--align=N] IMAGE
//
// --separate stores each vertex element's data in a block of its own (such meshes load without
// vertices), --wide-indices writes 32-bit indices, --align aligns every data block to N bytes (1 to 256,
// default 16).
namespace
{
constexpr int EXIT_USAGE = 2;
constexpr std::uint32_t DEFAULT_ALIGNMENT = 16;
constexpr std::uint32_t MAXIMUM_ALIGNMENT = 256;

bool ParseOption(std::string_view option, SampleModelImageOptions& options, std::uint32_t& alignment)
{
    if (option == "--separate")
        options.interleaved = false;
    else if (option == "--wide-indices")
        options.wideIndices = true;
    else if (option.starts_with("--align="))
    {
        const std::string_view number = option.substr(std::strlen("--align="));
        const char* end = number.data() + number.size();
        const auto [stop, error] = std::from_chars(number.data(), end, alignment);
        return error == std::errc() && stop == end && alignment >= 1 && alignment <= MAXIMUM_ALIGNMENT;
    }
    else
        return false;
    return true;
}
} // namespace

int main(int argumentCount, char** arguments)
{
    SampleModelImageOptions options;
    std::uint32_t alignment = DEFAULT_ALIGNMENT;
    int argument = 1;
    for (; argument < argumentCount && std::string_view(arguments[argument]).starts_with("--"); ++argument)
    {
        if (!ParseOption(arguments[argument], options, alignment))
        {
            std::cerr << "make_model_image: bad option " << arguments[argument] << "\n";
            return EXIT_USAGE;
        }
    }
    if (argumentCount - argument != 1)
    {
        std::cerr << "usage: make_model_image [--separate] [--wide-indices] [--align=N] IMAGE\n";
        return EXIT_USAGE;
    }
    const std::vector<std::uint8_t> bytes = WriteModelImage(SampleModelImage(options), alignment);
    std::ofstream output(arguments[argument], std::ios::binary | std::ios::trunc);
    output.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!output)
    {
        std::cerr << "make_model_image: cannot write " << arguments[argument] << "\n";
        return 1;
    }
    return 0;
}
