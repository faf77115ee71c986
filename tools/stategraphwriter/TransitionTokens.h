#pragma once

#include <cstdint>
#include <string>
#include <vector>

class StateGraphTokenBuilder;

// Transition tokens for StateGraphTokenBuilder graphs with their kinds' defaults (Probability 1 for loop
// and last-resort transitions, no subnode output for subnode loops), and the settings of the transition
// part and the kind parts: the fade's duration, the conditionals, the clock syncs.
//
//   unsigned char* toRun = AddTransitionToken(graph, "tr_onloop", walk, run);
//   SetTransitionProbability(graph, toRun, 0.5f);
//   SetTransitionSyncs(graph, toRun, {{walk, run, 0, 0, "FootDown"}});

struct SyncSpec
{
    const unsigned char* reference = nullptr;
    const unsigned char* synced = nullptr;
    std::int16_t referenceEventEdge = -1;
    std::int16_t syncedEventEdge = -1;
    std::string eventName;
};

unsigned char* AddTransitionToken(StateGraphTokenBuilder& graph, const char* kind, unsigned char* start,
                                  unsigned char* end);
void SetTransitionDuration(StateGraphTokenBuilder& graph, unsigned char* transition, float seconds);
// Appends the conditional tokens to the transition's Conditionals; all: every one must hold.
void SetTransitionConditionals(StateGraphTokenBuilder& graph, unsigned char* transition,
                               const std::vector<const unsigned char*>& conditionals, bool all);
void SetTransitionSyncs(StateGraphTokenBuilder& graph, unsigned char* transition, const std::vector<SyncSpec>& syncs);
// tr_onloop and tr_lastresort.
void SetTransitionProbability(StateGraphTokenBuilder& graph, unsigned char* transition, float probability);
// tr_onsubloop: the node inside the start node and its output whose loop fires the transition.
void SetTransitionSubnode(StateGraphTokenBuilder& graph, unsigned char* transition, const unsigned char* subnode,
                          std::int32_t output);
