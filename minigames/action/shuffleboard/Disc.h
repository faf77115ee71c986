#pragma once

#include "foundation/math/Vector2.h"

#include <cstdint>
#include <memory>

class PropList;
class ShuffleboardMiniGameInfo;
class SoundControl;
class SoundData;

// One shuffleboard disc: where it lies on the board (world x, world z; the board surface is y = 0), its
// velocity in units per second, whether it has been pushed (shot) and whether it is still on the board
// (active), its model and its looping slide sound.
//
// The disc radius R and mass m are shared by all discs: the game copies them from the settings at every
// scene update (SetShared); loading a model measures the radius and the height from its bounding box.
//
//   Disc disc(&settings, colour);
//   disc.LoadModel();
//   disc.shot = true; disc.velocity = Vector2(50, 0);
//   disc.Step(1.0f / 60.0f);   // friction, the slide sound, motion
class Disc
{
public:
    static constexpr const char* MODEL = "[PP]/Common/MiniGames/ShuffleboardMiniGame/shuffleboard_discus.gr2";
    // Gravity in units per second squared.
    static constexpr float GRAVITY = 98.1f;
    // Below this speed a disc rests.
    static constexpr float REST_SPEED = 1e-6f;

    Disc(const ShuffleboardMiniGameInfo* settings, std::uint32_t colour);
    Disc(const Disc&) = delete;
    Disc& operator=(const Disc&) = delete;
    virtual ~Disc();

    // Loads the disc model; a model with a box sets the shared radius (half its x extent) and height (its
    // y extent). False when the file does not load.
    bool LoadModel();
    // A looping control on the slide sample on the engine's sound channel (none without an engine).
    void CreateSlideSound(SoundData* sample);
    void ReleaseSlideSound();
    // Only an active, shot disc moves: friction "Friction Coefficient" x m x GRAVITY slows it by that many
    // units per second each second, never past rest; the slide sound loops while it moves, at volume
    // |velocity| / "Max Velocity" x 0.01, and stops at rest; then it moves by velocity x dt.
    void Step(float dt);
    // When active, draws the model at (x, 0, z).
    void Render() const;
    bool IsMoving() const { return velocity.Length() > REST_SPEED; }

    static void SetShared(float radius, float mass);
    static float GetRadius() { return s_radius; }
    static float GetMass() { return s_mass; }
    static float GetHeight() { return s_height; }

    std::uint32_t GetColour() const { return m_colour; }
    SoundControl* GetSlideSound() const { return m_slideSound; }

private:
    static inline float s_radius = 0.762f;
    static inline float s_mass = 0.425f;
    static inline float s_height = 0.0f;

    // What the disc is made of is set only by the disc itself; the state the physics steps is open.
    const ShuffleboardMiniGameInfo* m_settings;
    std::uint32_t m_colour;
    std::unique_ptr<PropList> m_meshes; // with the mesh group and its instance

public:
    bool shot = false;
    bool active = true;
    Vector2 position{0.0f, 0.0f};

private:
    SoundControl* m_slideSound = nullptr;

public:
    Vector2 velocity{0.0f, 0.0f};
};
