#pragma once

#include "ui/game/UiCharacter.h"
#include "world/characters/Character.h"

#include <memory>

// The menus' character (UiCharacter) over a game-world Character: the menus' state graph steers the
// character's graph, and their plain animations play as clips with the graph switched off. Names map as
// the menus call them: ForceStateChange takes the named transition of the current state, the variation
// name is the character's variation, the animations "loaded" from a folder are registered clip by clip
// from that folder (through the character's file search) the first time each is played.
//
// It either owns its character (made from id, model and variation) or stands for a character someone
// else owns (the show's moderator and players), which must outlive it.
//
//   MiniGameUiCharacter presenter("Marvik", "[CHARP]/Marvik/Marvik.gr2", "");
//   presenter.LoadStateGraph("[CHARP]/Animation/Moderator/General/ModeratorGeneral.gsf",
//                            "[CHARP]/Animation/Moderator/General/");
class MiniGameUiCharacter : public UiCharacter
{
public:
    MiniGameUiCharacter(const String& id, const String& modelFile, const String& variation);
    explicit MiniGameUiCharacter(Character& character);

    void LoadStateGraph(const String& file, const String& animationFolder) override;
    void RequestStateChange(const String& state) override;
    void ForceStateChange(const String& transition) override;
    void LoadAnimations(const String& folder) override;
    // Registers the clip when new, switches the graph off and plays it at once from the fraction.
    void PlayAnimation(const String& name, bool loop, float startFraction) override;
    String GetVariationName() const override { return m_character.GetVariation(); }
    void SetTransform(const Vector3& position, const Quaternion& rotation) override;
    void SetPosition(const Vector3& position) override;
    AxisAlignedBox ComputeBoundingBox() override;
    void Update(float dt) override;
    // Draws the character unless it is hidden.
    void Draw() override;

    String GetCharacterId() const override { return m_character.GetCharacterId(); }
    void StartChinWag() override { m_character.StartChinWag(); }
    void StopChinWag() override { m_character.StopChinWag(); }
    void SetSpeechLabel(const String& label, float seconds) override { m_character.SetSpeechLabel(label, seconds); }

    Character& GetCharacter() { return m_character; }

private:
    std::unique_ptr<Character> m_owned;
    Character& m_character;
    String m_animationFolder;
};
