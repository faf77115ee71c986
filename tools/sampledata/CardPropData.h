#pragma once

class SampleFolder;

// The playing-card prop of the card game, written with the project's model-file and state-graph writers
// in the layout the shipped data uses:
// - "[PP]/Common/Characters/Props/Card/cardRed.gr2" and "cardBlue.gr2": the card's skeleton (one bone
//   "Root"), its model "Card" and a rigid mesh "Card" on Root, a quad 0.6 wide (x) and 0.9 long (z) lying
//   at y = 0, bounded by (-0.3, 0, -0.45) to (0.3, 0.01, 0.45), with the material "cardRed" or "cardBlue";
// - "Skeleton.gr2" beside them: the skeleton and the model alone;
// - "[PP]/Common/Characters/Animation/Props/Card/Card.gsf": a root machine "Card" with the states "Idle"
//   (entered first) and "Flip" with the requested transitions "IdleToFlip" and "FlipToIdle", a parameters node "Parameters" ("Speed", 0 to 2, default 1) and an event
//   source "Events" ("flip"), from the animation set "Base" whose clips file "Card.gr2" lies beside it:
//   "idle" keeps Root at rest, "flip" turns it half about z over one second; the card duel's states
//   "idleCardDyn", "placeCardDyn", "moveCardDyn" (at rest) and "turnCardDyn" (flipping) follow, joined by
//   the requested transitions "idleCardDyn_to_placeCardDyn", "placeCardDyn_to_moveCardDyn" and
//   "moveCardDyn_to_turnCardDyn";
// - "[PP]/Common/Characters/Props/QuizCard/quizCard.gr2": the same card with the material "quizCard", the
//   quiz card the moderator holds, and its material cast "Materials.xml" ("Props/MiniGame/Materials").
bool WriteCardPropData(const SampleFolder& folder);
