// Writes the seed corpus of the WAVE header reader's fuzz target into the folder named on the command
// line: files of the project's WAV writer in several formats, and one with a chunk before "fmt ".
#include "tools/wavwriter/WavWriter.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const std::string mono = WavWriter::Silence({22050, 1}, 20);
    const std::string extraChunk = mono.substr(0, 12) + std::string("LIST\x03\0\0\0abc\0", 12) + mono.substr(12);
    const bool written = WavWriter::WriteFile(folder + "/mono.wav", mono) &&
                         WavWriter::WriteFile(folder + "/stereo.wav", WavWriter::Silence({48000, 2}, 10)) &&
                         WavWriter::WriteFile(folder + "/odd.wav", WavWriter::WithDataBytes({11025, 1}, 7)) &&
                         WavWriter::WriteFile(folder + "/chunk.wav", extraChunk) &&
                         WavWriter::WriteFile(folder + "/header.wav", mono.substr(0, 44));
    if (!written)
    {
        std::fprintf(stderr, "could not write the seeds into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
