// The packing-list game's folder: its description, settings (the opponent's defaults and the timeouts),
// camera shots, the objects to pack and the host's voice-over table; its title text and tutorial line.
#include "tools/sampledata/QuizFolderData.h"
#include "tools/sampledata/SampleGames.h"
#include "tools/sampledata/games/KofferPackenQuestions.h"

#include <cstdio>
#include <string>

namespace
{
constexpr const char* kKofferPackenObjects[] = {
    "Zahnbürste", "Zahnpasta", "Sonnenhut", "Sonnencreme", "Badehose", "Handtuch", "Reisepass", "Sonnenbrille",
    "Buch", "Kamera", "Ladekabel", "Socken", "Pullover", "Regenschirm", "Sandalen", "Wanderschuhe",
    "Schlafanzug", "Kamm", "Haarbürste", "Shampoo", "Duschgel", "Rasierer", "Taschenlampe", "Landkarte",
    "Reiseführer", "Kopfkissen", "Decke", "Badelatschen", "Taucherbrille", "Schnorchel", "Strandball",
    "Luftmatratze", "Jacke", "Mütze", "Schal", "Handschuhe", "Wecker", "Kopfhörer", "Geldbörse", "Fahrkarte",
    "Wasserflasche", "Brotdose", "Pflaster", "Brille", "Notizbuch", "Stift", "Spielkarten", "Fernglas",
};

std::string KofferPackenSettingsValues()
{
    std::string values;
    for (const char* difficulty : {"Easy", "Medium", "Hard"})
    {
        const std::string rate = difficulty[0] == 'E' ? "50" : difficulty[0] == 'M' ? "70" : "90";
        values += std::string("<Int32 id=\"") + difficulty + " Hit-Rate\" val=\"" + rate + "\"/>\n";
        values += std::string("<Int32 id=\"") + difficulty + " Hit-Rate (first 3)\" val=\"" + rate + "\"/>\n";
    }
    return values + "<Float id=\"Min Think Time\" val=\"1\"/>\n<Float id=\"Max Think Time\" val=\"3\"/>\n"
                    "<Float id=\"Base Timeout\" val=\"5\"/>\n<Float id=\"Per Word Timeout\" val=\"1\"/>\n";
}

bool WriteKofferPackenData(const SampleFolder& folder)
{
    return WriteQuizFolder(folder, {"KofferPackenMiniGame", KofferPackenSettingsValues(), KofferPackenQuestionsCsv(),
                                    "KofferPacken.csv", "kofferpacken_",
                                    {{"KOFF_TPACK", "Ich packe meinen Koffer und nehme mit ..."},
                                     {"KOFF_PPACK", "Du packst deinen Koffer und nimmst mit ..."},
                                     {"PANSWEROK", "Alles eingepackt, richtig!"},
                                     {"PANSWERNO", "Das stimmt nicht, der Punkt geht an die andere Seite."},
                                     {"TIENOPOINT", "Der Koffer ist voll, wir packen einen neuen."}}});
}

const SampleGameRegistration kofferPackenData{
    "KofferPackenMiniGame", &WriteKofferPackenData,
    {{51140, "Ich packe meinen Koffer"},
     {1600, "Klicke die Dinge im Koffer in ihrer Reihenfolge an, zuletzt das neue."}},
    {{"1600", "pc", "3", "Gegenstand anklicken", "0", ""}}};
} // namespace

std::string KofferPackenQuestionsCsv()
{
    std::string csv;
    int number = 1;
    for (const char* object : kKofferPackenObjects)
    {
        char voiceOver[32];
        std::snprintf(voiceOver, sizeof(voiceOver), "VO_KOFF_%02d", number++);
        csv += std::string(object) + ";" + voiceOver + ";;;" + object + "\r\n";
    }
    return csv;
}
