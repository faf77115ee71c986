// The name selection movie's script ("script NameSelection"): the name a player would confirm, the root
// string "currentName" that the game reads, starts as the name of the player being named (the root
// string "playerName" the game shows), as the movie's own script does: a player who confirms without
// choosing another keeps the name given, a default such as "Spieler 1". A name the game puts there
// itself in the same tick (a stored name it shows) stands.
#include "platform/swf/SwfMovieBehaviours.h"

#include <string>

namespace
{
class NameSelectionBehaviour final : public SwfMovieBehaviour
{
public:
    void Tick(SwfMovieScript& movie) override
    {
        // What the game wrote before the first tick shows as no change: then an empty name is taken for
        // one the game has not chosen.
        const bool shown = m_started ? movie.Changed("playerName") && !movie.Changed("currentName")
                                     : movie.GetText("currentName").empty();
        m_started = true;
        if (shown)
            movie.SetString("currentName", movie.GetText("playerName"));
    }

private:
    bool m_started = false;
};

const SwfMovieBehaviourRegistration nameSelectionRegistration(
    "NameSelection", [] { return std::unique_ptr<SwfMovieBehaviour>(new NameSelectionBehaviour()); });
} // namespace
