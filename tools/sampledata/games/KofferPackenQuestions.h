#pragma once

#include <cstdio>
#include <string>
#include <vector>

// The packing-list game's question table "KofferPackenMiniGame/Questions.csv" (";" between cells, CR LF
// after each row, no header; 5 columns: an object to pack, its recording "VO_KOFF_<nn>", two unused cells
// and the object once more as the row's only answer, so that the question system finds one answer
// column). The sample data and the question-row fuzz target's seeds take it from here.
inline const std::vector<const char*>& KofferPackenSampleObjects()
{
    static const std::vector<const char*> objects = {
        "Zahnbürste", "Zahnpasta", "Sonnenhut", "Sonnencreme", "Badehose", "Handtuch", "Reisepass", "Sonnenbrille",
        "Buch", "Kamera", "Ladekabel", "Socken", "Pullover", "Regenschirm", "Sandalen", "Wanderschuhe",
        "Schlafanzug", "Kamm", "Haarbürste", "Shampoo", "Duschgel", "Rasierer", "Taschenlampe", "Landkarte",
        "Reiseführer", "Kopfkissen", "Decke", "Badelatschen", "Taucherbrille", "Schnorchel", "Strandball",
        "Luftmatratze", "Jacke", "Mütze", "Schal", "Handschuhe", "Wecker", "Kopfhörer", "Geldbörse", "Fahrkarte",
        "Wasserflasche", "Brotdose", "Pflaster", "Brille", "Notizbuch", "Stift", "Spielkarten", "Fernglas",
    };
    return objects;
}

// The recording of object number (from 1).
inline std::string KofferPackenSampleRecording(std::size_t number)
{
    char name[32];
    std::snprintf(name, sizeof(name), "VO_KOFF_%02zu", number);
    return name;
}

inline std::string KofferPackenQuestionsCsv()
{
    std::string csv;
    std::size_t number = 1;
    for (const char* object : KofferPackenSampleObjects())
        csv += std::string(object) + ";" + KofferPackenSampleRecording(number++) + ";;;" + object + "\r\n";
    return csv;
}
