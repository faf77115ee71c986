#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What a minigame can leave behind in the process once it has gone: the part of the show's state that the
// framework's Exit hands back. A snapshot taken between games (before the first one, and after each
// Exit) lists it; the difference between two snapshots names, one line each, what the game left:
//
//   const GameLeftovers before = GameLeftovers::Take();
//   ... a game is loaded, played a while and exited ...
//   for (const std::string& line : GameLeftovers::Take().Compare(before)) report(line);
//
// Between games the framework expects: the show's moderator back in the manager with its state graph off;
// every model's state-graph control flag clear and its animations and visibility as before (the moderator's
// mood too: the players' moods follow the last game's points until the next game's first frame); no HUD movie,
// hotspot, active hotspot element, focused Flash movie or cursor type of the game; Flash input as before;
// no player's HUD panel; no music playing or fading in and no sound handle but the music's fade-out; the
// root casts and the
// loaded textures as before (the shared stage unloaded for the snapshot). The bytes of the blocks each heap
// handed out are compared on their own (CompareHeaps), against their level once the engine's lasting caches
// (materials, shader and animation bindings, texture entries) have filled. The state graph a game loads on
// a shared model stays on it until a game loads another (Exit only switches the graph off), and with it
// its animation files, bindings and node objects: tens of kilobytes that differ between graphs, so a level
// holds for one set of graphs (StateGraphs). The heaps are measured first, before the snapshot takes
// anything from them.
struct GameLeftovers
{
    struct Model
    {
        std::string name;
        bool stateGraphEnabled = false;
        std::int32_t mood = 0;
        std::int32_t animations = 0;
        bool visible = false;
        bool mirrored = false;
        // Position and rotation, as text.
        std::string placement;
        // The file of the state graph the model holds and its animation set ("TreeCutting.gsf Male");
        // empty without one.
        std::string stateGraph;
    };

    const void* moderator = nullptr;
    std::string moderatorId;
    std::vector<Model> models;
    struct Side
    {
        std::string name;
        bool armsShown = false;
        std::int32_t cursorType = 0;
        bool hudPanel = false;
    };
    std::vector<Side> players;
    std::vector<std::string> casts;
    std::int32_t movies = 0;
    std::int32_t hotspots = 0;
    bool hotspotElement = false;
    bool focusedMovie = false;
    bool flashInput = false;
    std::int32_t cursorType = 0;
    std::int32_t musicState = 0;
    // The live sound handles "file status", the music's own apart.
    std::vector<std::string> sounds;
    // The loaded textures by path (with device data), and how many unnamed ones.
    std::vector<std::string> textures;
    struct HeapUse
    {
        std::string name;
        // The heap's statistics.
        std::size_t used = 0;
        // The bytes of the blocks handed out (the heap's walk): unlike its statistics, without the chunks
        // of its small-block pools, which a single block still in use keeps wherever it landed.
        std::size_t live = 0;
    };
    std::vector<HeapUse> heaps;

    static GameLeftovers Take();
    // One line for each thing that differs from the earlier snapshot, or that the framework never leaves
    // between games; empty when nothing was left.
    std::vector<std::string> Compare(const GameLeftovers& before) const;
    // One line for each difference in how the models stand (visible, mirrored, placement) and how the
    // players were left (shown second model, cursor type) between two snapshots taken after one game
    // ended: a game played after another must end as it ends on its own.
    std::vector<std::string> CompareEnd(const GameLeftovers& alone) const;
    // The state graphs the models hold, one line per model: the key of a heap level.
    std::string StateGraphs() const;
    // One line for each heap whose blocks handed out hold more than before plus the slack in bytes.
    std::vector<std::string> CompareHeaps(const GameLeftovers& before, std::size_t slack) const;
};
