#pragma once

#include "minigames/action/shuffleboard/Disc.h"
#include "minigames/action/shuffleboard/ShuffleboardPhysics.h"
#include "render/device/TextureBase.h"

#include <array>
#include <cstdint>
#include <memory>

class Cast;
class Character;
class ShuffleboardMiniGameInfo;
class SoundControl;
class SoundSampleData;
struct PlayerClip;

// The shuffleboard's props: the eight discs (discs 0 to 3 yellow, 4 to 7 black) with the board's and the
// discs' material casts, the two paddles with their paddle bone, the aiming arrow's texture, and the
// sounds the discs make (the slide loop and the four impacts, handed to the physics). The game loads them
// with its content and sounds, draws them in the scene pass and gives them back when it unloads; where the
// discs and paddles stand and which of them show is the game's choice.
//
//   props.Load(settings, physics); props.LoadArrow(); props.LoadSounds(physics); props.CreateSlideSounds();
//   props.Render(); ... props.Unload(physics);
//
// Main thread (render thread for the drawing).
class ShuffleboardProps
{
public:
    static constexpr const char* PADDLE_BONE = "bjPaddle";
    // The discs' and the push's sound files.
    static constexpr const char* AUDIO_SAMPLES = "[PP]/Common/MiniGames/ShuffleboardMiniGame/AudioSamples/";
    static constexpr const char* ARROW_TEXTURE =
        "[PP]/Common/MiniGames/ShuffleboardMiniGame/Textures/shuffleboard_arrow_marker_diffa.tga";

    ShuffleboardProps();
    // The owner unloads the props first: the casts, the texture and the sounds are given back there.
    ~ShuffleboardProps();
    ShuffleboardProps(const ShuffleboardProps&) = delete;
    ShuffleboardProps& operator=(const ShuffleboardProps&) = delete;

    // The board's materials, the paddles and the discs in their colours; the physics moves the discs.
    void Load(ShuffleboardMiniGameInfo* settings, ShuffleboardPhysics& physics);
    void LoadArrow();
    // The clips (name, looping) on both paddles.
    void LoadAnimations(const char* folder, const PlayerClip* clips, std::size_t count);
    // The slide loop and the impacts; the physics plays the impacts.
    void LoadSounds(ShuffleboardPhysics& physics);
    // Every disc's sliding sound on the slide loop.
    void CreateSlideSounds();
    // The discs, then the visible paddles.
    void Render() const;
    void Unload(ShuffleboardPhysics& physics);

    Disc* GetDisc(std::int32_t index) const { return m_discs[static_cast<std::size_t>(index)].get(); }
    Character* GetPaddle(std::int32_t player) const { return m_paddles[static_cast<std::size_t>(player & 1)].get(); }
    void SetPaddlesVisible(bool visible);
    std::int32_t GetPaddleBone() const { return m_paddleBone; }
    TextureBase<TextureImpl>* GetArrowTexture() const { return m_arrowTexture; }

private:
    std::array<std::unique_ptr<Disc>, ShuffleboardPhysics::DISCS> m_discs;
    std::array<std::unique_ptr<Character>, 2> m_paddles;
    std::int32_t m_paddleBone = -1;
    Cast* m_boardMaterials = nullptr;
    Cast* m_yellowMaterials = nullptr;
    Cast* m_blackMaterials = nullptr;
    TextureBase<TextureImpl>* m_arrowTexture = nullptr;
    SoundSampleData* m_slideSample = nullptr;
    std::array<SoundControl*, ShuffleboardPhysics::IMPACT_SOUNDS> m_impactSounds{};
    std::array<SoundSampleData*, ShuffleboardPhysics::IMPACT_SOUNDS> m_impactSamples{};
};
