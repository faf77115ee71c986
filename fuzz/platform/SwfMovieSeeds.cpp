// Writes the seed corpus of the Flash player stand-in's movie fuzz target into the folder named on the
// command line: movies written with the movie tool, plain and compressed, with each seed declaration,
// without one, and with metadata that is no declaration.
#include "fuzz/SeedCorpus.h"
#include "fuzz/platform/SwfSeedDeclarations.h"
#include "tools/swfmovie/SwfMovieWriter.h"

#include <string>
#include <vector>

namespace
{
bool WriteMovie(const std::string& path, const SwfMovieSettings& settings, const char* declaration)
{
    const std::vector<std::uint8_t> bytes = SwfMovieWriter::Write(settings, declaration);
    return WriteSeedFile(path, bytes.data(), bytes.size());
}
} // namespace

int main(int argc, char** argv)
{
    const char* corpus = SeedCorpusFolder(argc, argv);
    if (corpus == nullptr)
        return 2;
    const std::string folder = corpus;
    SwfMovieSettings plain;
    plain.frameCount = 3;
    SwfMovieSettings compressed;
    compressed.compressed = true;
    compressed.width = 640;
    compressed.height = 360;
    compressed.frameRate = 24.0f;
    bool written = WriteMovie(folder + "/empty.swf", plain, "") &&
                   WriteMovie(folder + "/metadata.swf", compressed, "<rdf:RDF/>");
    int index = 0;
    for (const char* declaration : SWF_SEED_DECLARATIONS)
    {
        const std::string number = std::to_string(index++);
        written = written && WriteMovie(folder + "/plain" + number + ".swf", plain, declaration) &&
                  WriteMovie(folder + "/compressed" + number + ".swf", compressed, declaration);
    }
    return written ? 0 : 1;
}
