#pragma once

#include <string>

// Texts of the sample data that the fuzz targets' seed programs share: the credits table and the
// placements of the end screen and of the show intro as cast files.

// "Credits_PC.csv": ten entries, headlines in row 0 and bodies in row 1, UTF-8 with umlauts, CR LF.
std::string CreditsTable();
// "GameEndInfo.xml": the end screen's placements, camera clip, page time and light set-up.
std::string GameEndInfoXml();
// "IntroScreen.xml": both sides in a row facing the audience, the host between them.
std::string IntroScreenInfoXml();
