// Writes the seed corpus of the question-table fuzz target into the folder named on the command line:
// tables like the sample quizzes' (four answers; with second texts; a short row), each behind the three
// bytes of answer count, last right answer and flags.
#include "fuzz/SeedCorpus.h"
#include "tools/sampleminigames/QuestionsCsv.h"

#include <string>

namespace
{
std::string Seed(char answers, char lastCorrect, char flags, const std::string& table)
{
    return std::string{answers, lastCorrect, flags} + table;
}
} // namespace

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    const std::string seeds[] = {
        Seed(-1, 1, 0, QuestionsCsv(10, 4, false, false)),
        Seed(4, 2, 1, QuestionsCsv(10, 4, false, false)),
        Seed(3, 1, 0, QuestionsCsv(5, 3, true, false)),
        Seed(-1, 1, 18, QuestionsCsv(6, 8, false, true)),
        Seed(4, 1, 0, QuestionsCsv(3, 4, true, true)),
        Seed(-1, 1, 0, "Q;a;b;1\r\n"),
        Seed(0, 0, 0, QuestionsCsv(2, 4, false, false)),
    };
    int index = 0;
    for (const std::string& seed : seeds)
        if (!WriteSeedFile(std::string(folder) + "/questions" + std::to_string(index++) + ".csv", seed.data(), seed.size()))
            return 1;
    return 0;
}
