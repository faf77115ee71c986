#pragma once

#include "data/serialization/Object.h"
#include "foundation/math/AxisAlignedBox.h"
#include "foundation/math/Matrix4.h"
#include "foundation/math/Vector2.h"
#include "foundation/math/Vector3.h"
#include "foundation/text/String.h"
#include "render/cameras/Frustum.h"
#include "render/shaders/BasicDrawCall.h"
#include "scene/renderables/ManualLink.h"
#include "models/gr2/AnimationData.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class AnimationControl;
class Gr2File;
class MeshGroup;
class MeshGroupAnimator;
class MeshGroupInstance;
class OrthogonalCamera;
class RenderTarget;
class Shader;
class ShaderMaterial;
class SoundControl;
class SoundSampleData;
class VertexDeclaration;
class XmlNode;

// The studio audience: spectators on the seats of a locator model, each seat showing one of the
// audience's member definitions (kinds of spectator) with one of its textures. Rows up to 6 are drawn as
// 3D spectators; rows further back as quads that show one of six spectator images the audience renders
// into its own 512 x 512 target every frame (Prerender). Members cheer on request, and the crowd plays
// its sounds by label, ducked while a voice-over speaks.
//
// The stage owns one, in its cast "Stage/Audience"; reading the settings (among them "Definition", the
// path of the audience definition file) loads the definition. Per frame:
//
//   audience.Update(dt);
//   audience.Prerender();            // before the scene
//   audience.Render(frustum);        // queues one item; the queue calls Draw
//   audience.StartCheering(1.0f, 0.0f);
//   audience.PlaySound("clap_big_loop", 0.0f);
//
// Main thread only, except that the stage's loader may load it while nothing else uses it.
class Audience : public Object, public ManualLink
{
public:
    OBJECT_CLASS_NAME(Audience)

    static constexpr const char* MATERIALS_CAST = "Audience/Materials";
    static constexpr const char* MATERIALS_FILE = "[CHAR_BASE]/Audience/Audience.Materials.xml";
    static constexpr const char* TEXTURE_FOLDER = "[CHAR_BASE]/Audience/Textures";
    static constexpr const char* TARGET_NAME = "Audience Render Target";
    static constexpr const char* SHADER_NAME = "TextureShader";
    static constexpr const char* QUAD_MATERIAL_NAME = "Audience Standin Material";
    static constexpr const char* MEMBER_MATERIAL_NAME = "AudienceMaterial";
    static constexpr std::int32_t TARGET_SIZE = 512;
    static constexpr float CAMERA_FAR = 1000.0f;
    static constexpr std::int32_t PRERENDER_COUNT = 6;
    static constexpr std::int32_t NEAR_ROWS = 6;
    static constexpr float MAX_DUCK_LEVEL = 0.75f;
    static constexpr float DUCKED_VOLUME_DROP = 0.4f;
    // "variations" of a dynamic member above this are taken as damage and clamped (logged).
    static constexpr std::int32_t MAX_VARIATIONS = 512;
    static constexpr std::int32_t QUAD_CORNERS = 4;

    enum MemberKind : std::int32_t
    {
        MEMBER_DYNAMIC = 0,
        MEMBER_STATIC = 1,
    };
    enum MemberState : std::int32_t
    {
        MEMBER_IDLE = 0,
        MEMBER_START = 1,
        MEMBER_LOOP = 2,
        MEMBER_END = 3,
    };
    enum AudioState : std::int32_t
    {
        AUDIO_IDLE = 0,
        AUDIO_STARTING = 1,
        AUDIO_PLAYING = 2,
        AUDIO_STOPPING = 3,
    };
    enum AnimationSlot : std::int32_t
    {
        ANIMATION_IDLE = 0,
        ANIMATION_START = 1,
        ANIMATION_LOOP = 2,
        ANIMATION_END = 3,
        ANIMATION_SLOTS = 4,
    };

    // One seat.
    struct Locator
    {
        // The bone's world matrix as it is: a locator bone may carry scale or shear, which a position,
        // rotation and scale would lose.
        Matrix4 transform;
        String boneName;
        std::int32_t row = 0;
        std::int32_t section = 0;
    };

    // Idle, start, loop and end; an empty handle where the file gave none.
    struct AnimationSet
    {
        AnimationData animations[ANIMATION_SLOTS];
    };

    using TextureList = std::vector<String>;

    // One spectator definition.
    struct Member
    {
        Member() = default;
        ~Member();
        Member(const Member&) = delete;
        Member& operator=(const Member&) = delete;

        std::int32_t kind = MEMBER_DYNAMIC;
        // Dynamic members only.
        MeshGroupAnimator* animator = nullptr;
        // Static members only (one count).
        MeshGroup* meshGroup = nullptr;
        std::unique_ptr<MeshGroupInstance> instance;
        AnimationControl* control = nullptr;
        const AnimationSet* animationSet = nullptr;
        std::int32_t state = MEMBER_IDLE;
        bool cheer = false;
        float cheerTime = 0.0f;
        float cheerDuration = 0.0f;
        ModelUtil::DrawCallList drawCalls;
        std::int32_t variation = 0;
        float animationOffset = 0.0f;
        float animationSpeed = 1.0f;
        const TextureList* textures = nullptr;

        // The group drawn for this member.
        MeshGroup* GetMeshGroup() const;
    };

    // A seat with its spectator.
    struct Instance
    {
        const Locator* locator = nullptr;
        const Member* member = nullptr;
        ShaderMaterial* material = nullptr;
        std::int32_t atlasCell = 0;
        Matrix4 world;
        AxisAlignedBox box;
    };

    struct SeatGroup
    {
        std::vector<const Instance*> nearSeats;
        std::vector<const Instance*> farSeats;
        AxisAlignedBox box;
    };

    struct AudioItem
    {
        String label;
        String fileName;
        bool loop = false;
        std::int32_t state = AUDIO_IDLE;
        float duration = 0.0f;
        float time = 0.0f;
        float fade = 0.0f;
        SoundSampleData* sound = nullptr;
        SoundControl* control = nullptr;
    };

    // One vertex of the seat quad.
    struct QuadVertex
    {
        float x, y, z;
        float u, v;
    };

    Audience();
    // Unloads and removes the cast "Audience".
    ~Audience() override;
    Audience(const Audience&) = delete;
    Audience& operator=(const Audience&) = delete;

    // The settings, then the buttons "Play Anim" and "Stop Anim". A changed definition or randomisation
    // reloads the audience.
    void Serialize(Serializer& serializer) override;

    void StartCheering(float chance, float duration);
    void StopCheering();
    // Starts or prolongs one random crowd sound of the label (any case); duration 0: until a one-shot
    // ends, or without limit for a looping sound.
    void PlaySound(const String& label, float duration);
    void StopSounds(bool immediately);

    void Update(float dt);
    void Prerender();
    void Render(const Frustum& frustum);
    void Draw(Shader* shader, ShaderMaterial* material) override;

    void Load();
    void Unload();
    void LoadLocators(const String& path);
    void LoadMember(const XmlNode& element);
    void LoadAnimationSet(const XmlNode& element);
    void LoadAudio(const XmlNode& element);
    void Build();

    // Settings.
    bool IsEnabled() const { return m_enabled; }
    const String& GetDefinition() const { return m_definition; }
    void SetDefinition(const String& path) { m_definition = path; }
    const Vector3& GetPositionRandomization() const { return m_positionRandomization; }
    const Vector3& GetScaleRandomization() const { return m_scaleRandomization; }
    float GetAnimationSpeedRandomization() const { return m_animationSpeedRandomization; }
    float GetAnimationOffsetRandomization() const { return m_animationOffsetRandomization; }

    // What the definition built.
    float GetDuckLevel() const { return m_duckLevel; }
    const std::vector<std::unique_ptr<Locator>>& GetLocators() const { return m_locators; }
    const std::vector<std::unique_ptr<AnimationSet>>& GetAnimationSets() const { return m_animationSets; }
    const std::vector<std::unique_ptr<Member>>& GetMembers() const { return m_members; }
    const std::vector<std::unique_ptr<AudioItem>>& GetAudioItems() const { return m_audioItems; }
    const std::vector<std::unique_ptr<Instance>>& GetInstances() const { return m_instances; }
    const SeatGroup& GetGroup(std::int32_t section) const { return m_groups[section]; }
    const std::vector<const Member*>& GetPrerenderMembers() const { return m_prerender; }
    const std::map<String, ShaderMaterial*>& GetMaterials() const { return m_materials; }
    RenderTarget* GetTarget() const { return m_target.get(); }
    const Vector3* GetQuadCorners() const { return m_quadCorners; }
    // Cell k: u min, u max, v min, v max.
    const float* GetAtlasCell(std::int32_t cell) const { return m_atlas[cell]; }
    // The world matrix of pre-render member j.
    static Matrix4 PrerenderMatrix(std::int32_t index);

private:
    void LoadDefinitionEntries(const XmlNode& root);
    bool LoadTextureList(const XmlNode& element, TextureList& textures);
    void LoadDynamicMember(const XmlNode& element);
    void LoadStaticMember(const XmlNode& element);
    void BuildMemberAnimations();
    void BuildSeats();
    void BuildGroups();
    void BuildPrerenderList();
    void CreateDrawResources();
    ShaderMaterial* MaterialFor(const String& textureName);
    void EnterMemberState(Member& member, std::int32_t state);
    void UpdateMember(Member& member, float dt);
    void UpdateAudioItem(AudioItem& item, float dt, float volume);
    static void ReleaseAudioControl(AudioItem& item);
    void DrawSection(const SeatGroup& group, Shader* shader);
    bool IsCulled(const Instance& instance) const;
    void OnPlayAnim(const String& parameter);
    void OnStopAnim(const String& parameter);

    bool m_enabled = false;
    String m_definition;
    Vector3 m_positionRandomization{0.1f, 0.1f, 0.1f};
    Vector3 m_scaleRandomization{0.1f, 0.1f, 0.1f};
    float m_animationSpeedRandomization = 0.1f;
    float m_animationOffsetRandomization = 1.0f;

    float m_duckLevel = 0.0f;
    std::vector<std::unique_ptr<Locator>> m_locators;
    std::vector<std::unique_ptr<AnimationSet>> m_animationSets;
    std::vector<std::unique_ptr<Member>> m_members;
    std::vector<std::unique_ptr<AudioItem>> m_audioItems;
    std::vector<std::unique_ptr<TextureList>> m_textureLists;
    std::map<String, ShaderMaterial*> m_materials;
    std::vector<std::unique_ptr<Instance>> m_instances;
    SeatGroup m_groups[3];
    std::vector<const Member*> m_prerender;
    // The model files the members were made from, one count each.
    std::vector<Gr2File*> m_files;
    std::unique_ptr<RenderTarget> m_target;
    Vector3 m_quadCorners[QUAD_CORNERS];
    float m_atlas[PRERENDER_COUNT][4] = {};
    VertexDeclaration* m_declaration = nullptr;
    std::unique_ptr<OrthogonalCamera> m_camera;
    Shader* m_shader = nullptr;
    ShaderMaterial* m_quadMaterial = nullptr;
    Frustum m_frustum;
};
