#pragma once

#include "modelfile/pointerhash/PointerHash.h"

// The AVL tree under a PointerHash: lookup, insertion and removal with rebalancing, keeping the map's
// minimum and maximum current. Insertion and removal keep the path from the root in a fixed array.
//
//   InsertPointerHashNode(map, node);   // node's key and value set, its links not
//   PointerHashNode* removed = RemovePointerHashNode(map, key);

namespace modelfile
{
// Deeper than any AVL tree that fits in memory: one of height 48 holds more than 10^10 nodes.
inline constexpr int PointerHashMaximumHeight = 48;

// The first node on the search path whose key equals the key; null when there is none.
PointerHashNode* FindPointerHashNode(const PointerHash* map, std::uintptr_t key);
// Links the node in as a leaf (equal keys go right) and rebalances.
void InsertPointerHashNode(PointerHash* map, PointerHashNode* node);
// Unlinks the node FindPointerHashNode finds, rebalances and answers it; null when there is none.
PointerHashNode* RemovePointerHashNode(PointerHash* map, std::uintptr_t key);
} // namespace modelfile
