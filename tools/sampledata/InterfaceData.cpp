#include "tools/sampledata/InterfaceData.h"

#include "tools/sampledata/SampleFolder.h"
#include "tools/swfmovie/SwfMovieWriter.h"

#include <string>
#include <vector>

namespace
{
// The fonts library holds no variables or functions of its own.
constexpr const char* kFontsDeclaration = "swfdecl 1\n"
                                          "# The fonts every interface movie shares.\n";

bool WriteMovie(const SampleFolder& folder, const std::string& path, const SwfMovieSettings& settings,
                const char* declaration)
{
    const std::vector<std::uint8_t> bytes = SwfMovieWriter::Write(settings, declaration);
    return folder.WriteText(path, std::string(bytes.begin(), bytes.end()));
}
} // namespace

bool WriteInterfaceData(const SampleFolder& folder)
{
    SwfMovieSettings fonts;
    fonts.compressed = true;
    return WriteMovie(folder, "DvdPc/Common/Gui/Misc/Fonts.swf", fonts, kFontsDeclaration);
}
