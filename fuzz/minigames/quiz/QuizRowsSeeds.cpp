// Writes the seed corpus of the quiz games' question-row fuzz target into the folder named on the
// command line: each game's question table as the sample data holds it, behind the byte that picks the
// game, and a few damaged rows.
#include "fuzz/SeedCorpus.h"
#include "tools/sampledata/BuzzerQuizTables.h"
#include "tools/sampledata/NumPadQuizTables.h"
#include "tools/sampledata/PickQuizTables.h"
#include "tools/sampledata/games/BuchstabensalatSampleData.h"
#include "tools/sampledata/games/FehlerbilderQuestions.h"
#include "tools/sampledata/games/FremdsprachenQuestions.h"
#include "tools/sampledata/games/KofferPackenQuestions.h"
#include "tools/sampledata/games/SortierenQuestions.h"
#include "tools/sampledata/games/WasIstDasQuestions.h"
#include "tools/sampledata/games/WerLuegtQuestions.h"
#include "tools/sampledata/games/WoLiegtWasSampleData.h"

#include <string>

// Builds every seed in memory first, then writes them one after another as numbered files. The
// leading byte and the row text of a seed are joined into one string whose length travels with it
// to the writer, so a zero byte in front does not cut it short. The exit code tells the caller how
// it went: 2 without a folder, 1 at the first failed write, 0 otherwise.
int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    // The first byte is added as a one-character string because a literal starting with a zero
    // byte would convert to an empty std::string. Mind the mixed escapes: '\12' and '\13' are
    // octal, so they are 10 and 11 and follow '\x09', while '\x0c' and '\x0d' are 12 and 13. The
    // literal split before "cke" keeps the c from being read as a further hex digit of \xBC.
    const std::string seeds[] = {
        std::string(1, '\0') + ToveskQuestionsCsv(),
        std::string(1, '\1') + AutokennzeichenQuestionsCsv(),
        std::string(1, '\0') + "Kurz?;VO_KURZ;;1;Ja;Nein\r\nNoch eine\r\n",
        std::string(1, '\1') + " D_B ;VO_AUTO_D_B; X ;x;Berlin\r\n;;;;\r\n",
        std::string(1, '\2') + WerLuegtQuestionsCsv(),
        std::string(1, '\2') + "Wer?;VO;;;A;B;C;D\r\n;;;;;;;;;;;;;;;;;;;;;;;;;;\r\n",
        std::string(1, '\3') + WerWeissMehrQuestionsCsv(),
        std::string(1, '\3') + "Kurz;;;;R1;R2;R3;R4;R5;R6;R7;R8;R9;R10;W1;W2;W3;W4;\r\nLeer;;;\r\n",
        std::string(1, '\4') + StimmtsQuestionsCsv(),
        std::string(1, '\4') + "Ohne Wahrheit;VO;;;L\xC3\xB6sung\r\nZahl;;;x7;\r\n",
        std::string(1, '\5') + WasIstDasQuestionsCsv(),
        std::string(1, '\5') + "Bild;; Sonne \t;;Die Sonne\r\nOhne Bild;;;;A;B;C;D\r\n",
        std::string(1, '\6') + SchaetzenQuestionsCsv(),
        std::string(1, '\6') + "Umgekehrt?;;;;50;100;0;\r\n;;;;2147483647;-2147483648;2147483647;\r\n",
        std::string(1, '\7') + KopfrechnenQuestionsCsv(),
        std::string(1, '\7') + "Minus?;;;10;-48;1;2;3\r\nGross;;;99999;2147483647;1;2;3\r\n",
        std::string(1, '\x08') + KofferPackenQuestionsCsv(),
        std::string(1, '\x08') + "Koffer;VO_K;;;x\r\nOhne\r\n;;;;\r\n",
        std::string(1, '\x09') + SortierenQuestionsCsv(),
        std::string(1, '\x09') + "L\xC3\xBC" "cke;VO;;;a;b;;d;e;f;g;h;i;klein;gro\xC3\x9F\r\nKurz;;;;a;b\r\n",
        std::string(1, '\12') + WoLiegtWasQuestionsCsv(),
        std::string(1, '\12') + "Wo?;VO;;;Irgendwo;-40;99999;;VO_S\r\nKurz;;;;Da;12\r\n",
        // The generated region map as far as an input reaches (its first rows), read as the table too.
        std::string(1, '\12') + WoLiegtWasSampleMap().substr(0, 60000),
        std::string(1, '\13') + BuchstabensalatQuestionsCsv(),
        std::string(1, '\13') + "Leer;;;;\r\nLang;;;;ABCDEFGHIJKLMNOPQR\r\nGleich;;;;aaaaa\r\n\xC3\x84rger;;;;\xC3\x84RGER\r\n",
        std::string(1, '\x0c') + FehlerbilderQuestionsCsv(),
        std::string(1, '\x0c') + "easy;;  FEHLERFEHLER ;0;99999999999;-5\r\nHARD;;;;\r\n",
        std::string(1, '\x0d') + FremdsprachenQuestionsCsv(),
        std::string(1, '\x0d') + "Kurz;VO;;;Hund;Katze;Maus;Pferd;VO_ES;perro\r\n;;;;;\r\n",
    };
    // File numbers follow the array order, from rows0.csv for the first entry; an entry inserted
    // in the middle renames all later ones.
    int index = 0;
    // A failed write ends the run at once, and the files written before it are left in the folder.
    for (const std::string& seed : seeds)
        if (!WriteSeedFile(std::string(folder) + "/rows" + std::to_string(index++) + ".csv", seed.data(), seed.size()))
            return 1;
    return 0;
}
