#pragma once

class SampleFolder;

// What the end-of-show screen stands on the stage besides the characters: the money bag
// "[CHARP]/Props/MoneyBag/MoneyBag.gr2" (a model over the shared skeleton), and the graphs the winners and
// losers play, "CreditsWin.gsf" and "CreditsLose.gsf" in "[CHARP]/Animation/Tamo/Generic/", each with its
// animation file beside it.
bool WriteGameEndData(const SampleFolder& folder);
