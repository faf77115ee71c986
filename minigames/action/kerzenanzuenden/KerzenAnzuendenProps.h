#pragma once

#include "foundation/math/Matrix4.h"
#include "foundation/math/Vector3.h"
#include "world/characters/CharacterBones.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class Candle;
class Cast;
class Character;
class Flame;
class KerzenAnzuendenMiniGameInfo;
class PropList;

// The candle game's props: the bench of twenty candles with a look per side (each side's materials), the
// match and the matchbox the character holds, each side's first-person match (a woman's or a man's hand)
// and the two match flames, with the bones the flames and the opponent's body are placed at. The game
// loads them with its content, places and animates them every frame, draws them in the scene and effects
// passes and gives them back when it unloads; which of them show in a turn is the game's choice.
//
//   props.Load(settings, characters, opponentComputer, look);
//   props.Place(settings); props.Update(dt, currentPlayer); props.Draw(holder, firstPersonMatch, offset);
//
// Main thread (render thread for the drawing).
class KerzenAnzuendenProps
{
public:
    static constexpr std::int32_t CANDLE_COUNT = 20;
    static constexpr float CANDLE_FLAME_SIZE = 1.5f;
    static constexpr const char* FLAME_BONE = "bjFlame";
    static constexpr const char* COG_BONE = "bjCOG";

    KerzenAnzuendenProps();
    ~KerzenAnzuendenProps();
    KerzenAnzuendenProps(const KerzenAnzuendenProps&) = delete;
    KerzenAnzuendenProps& operator=(const KerzenAnzuendenProps&) = delete;

    // Both sides' candle looks, the held and first-person props (hidden), the flames and the bones; the
    // characters are the two sides' (null for a place not taken), the candles take the look of the side.
    void Load(const KerzenAnzuendenMiniGameInfo& settings, const std::array<const Character*, 2>& characters,
              const Character* computerOpponent, std::int32_t look);
    void LoadAnimations();
    // The candles to the bench's places and every flame to the settings (the match flames rebuilt).
    void ApplySettings(const KerzenAnzuendenMiniGameInfo& settings);
    void PlaceCandles(const KerzenAnzuendenMiniGameInfo& settings);
    // Every candle unlit, in the side's look.
    void ResetCandles(std::int32_t look);
    // The candles' flames and the held props with the side's first-person match.
    void Update(float dt, std::int32_t player);
    // The held props at the holder (when there is one), the candles, then the first-person match at its
    // offset (when given).
    void Draw(const Character* holder, Character* firstPersonMatch, const Matrix4& firstPersonOffset) const;
    void RenderEffects() const;
    void Unload();

    const std::vector<Candle*>& GetCandles() const { return m_candles; }
    Flame* GetMatchFlame() const { return m_matchFlame.get(); }
    Flame* GetFirstPersonFlame() const { return m_firstPersonFlame.get(); }
    Character* GetMatchProp() const { return m_matchProp.get(); }
    Character* GetMatchbox() const { return m_matchbox.get(); }
    Character* GetFirstPersonMatch(std::int32_t player) const { return m_firstPersonMatch[static_cast<std::size_t>(player & 1)].get(); }

    // The flame bones of the held match and of a side's first-person match, and the computer opponent's
    // body bone, in their models' poses; a bone a model lacks stands at its origin, said once.
    Vector3 MatchFlameBonePosition() const;
    Vector3 FirstPersonFlameBonePosition(std::int32_t player) const;
    Vector3 OpponentBodyBonePosition(const Character* opponent) const;

private:
    void LoadCandleMeshes();
    void LoadHeldProps(const KerzenAnzuendenMiniGameInfo& settings, const std::array<const Character*, 2>& characters,
                       const Character* computerOpponent);
    Vector3 BonePosition(const Character* model, std::int32_t bone, const char* boneName) const;

    std::array<std::unique_ptr<PropList>, 2> m_candleMeshes;
    std::vector<Cast*> m_materialCasts;
    std::vector<Candle*> m_candles;
    std::unique_ptr<Character> m_matchProp;
    std::unique_ptr<Character> m_matchbox;
    std::array<std::unique_ptr<Character>, 2> m_firstPersonMatch;
    std::unique_ptr<Flame> m_matchFlame;
    std::unique_ptr<Flame> m_firstPersonFlame;
    std::int32_t m_matchFlameBone = -1;
    std::int32_t m_firstPersonFlameBone = -1;
    std::int32_t m_opponentBodyBone = -1;
    mutable BoneOrOrigin m_bones;
};
