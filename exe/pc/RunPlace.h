#pragma once

#include <cstdint>
#include <string>

// Where a run stands: the game state on top of the stack and the frame since which it has stood there.
// In the minigame state the place is the minigame and its state, or the screen the minigame manager
// shows (the tutorial or the score screen); any other state is a screen of its own. A scripted run
// notes it as each frame starts, so that the line of a stalled script can say where the game waited.
//
//   RunPlace place;
//   every frame start: place.Note(frame - 1, ReadRunPlace()); // as the frame before left it
//   place.Describe(); // "the minigame FlitschenMiniGame in its state STRETCHING since frame 28677"
class RunPlace
{
public:
    // The place as the frame left it; a place unchanged since an earlier frame keeps that frame.
    void Note(std::int64_t frame, std::string place);
    // The place and since which frame; empty before a place was noted.
    std::string Describe() const;

private:
    std::string m_place;
    std::int64_t m_since = 0;
};

// The place of the running game as it stands now; empty without a game state on top.
std::string ReadRunPlace();
