#pragma once

#include <string>

class SampleFolder;

// The state graph of the sample data, written with the project's state-graph writer in the layout the
// shipped data uses (32-bit pointers, Lz1-compressed sections): the presenter's graph
// "[CHARP]/Animation/Moderator/General/ModeratorGeneral.gsf", a root state machine with a "Parameters"
// node ("chinWagWeight" from 0 to 1), an event source ("talk") and an idle animation source that it
// starts in, one animation slot "idle" and one set "Base" whose file is "ModeratorGeneral.gr2", written
// beside it (a one-bone model and the animation "idle").
bool WriteSampleStateGraphs(const SampleFolder& folder);

// A graph of that shape named name ("<graphFolder><name>.gsf", its animation file "<name>.gr2" beside
// it), with the model hint.
bool WriteIdleStateGraph(const SampleFolder& folder, const std::string& graphFolder, const std::string& name,
                         const std::string& modelHint);
