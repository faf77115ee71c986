/*
 * Command-line tool that turns a declaration file into a movie file. Leading options are read into
 * an SwfMovieSettings, then the declaration is loaded and parsed as a check, and SwfMovieWriter
 * builds the bytes. The output file is opened only after all that has succeeded, so a bad option
 * or declaration leaves an existing movie untouched. The exit code is 2 for a wrong command line
 * and 1 for a file or declaration that fails.
 */
#include "platform/swf/SwfDeclarationReader.h"
#include "tools/swfmovie/SwfMovieWriter.h"

#include <charconv>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

// Writes a movie for the Flash player stand-in from a declaration file (see
// platform/swf/SwfDeclarationReader.h for its format):
//
//   swfmovie [--compressed] [--size=WIDTHxHEIGHT] [--rate=FPS] [--frames=N] [--version=N] DECLARATION MOVIE
//
// Defaults: 1280x720, 30 frames per second, 1 frame, version 10, uncompressed. A declaration that does
// not read is reported with its line and nothing is written.
namespace
{
constexpr int EXIT_USAGE = 2;

// Accepts plain decimal digits that fill the whole text. "12x" fails because parsing stops before
// the end; empty text, a sign, a leading space or a value above 32 bits fails too.
bool ParseNumber(std::string_view text, std::uint32_t& value)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

// Returns false for an unknown option as well as for a bad value. A failed option can leave
// settings partly changed, so the caller has to give up on them, as main does.
bool ParseOption(std::string_view option, SwfMovieSettings& settings)
{
    std::uint32_t number = 0;
    if (option == "--compressed")
        settings.compressed = true;
    else if (option.starts_with("--size="))
    {
        const std::string_view size = option.substr(std::strlen("--size="));
        // Splits at the first "x": "640x480" gives 640 and 480, while "640x480x2" fails because
        // "480x2" is not a number.
        const std::size_t cross = size.find('x');
        return cross != std::string_view::npos && ParseNumber(size.substr(0, cross), settings.width) &&
               ParseNumber(size.substr(cross + 1), settings.height) && settings.width <= SwfMovieWriter::MAXIMUM_SIZE &&
               settings.height <= SwfMovieWriter::MAXIMUM_SIZE;
    }
    else if (option.starts_with("--rate="))
    {
        const std::string_view rate = option.substr(std::strlen("--rate="));
        const auto [stop, error] = std::from_chars(rate.data(), rate.data() + rate.size(), settings.frameRate);
        // The range test also turns away NaN, which from_chars can parse but which fails every
        // comparison. A rate of 0 is accepted.
        return error == std::errc() && stop == rate.data() + rate.size() && settings.frameRate >= 0.0f &&
               settings.frameRate < 256.0f;
    }
    else if (option.starts_with("--frames=") && ParseNumber(option.substr(std::strlen("--frames=")), number) &&
             number <= UINT16_MAX)
        settings.frameCount = static_cast<std::uint16_t>(number);
    else if (option.starts_with("--version=") && ParseNumber(option.substr(std::strlen("--version=")), number) &&
             number <= UINT8_MAX)
        settings.version = static_cast<std::uint8_t>(number);
    else
        return false;
    return true;
}
} // namespace

int main(int argumentCount, char** arguments)
{
    SwfMovieSettings settings;
    int argument = 1;
    // Options end at the first argument without "--"; anything after it counts as a path, even if
    // it starts with "--".
    for (; argument < argumentCount && std::string_view(arguments[argument]).starts_with("--"); ++argument)
    {
        if (!ParseOption(arguments[argument], settings))
        {
            std::cerr << "swfmovie: bad option " << arguments[argument] << "\n";
            return EXIT_USAGE;
        }
    }
    if (argumentCount - argument != 2)
    {
        std::cerr << "usage: swfmovie [--compressed] [--size=WIDTHxHEIGHT] [--rate=FPS] [--frames=N] [--version=N] "
                     "DECLARATION MOVIE\n";
        return EXIT_USAGE;
    }
    std::ifstream input(arguments[argument], std::ios::binary);
    if (!input)
    {
        std::cerr << "swfmovie: cannot read " << arguments[argument] << "\n";
        return 1;
    }
    // Stream buffer iterators copy every byte, white space included. The extra parentheses keep
    // the line from being parsed as a function declaration.
    const std::string declaration((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    SwfDeclaration checked;
    SwfString message;
    // The parsed result serves only as a check; the movie receives the text exactly as it was
    // read.
    if (SwfDeclarationReader::Read(declaration, checked, message) != SWF_OK)
    {
        std::cerr << "swfmovie: " << arguments[argument] << ": " << message.c_str() << "\n";
        return 1;
    }
    const std::vector<std::uint8_t> bytes = SwfMovieWriter::Write(settings, declaration);
    std::ofstream output(arguments[argument + 1], std::ios::binary | std::ios::trunc);
    output.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open is caught here too, since the stream then stays in its failed state through
    // the write.
    if (!output)
    {
        std::cerr << "swfmovie: cannot write " << arguments[argument + 1] << "\n";
        return 1;
    }
    return 0;
}
