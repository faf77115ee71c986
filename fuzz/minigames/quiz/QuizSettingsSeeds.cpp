// Writes the seed corpus of the quiz minigames' settings fuzz target into the folder named on the command
// line: a first byte picking the class and the platform section, then a settings file as the sample data
// writes it, with the opponent's values of each difficulty.
#include "fuzz/SeedCorpus.h"
#include "tools/sampledata/MiniGameData.h"

#include <string>

namespace
{
std::string QuizSeedSettings(const std::string& values)
{
    return SettingsCastXml("MiniGame/Settings", 2.0f, 2.0f, "", values);
}

std::string QuizSeedInt(const std::string& name, int value)
{
    return "<Int32 id=\"" + name + "\" val=\"" + std::to_string(value) + "\"/>\n";
}
std::string QuizSeedUnsigned(const std::string& name, unsigned value)
{
    return "<UInt32 id=\"" + name + "\" val=\"" + std::to_string(value) + "\"/>\n";
}
} // namespace

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    std::string opponent;
    const char* difficulties[] = {"Easy", "Medium", "Hard"};
    for (int d = 0; d < 3; ++d)
    {
        const std::string name = difficulties[d];
        opponent += QuizSeedInt(name + " Minimum Reaction Time", 5 - 2 * d) + QuizSeedInt(name + " Maximum Reaction Time", 9 - 2 * d) +
                    QuizSeedInt(name + " Hit-Rate", 60 + 10 * d) + QuizSeedInt(name + " No Buzzing Chance", 10) +
                    QuizSeedInt(name + " No Answer Chance", 5);
    }
    opponent += "<Float id=\"No Buzzing Timeout\" val=\"20\"/>\n<Float id=\"Post Buzzing Delay\" val=\"0.25\"/>\n";
    // The statement quiz's host, his reaction times the wrong way round.
    std::string werLuegt;
    for (int d = 0; d < 3; ++d)
    {
        const std::string name = difficulties[d];
        werLuegt += QuizSeedUnsigned(name + " Percentage Correct", 20 + 20 * d) +
                    QuizSeedUnsigned(name + " Percentage Wrong", 30) + QuizSeedUnsigned(name + " Percentage Not Buzzing", 30 - 10 * d);
    }
    werLuegt += QuizSeedUnsigned("Seconds Per Answer", 4) + QuizSeedUnsigned("Minimum Ai Reaction Time", 3) +
                QuizSeedUnsigned("Maximum Ai Reaction Time", 2);
    // The estimation quiz, one difficulty's percentages the wrong way round.
    std::string estimation;
    for (int d = 0; d < 3; ++d)
    {
        const std::string name = difficulties[d];
        estimation += QuizSeedInt(name + " Exactly Correct Hit-Rate", 50 + 10 * d) +
                      QuizSeedInt(name + " Estimation Percent +/- Min", d == 2 ? 80 : 10 * d) +
                      QuizSeedInt(name + " Estimation Percent +/- Max", d == 2 ? 20 : 50 + 10 * d);
    }
    estimation += "<Float id=\"Ai Answer Delay\" val=\"2.5\"/>\n";
    // The map quiz's bands, one reversed and one huge, and a km/Pixel that cannot scale the map.
    std::string woLiegtWas;
    for (int d = 0; d < 3; ++d)
    {
        const std::string name = difficulties[d];
        woLiegtWas += QuizSeedInt(name + " Min Distance Germany", 300 - 100 * d) + QuizSeedInt(name + " Max Distance Germany", 100) +
                      QuizSeedInt(name + " Min Distance Europe", 0) + QuizSeedInt(name + " Max Distance Europe", 2000000000);
    }
    // The spot-the-difference game's numbers for hard pictures, and the foreign-words game's for two
    // languages, one with a hit rate beyond 100 and reaction times the wrong way round.
    const std::string pictures = "<Section id=\"Hard Pictures\">\n" + QuizSeedInt("Easy Hit-Rate", 0) +
                                 QuizSeedInt("Hard Hit-Rate", 100) + QuizSeedInt("Medium No Buzzing Chance", 50) +
                                 "</Section>\n<Float id=\"Player Timer Delay\" val=\"3\"/>\n";
    const std::string languages = "<Section id=\"SPANISH\">\n" + QuizSeedInt("Medium Hit-Rate", 150) + "</Section>\n" +
                                  "<Section id=\"ENGLISH\">\n" + QuizSeedInt("Easy Minimum Reaction Time", 9) +
                                  QuizSeedInt("Easy Maximum Reaction Time", 2) + "</Section>\n";
    const std::string seeds[] = {
        std::string(1, '\x14') + QuizSeedSettings(woLiegtWas + "<Float id=\"km/Pixel\" val=\"0\"/>\n"),
        std::string(1, '\x14') + QuizSeedSettings(QuizSeedInt("Hard Min Distance Europe", 150) + "<Float id=\"km/Pixel\" val=\"0.001\"/>\n"),
        std::string(1, '\x15') + QuizSeedSettings(QuizSeedInt("Easy Correct letter placement probability of AI", 95) +
                                                   QuizSeedInt("Hard Correct letter placement probability of AI", -20) +
                                                   "<Float id=\"The letter placement time\" val=\"3\"/>\n"),
        std::string(1, '\x16') + QuizSeedSettings(pictures),
        std::string(1, '\x17') + QuizSeedSettings(languages),
        std::string(1, '\0') + QuizSeedSettings(opponent + QuizSeedInt("Characters per second", 20)),
        std::string(1, '\x03') + QuizSeedSettings(opponent),
        std::string(1, '\x41') + QuizSeedSettings(QuizSeedInt("Hard Minimum Reaction Time", 6)),
        std::string(1, '\x04') + QuizSeedSettings(werLuegt),
        std::string(1, '\x08') + QuizSeedSettings(QuizSeedInt("Easy Hit-Rate", 40) + "<Float id=\"Easy Hit-Rate Change\" val=\"6\"/>\n"
                                                   "<Float id=\"Min Think Time\" val=\"0.5\"/>\n<Float id=\"Max Think Time\" val=\"3\"/>\n"),
        std::string(1, '\x48') + QuizSeedSettings("<Float id=\"Min Think Time\" val=\"5\"/>\n<Float id=\"Max Think Time\" val=\"0\"/>\n"),
        std::string(1, '\x10') + QuizSeedSettings(opponent + "<Float id=\"Resolve Time\" val=\"0\"/>\n"),
        std::string(1, '\x50') + QuizSeedSettings("<Float id=\"Resolve Time\" val=\"-4\"/>\n"),
        std::string(1, '\x11') + QuizSeedSettings(estimation),
        // The packing list's and the word sorting's computers, one with rates outside 0 to 100.
        std::string(1, '\x12') + QuizSeedSettings(QuizSeedInt("Easy Hit-Rate", 50) + QuizSeedInt("Easy Hit-Rate (first 3)", 80) +
                                                   "<Float id=\"Base Timeout\" val=\"7\"/>\n<Float id=\"Per Word Timeout\" val=\"2\"/>\n"),
        std::string(1, '\x13') + QuizSeedSettings(QuizSeedInt("Medium Hit-Rate", -20) + QuizSeedInt("Hard Hit-Rate", 250) +
                                                   "<Float id=\"Min Think Time\" val=\"2\"/>\n"),
    };
    int index = 0;
    for (const std::string& seed : seeds)
        if (!WriteSeedFile(std::string(folder) + "/quiz" + std::to_string(index++) + ".bin", seed.data(), seed.size()))
            return 1;
    return 0;
}
