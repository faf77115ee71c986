#pragma once

#include "audio/voice/SpeakingCharacter.h"
#include "data/serialization/Object.h"
#include "foundation/core/Delegate.h"
#include "foundation/math/Transform.h"
#include "models/gr2/AnimationData.h"
#include "render/shaders/BasicDrawCall.h"
#include "world/characters/TimedQueue.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class AnimationControl;
class BlobShadow;
class CharacterData;
class ChinWagData;
class Gr2File;
class MeshGroupAnimator;
class MeshGroupInstance;
class MirrorSpecification;
class PoseCache;
class StateGraphSampler;
class TrackMask;

// One animated person on the stage (a contestant, the host, a presenter, a pair of first-person arms):
// its skinned model on the skeleton of its model folder (or the shared "[CHARP]/Skeleton.gr2"), the
// shared settings of its model and outfit (CharacterData: shadow look and talking), a blob shadow, and
// one of two ways of moving: its state graph, steered by name while stateGraphEnabled is set, or clips
// played directly with 0.3-second cross-fades and queued on the character's own clock (an animation
// queue of clips and an event queue of named events, both TimedQueues). The jaw clip runs for ever on
// the jaw bone at weight 0 and talking only raises its weight (and the graph's "chinWagWeight").
//
// A character that failed to load (no data, no skeleton) stays valid and does nothing. Enabling the
// state graph without a loaded graph freezes the character until a graph loads or the flag is cleared.
// Created on one thread at a time (the loader's or the main thread), then used on the main thread.
//
//   Character teacher("SchoolTeacher", "[CHARP]/SchoolTeacher/SchoolTeacher.gr2", "Default");
//   teacher.LoadAnimations("[CHARP]/Animation/Tamo/Generic", "stand01", true);
//   teacher.PlayAnimation("stand01", true, true);
//   teacher.Update(dt);
//   teacher.Draw(false);
class Character : public Object, public SpeakingCharacter
{
public:
    OBJECT_CLASS_NAME(Character)

    // What the event queue carries: the events of this game carry only a name.
    struct EventItem
    {
        std::int32_t id = 0;
        String name;
        Delegate<void> callback;
    };
    using NamedEventHandler = Delegate<void, const String&>;
    // Runs between sampling the local pose and building the world pose.
    using FrameCallback = Delegate<void, Character&, float>;

    static constexpr float CROSS_FADE_SECONDS = 0.3f;
    static constexpr std::int32_t DEFAULT_MOOD = 2;
    static constexpr const char* JAW_BONE = "bjJaw";
    static constexpr const char* JAW_ANIMATION = "[CHARP]/Animation/Common/jawAnimation.gr2";
    static constexpr const char* SHARED_SKELETON = "[CHARP]/Skeleton.gr2";
    static constexpr const char* GENERIC_ANIMATION_FOLDER = "[CHARP]/Animation/Tamo/Generic/";
    static constexpr const char* CHIN_WAG_NODE = "Parameters";
    static constexpr const char* CHIN_WAG_PARAMETER = "chinWagWeight";

    // Loads at once (see Load).
    Character(const String& id, const String& modelPath, const String& variation);
    ~Character() override;

    // The shared data and its cast, the skeleton, the model's meshes, the jaw clip, the draw calls. Stops
    // (logged) without data or skeleton, leaving the character unloaded.
    void Load();
    // Releases every resource; mood, flags, transform and hooks stay.
    void Unload();
    bool IsLoaded() const { return m_loaded; }

    // The graph with its animations found by the animation-file search in fileFolder, for the set setName
    // (empty or "Base": the gender's; the graph's first set when it has no such set). Nothing while
    // unloaded; stateGraphLoaded stays false when the graph does not load or bind.
    void LoadStateGraph(const String& graphPath, const String& fileFolder, const String& setName);
    bool IsStateGraphLoaded() const { return m_stateGraphLoaded; }
    bool IsStateGraphEnabled() const { return m_stateGraphEnabled; }
    void SetStateGraphEnabled(bool enabled) { m_stateGraphEnabled = enabled; }

    // The state-graph requests by name (StateGraphRequests); each does nothing and answers false unless
    // the graph is enabled and loaded.
    bool RequestStateChange(const String& state, const String& machinePath = String());
    bool ForceState(const String& state, const String& machinePath = String());
    bool SetCurrentState(const String& state, const String& machinePath = String());
    bool StartTransition(const String& transition, const String& machinePath = String());
    bool PlayTransition(const String& transition, const String& nodePath, const String& machinePath = String());
    bool HasStateParameter(const String& nodePath, const String& parameter) const;
    bool SetStateParameterFloat(const String& nodePath, const String& parameter, float value);
    bool TriggerStateEvent(const String& nodePath, const String& event);

    // Talking: the graph's "chinWagWeight" (when it has it) and the jaw clip's weight take the talking
    // intensity, or 0 when silent. Nothing while unloaded.
    String GetCharacterId() const override { return m_id; }
    void StartChinWag() override;
    void StopChinWag() override;
    // The line shown and the seconds it stays.
    void SetSpeechLabel(const String& label, float seconds) override;

    // The frame: events, animation, deformation, box, shadow, speech time.
    void Update(float dt);
    // Builds the world pose again from the local pose the last Update sampled (and its frame callback
    // shaped), then deforms the model and refreshes its box: for a frame whose bones changed after the
    // update. A graph that samples straight into the world pose (no frame callback, no jaw) keeps no local
    // pose to build from, so its world pose stays. Nothing while unloaded or frozen.
    void UpdateWorldPose();
    // Queues the shadow and, unless the box lies outside the view, the model, under the transform
    // (relative: on top of the world stack's top). Nothing unless loaded and visible.
    void Draw(bool relative);
    void DrawOverlay() {}
    // "Variation".
    void Serialize(Serializer& serializer) override;

    const String& GetId() const { return m_id; }
    const String& GetModelPath() const { return m_modelPath; }
    const String& GetVariation() const { return m_variation; }
    void SetVariation(const String& variation) { m_variation = variation; }
    const String& GetGender() const { return m_gender; }
    const String& GetAnimationSet() const { return m_animationSet; }
    std::int32_t GetMood() const { return m_mood; }
    void SetMood(std::int32_t mood);
    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    bool IsMirrored() const { return m_mirrored; }
    void SetMirrored(bool mirrored) { m_mirrored = mirrored; }
    float GetShadowStickiness() const { return m_shadowStickiness; }
    void SetShadowStickiness(float stickiness) { m_shadowStickiness = stickiness; }
    bool ShadowIgnoresRotation() const { return m_shadowIgnoresRotation; }
    void SetShadowIgnoresRotation(bool ignores) { m_shadowIgnoresRotation = ignores; }
    const String& GetSpeechText() const { return m_speechText; }
    float GetSpeechTime() const { return m_speechTime; }
    // Copies of the delegates; an empty one clears the hook.
    void SetNamedEventHandler(const NamedEventHandler& handler) { m_namedEventHandler = handler; }
    void SetFrameCallback(const FrameCallback& callback) { m_updateCallback = callback; }
    bool HasFrameCallback() const { return m_updateCallback.IsBound(); }

    // Null while unloaded.
    MeshGroupAnimator* GetAnimator() const { return m_animator; }
    CharacterData* GetCharacterData() const { return m_characterData; }
    BlobShadow* GetShadow() const { return m_shadow.get(); }
    StateGraphSampler* GetStateGraphSampler() const { return m_sampler.get(); }
    PoseCache* GetPoseCache() const { return m_poseCache; }
    AnimationControl* GetJawControl() const { return m_jawControl; }
    std::int32_t GetJawBone() const { return m_jawBone; }
    const ModelUtil::DrawCallList& GetDrawCalls() const { return m_drawCalls; }

    // Clip playback. Everything but LoadAnimations, UnloadAnimations and ClearAnimationQueues does
    // nothing (and answers null) while the state graph is enabled. A name never registered, or a clip
    // without a mood variant, is logged and changes nothing.
    //
    // Registers every animation of the file the search finds for name in folder under name (the first
    // registration of a name wins); nothing (logged) when no file is found or it does not load.
    void LoadAnimations(const String& folder, const String& name, bool loop);
    // Forgets every clip, empties both queues back to clock 0, removes every control and makes the jaw
    // control again.
    void UnloadAnimations();
    // The clip now, cross-fading from the current one (or cutting); clearQueues empties both queues first.
    AnimationControl* PlayAnimation(const String& name, bool crossFade, bool clearQueues);
    // The clip at start on the animation queue's clock; false when it is not registered.
    bool QueueAnimation(const String& name, float start);
    // Behind what is queued: at the queue's end + offset (-0.3 cross-fades into it as the last one ends).
    bool PlayAnimationAtOffset(const String& name, float offset);
    float GetAnimationQueueEnd() const;
    // The same with the variant of the character's mood ("think" at mood 2 is "thinkNormal").
    AnimationControl* PlayMoodAnimation(const String& clip, bool crossFade, bool clearQueues);
    bool QueueMoodAnimation(const String& clip, float start);
    bool PlayMoodAnimationAtOffset(const String& clip, float offset);
    void ClearAnimationQueues();
    // A named event at time on the event queue's clock.
    void QueueEvent(const String& name, float time);
    // At the animation queue's end + offset.
    void SetAnimationEvent(const String& name, float offset);
    // The event queue's handler: the item's callback, else the named handler, in both modes.
    void OnEvent(const EventItem& item);

    // The files searched for name in folder, in order: the folder with the host's id replaced by the
    // gender word, the folder, the generic folder with the gender word, the generic folder (the gender
    // forms only for a gendered character in clip mode or using its gender's set).
    std::vector<String> GetAnimationFileCandidates(const String& folder, const String& name) const;
    // The first candidate that exists; empty when none does.
    String FindAnimationFile(const String& folder, const String& name) const;
    // The mood's variant of a clip ("buzzerHit" at 3 is "buzzerStressedHit"); empty when the table has
    // no such clip or mood.
    static String GetMoodAnimationName(const String& clip, std::int32_t mood);

    AnimationControl* GetCurrentControl() const { return m_currentControl; }
    AnimationControl* GetPreviousControl() const { return m_previousControl; }
    // Null while unloaded.
    const TimedQueue<String>* GetAnimationQueue() const { return m_animationQueue.get(); }
    const TimedQueue<EventItem>* GetEventQueue() const { return m_eventQueue.get(); }
    bool IsAnimationRegistered(const String& name) const { return m_registry.count(name) > 0; }
    std::int32_t GetAnimationCount() const { return static_cast<std::int32_t>(m_animationList.size()); }

private:
    struct AnimationEntry
    {
        AnimationData animation;
        bool loop;
    };

    // Load's steps after the data: skeleton, meshes, jaw clip, draw calls. False without skeleton.
    bool LoadModel(const String& folder);
    void CreateJawControl();
    void SetTalking(float intensity);
    // The animation-file search for a file the graph names; the file with one reference, or null.
    Gr2File* LoadReferencedFile(const char* fileName, const char* folder);
    void ReleaseStateGraph();
    bool CanAskStateGraph() const { return m_stateGraphEnabled && m_stateGraphLoaded; }

    void UpdateStateGraph(float dt);
    void UpdateClips(float dt);
    void UpdateShadow(float dt);
    // The animation queue's handler.
    void OnQueuedAnimation(const String& name);
    // The entry of a registered name; null (logged) otherwise.
    const AnimationEntry* FindAnimation(const String& name, const char* caller) const;
    // The mood's variant; empty (logged) when there is none.
    String MoodAnimation(const String& clip, const char* caller) const;
    // A new current control for the entry, the old current becoming the fading previous one; the caller
    // has removed the previous control before.
    void StartControl(const AnimationEntry& entry);

    MeshGroupAnimator* m_animator = nullptr;
    MirrorSpecification* m_mirror = nullptr;
    std::unique_ptr<MeshGroupInstance> m_meshGroupInstance;
    ModelUtil::DrawCallList m_drawCalls;
    bool m_mirrored = false;
    std::unique_ptr<StateGraphSampler> m_sampler;
    PoseCache* m_poseCache = nullptr;
    std::map<String, std::int32_t> m_registry;
    std::vector<AnimationEntry> m_animationList;
    AnimationControl* m_currentControl = nullptr;
    AnimationControl* m_previousControl = nullptr;
    NamedEventHandler m_namedEventHandler;
    FrameCallback m_updateCallback;
    std::unique_ptr<TimedQueue<String>> m_animationQueue;
    std::unique_ptr<TimedQueue<EventItem>> m_eventQueue;
    Transform m_transform;
    std::int32_t m_mood = DEFAULT_MOOD;
    CharacterData* m_characterData = nullptr;
    std::unique_ptr<BlobShadow> m_shadow;
    float m_shadowStickiness = 1.0f;
    bool m_shadowIgnoresRotation = false;
    ChinWagData* m_chinWagData = nullptr;
    String m_id;
    String m_modelPath;
    String m_variation;
    String m_gender;
    String m_animationSet;
    String m_speechText;
    float m_speechTime = 0.0f;
    bool m_visible = true;
    bool m_loaded = false;
    bool m_stateGraphLoaded = false;
    bool m_stateGraphEnabled = false;
    AnimationControl* m_jawControl = nullptr;
    AnimationData m_jawAnimation;
    TrackMask* m_jawMask = nullptr;
    std::int32_t m_jawBone = -1;
    // The cast is held from Load to Unload.
    bool m_holdsCast = false;
};
