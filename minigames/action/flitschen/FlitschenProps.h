#pragma once

#include "foundation/core/Delegate.h"
#include "foundation/math/Matrix4.h"
#include "foundation/math/Vector2.h"
#include "foundation/math/Vector3.h"
#include "minigames/action/flitschen/FlitschenShooting.h"
#include "render/device/TextureBase.h"
#include "world/characters/CharacterBones.h"

#include <array>
#include <cstdint>
#include <memory>

class Character;
class String;

// One fired rubber band: where it lies or flies, its angles at launch and at rest, its world matrix, its
// landing clip, and its two models (the relaxed band for the main view, the thick one for the close-up).
struct RubberBandShot
{
    Vector3 position;
    Vector2 startAngles;
    Vector2 landingAngles;
    Matrix4 world;
    std::int32_t variant = 1;
    std::int32_t score = 0;
    bool onTable = false;
    std::unique_ptr<Character> relaxed;
    std::unique_ptr<Character> thick;
};

// The slingshot game's props: the three bands of an inning with their models, the strained band in the
// slingshot with the bone a band leaves it from, the landing variants' end poses read once from the band
// model, and the textures of the flying band's trail and of the close-up's frame. Every band model moves
// by its state graph. The game loads them with its content, animates them every frame and gives them back
// when it unloads; where the bands lie is the game's.
//
//   props.Load(game.GetPostEventDelegate()); props.GetBand(0).position = landing; props.Update(dt); props.Unload();
//
// Main thread (render thread for the drawing).
class FlitschenProps
{
public:
    static constexpr std::int32_t BANDS = 3;
    static constexpr const char* HOLD_BONE = "bjHoldHere";

    FlitschenProps();
    ~FlitschenProps();
    FlitschenProps(const FlitschenProps&) = delete;
    FlitschenProps& operator=(const FlitschenProps&) = delete;

    // The strained band and the relaxed bands post their animation events through events.
    void Load(const Delegate<void, const String&>& events);
    void Update(float dt);
    void Unload();

    RubberBandShot& GetBand(std::int32_t index) { return m_bands[static_cast<std::size_t>(index)]; }
    const RubberBandShot& GetBand(std::int32_t index) const { return m_bands[static_cast<std::size_t>(index)]; }
    Character* GetStrainedBand() const { return m_strainedBand.get(); }
    std::int32_t GetHoldBone() const { return m_holdBone; }
    TextureBase<TextureImpl>* GetTrailTexture() const { return m_trailTexture; }
    TextureBase<TextureImpl>* GetFrameTexture() const { return m_frameTexture; }
    // Where a band leaves the hand: the model matrix times the strained band's hold bone after 10 s of its
    // graph; the model's origin (the model matrix) without the bone or the model, said once per game.
    Matrix4 HoldMatrix(Character* strainedBand, std::int32_t bone, const Matrix4& model) const;
    // The non-root bones in each landing variant's end pose (model space), read once from the band model
    // forced into the variant's state "landV1" to "landV3".
    const FlitschenShooting::EndPoses& GetEndPoses();
    // The model drawn at the matrix, its own transform kept.
    static void DrawAt(Character* model, const Matrix4& matrix);

private:
    std::array<RubberBandShot, BANDS> m_bands;
    std::unique_ptr<Character> m_strainedBand;
    std::int32_t m_holdBone = -1;
    mutable BoneOrOrigin m_holdBoneOrOrigin;
    bool m_endPosesRead = false;
    FlitschenShooting::EndPoses m_endPoses;
    TextureBase<TextureImpl>* m_trailTexture = nullptr;
    TextureBase<TextureImpl>* m_frameTexture = nullptr;
};
