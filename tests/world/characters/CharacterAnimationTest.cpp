/*
 * Checks how a character finds, registers, plays, queues and unloads its animation clips, and how
 * named events and mood variants tie in with them. A clip has to be registered under its name
 * before it can play; a play makes it the current control, while queued clips and events wait for
 * the clocks of their queues, which Update advances. Tests observe this through the current and
 * previous controls, their weights, the queue items and the log. Characters are made anew for each
 * test or table row, so clocks and controls do not carry over.
 */
#include "animation/binding/BindingCache.h"
#include "models/animated/MeshGroupAnimator.h"
#include "models/sampling/AnimationControl.h"
#include "models/sampling/WorldPose.h"
#include "tests/support/CapturedLog.h"
#include "tests/world/characters/CharacterFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Step of the simulated updates in seconds, used also as the tolerance for event times, since an
// event can only fire on a frame.
constexpr float kClipFrame = 1.0f / 60.0f;

// Collects the character's named events with the animation clock at which they fired.
class EventLog
{
public:
    // The handler is bound to this object, so the log must stay alive and in place while the
    // character is updated.
    explicit EventLog(Character& character) : m_character(character)
    {
        character.SetNamedEventHandler(Character::NamedEventHandler(this, &EventLog::OnEvent));
    }
    void OnEvent(const String& name)
    {
        // Takes the time from the animation queue and not from the event queue; the two clocks can
        // differ, as the graph mode case below shows.
        fired.emplace_back(name.GetCString(), m_character.GetAnimationQueue()->GetClock());
    }
    std::vector<std::pair<std::string, float>> fired;

private:
    Character& m_character;
};

// Runs frames of 1/60 s until the clock of the animation queue reaches the time.
void RunUntil(Character& character, float time)
{
    // The margin absorbs rounding in the summed frames: 60 steps may end just below 1.0, and
    // without it one more frame would run. The clock can end up to a frame past the time. The loop
    // ends only if Update advances this clock, which does not happen in graph mode.
    while (character.GetAnimationQueue()->GetClock() < time - 1e-4f)
        character.Update(kClipFrame);
}

using CharacterAnimationTest = CharacterFixture;
} // namespace

TEST_F(CharacterAnimationTest, FileSearchTriesTheGenderFoldersBeforeTheHostsOwn)
{
    struct Case
    {
        const char* id;
        bool graphMode;
        std::vector<std::string> candidates;
        const char* found;
    };
    const std::string tamo = "[CHARP]/Animation/Tamo/Generic/stand01.gr2";
    const std::string male = "[CHARP]/Animation/Male/Generic/stand01.gr2";
    const std::string female = "[CHARP]/Animation/Female/Generic/stand01.gr2";
    // Each list holds two rounds: the folder asked for, then the Generic folder. Here both are the
    // same, so the paths repeat. Within a round the gender's folder comes first, which gives male,
    // tamo, male, tamo for "StrongGuy". "SchoolTeacher" has no female file and falls through to
    // the second entry. "Tamo" has no separate gender folder, so two entries remain.
    const std::vector<Case> cases = {
        {"StrongGuy", false, {male, tamo, male, tamo}, "[CHARP]/Animation/Male/Generic/stand01.gr2"},
        {"SchoolTeacher", false, {female, tamo, female, tamo}, "[CHARP]/Animation/Tamo/Generic/stand01.gr2"},
        {"Tamo", false, {tamo, tamo}, "[CHARP]/Animation/Tamo/Generic/stand01.gr2"},
        // In graph mode with a set other than the gender's: the folders as given.
        {"StrongGuy", true, {tamo, tamo}, "[CHARP]/Animation/Tamo/Generic/stand01.gr2"},
    };
    for (const Case& c : cases)
    {
        const std::unique_ptr<Character> character = Make(c.id);
        character->SetStateGraphEnabled(c.graphMode);
        std::vector<std::string> candidates;
        for (const String& candidate : character->GetAnimationFileCandidates(GENERIC_CLIPS, "stand01"))
            candidates.emplace_back(candidate.GetCString());
        EXPECT_EQ(candidates, c.candidates) << c.id;
        EXPECT_EQ(character->FindAnimationFile(GENERIC_CLIPS, "stand01"), String(c.found)) << c.id;
    }
    const std::unique_ptr<Character> teacher = Make("SchoolTeacher");
    // Asking for the Test folder makes the second round visible: the last candidate lies in
    // Generic. A name that already ends in .gr2 does not get the ending twice.
    EXPECT_EQ(teacher->GetAnimationFileCandidates("[CHARP]/Animation/Tamo/Test/", "clipLong.gr2").back(),
              String("[CHARP]/Animation/Tamo/Generic/clipLong.gr2"));
    EXPECT_TRUE(teacher->FindAnimationFile(TEST_CLIPS, "missing").IsEmpty());
}

TEST_F(CharacterAnimationTest, RegistrationKeepsTheFirstNameAndSkipsMissingFiles)
{
    const std::unique_ptr<Character> guy = Make("StrongGuy");
    // The last argument sets looping: true gives a control with loop count 0, which repeats
    // without end, and false gives one with a count of 1.
    guy->LoadAnimations(GENERIC_CLIPS, "stand01", true);
    guy->LoadAnimations(TEST_CLIPS, "clipLong", false);
    ASSERT_EQ(guy->GetAnimationCount(), 2);
    CapturedLog log;
    guy->LoadAnimations(TEST_CLIPS, "missing", false);
    EXPECT_TRUE(log.Contains("no animation file for 'missing'"));
    EXPECT_FALSE(guy->IsAnimationRegistered("missing"));
    EXPECT_EQ(guy->GetAnimationCount(), 2);

    // The male variant was registered: it loops and plays.
    AnimationControl* stand = guy->PlayAnimation("stand01", false, false);
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(stand->GetLoopCount(), 0);
    EXPECT_EQ(guy->PlayAnimation("clipLong", true, false)->GetLoopCount(), 1);

    EXPECT_EQ(guy->PlayAnimation("missing", false, false), nullptr);
    EXPECT_TRUE(log.Contains("has no animation 'missing'"));
    EXPECT_FALSE(guy->QueueAnimation("missing", 0.0f));
    // Two seconds is the length of "clipLong", which was started before the failed calls and is
    // still current.
    EXPECT_EQ(guy->GetCurrentControl()->GetAnimation().GetDuration(), 2.0f) << "nothing changed";
}

// A registered clip holds no binding to the model: the play that starts it binds it, as the sampler does
// for any clip, and removing its control lets the binding go.
TEST_F(CharacterAnimationTest, ClipsAreBoundWhenTheyPlayNotWhenTheyLoad)
{
    // Walks the binding list shared by the whole process, so only differences from a count taken
    // earlier mean anything.
    const auto liveBindings = [] {
        std::int32_t count = 0;
        for (const anim::animation_binding* binding = anim::GetFirstBinding(); binding != nullptr;
             binding = anim::GetNextBinding(binding))
            ++count;
        return count;
    };
    const std::unique_ptr<Character> guy = Make("StrongGuy");
    // Taken after the character is made, so that bindings which exist by then do not count as the
    // clip's.
    const std::int32_t before = liveBindings();
    guy->LoadAnimations(TEST_CLIPS, "clipLong", false);
    EXPECT_EQ(liveBindings(), before) << "registering binds nothing";
    ASSERT_NE(guy->PlayAnimation("clipLong", false, false), nullptr);
    EXPECT_EQ(liveBindings(), before + 1);
    guy->UnloadAnimations();
    EXPECT_EQ(liveBindings(), before);
}

TEST_F(CharacterAnimationTest, CrossFadesAndQueuedClips)
{
    struct Case
    {
        const char* what;
        std::function<void(Character&)> run;
    };
    const std::vector<Case> cases = {
        {"a play without cross-fade shows the first pose in the same frame",
         [this](Character& c) {
             c.PlayAnimation("clipLong", false, false);
             const std::vector<Matrix4> first = WorldMatrices(c);
             // A second character that never played "clipLong" serves as the reference. Both
             // advance by 0.7 s before starting "clipOther", so equal matrices mean that nothing
             // of the earlier clip is left in the pose.
             const std::unique_ptr<Character> fresh = Make("SchoolTeacher");
             RegisterTestClips(*fresh);
             fresh->Update(0.7f);
             fresh->PlayAnimation("clipOther", false, false);
             c.Update(0.7f);
             c.PlayAnimation("clipOther", false, false);
             EXPECT_EQ(c.GetPreviousControl(), nullptr);
             EXPECT_EQ(WorldMatrices(c), WorldMatrices(*fresh));
             // Guards against a pose that never changes, which would satisfy the comparison above
             // as well.
             EXPECT_NE(WorldMatrices(c), first);
         }},
        {"two quick cross-fades remove the older fading clip at once",
         [](Character& c) {
             c.PlayAnimation("clipLong", false, false);
             AnimationControl* first = c.GetCurrentControl();
             c.PlayAnimation("clipOther", true, false);
             EXPECT_EQ(c.GetPreviousControl(), first);
             c.Update(kClipFrame);
             // A cross-fade takes 0.3 s, so one frame of 1/60 s moves about 0.056 of the weight
             // from the old clip to the new one; the two weights add up to 1.
             EXPECT_NEAR(c.GetPreviousControl()->GetWeight(), 1.0f - kClipFrame / 0.3f, 1e-5f);
             EXPECT_NEAR(c.GetCurrentControl()->GetWeight(), kClipFrame / 0.3f, 1e-5f);
             AnimationControl* second = c.GetCurrentControl();
             // The first fade is still under way. Its older clip is removed, and the one that was
             // fading in becomes the previous control.
             c.PlayAnimation("clipLong", true, false);
             EXPECT_EQ(c.GetPreviousControl(), second);
             std::int32_t controls = 0;
             for (AnimationControl* control = c.GetAnimator()->GetSampler().GetFirstControl(); control != nullptr;
                  control = control->GetNext())
                 ++controls;
             EXPECT_EQ(controls, 3) << "jaw, fading and current";
             // The last fade began one frame in and ends at about 0.317 s, so it is over by 0.4.
             RunUntil(c, 0.4f);
             EXPECT_EQ(c.GetPreviousControl(), nullptr);
             EXPECT_FLOAT_EQ(c.GetCurrentControl()->GetWeight(), 1.0f);
         }},
        {"a clip at offset -0.3 starts before the first ends and has faded in as it ends",
         [](Character& c) {
             c.PlayAnimationAtOffset("clipLong", 0.0f);
             // "clipLong" ends at 2.0, so the offset starts "clipOther" at 1.7; with its length of
             // 2 s the queue ends at 3.7. The overlap of 0.3 s equals the fade time, which is why
             // the fade is over when the first clip ends.
             c.PlayAnimationAtOffset("clipOther", -0.3f);
             EXPECT_FLOAT_EQ(c.GetAnimationQueueEnd(), 3.7f);
             RunUntil(c, 1.69f);
             EXPECT_EQ(c.GetCurrentControl()->GetAnimation().GetDuration(), 2.0f);
             EXPECT_EQ(c.GetPreviousControl(), nullptr);
             // One frame beyond 1.7 leaves room for the start to take effect in an update.
             RunUntil(c, 1.7f + kClipFrame);
             ASSERT_NE(c.GetPreviousControl(), nullptr) << "started at 1.7";
             RunUntil(c, 2.0f + 2.0f * kClipFrame);
             EXPECT_EQ(c.GetPreviousControl(), nullptr);
             EXPECT_FLOAT_EQ(c.GetCurrentControl()->GetWeight(), 1.0f);
         }},
        {"events are placed against the end of the queued clips",
         [](Character& c) {
             EventLog events(c);
             RunUntil(c, 1.0f);
             // Started at clock 1.0, the clip ends at 3.0, and the queued one follows from there.
             // The clip started directly is not a queue item, so the front item is "clipShort".
             c.PlayAnimation("clipLong", false, false);
             c.PlayAnimationAtOffset("clipShort", 0.0f);
             EXPECT_NEAR(c.GetAnimationQueue()->GetItems().front().start, 3.0f, 1e-4f);
             // The queued clips end at 3.2, so the events fall due at 3.2 and 2.7. They are set in
             // the reverse order to show that time decides which fires first.
             c.SetAnimationEvent("ended", 0.0f);
             c.SetAnimationEvent("early", -0.5f);
             RunUntil(c, 3.5f);
             ASSERT_EQ(events.fired.size(), 2u);
             EXPECT_EQ(events.fired[0].first, "early");
             EXPECT_NEAR(events.fired[0].second, 2.7f, kClipFrame);
             EXPECT_EQ(events.fired[1].first, "ended");
             EXPECT_NEAR(events.fired[1].second, 3.2f, kClipFrame);
         }},
        {"time in graph mode moves events earlier on the animation clock",
         [](Character& c) {
             EventLog events(c);
             c.LoadStateGraph(GRAPH, GRAPH_FOLDER, "");
             c.SetStateGraphEnabled(true);
             // This second counts on the event clock only; the animation clock stays at 0.
             c.Update(1.0f);
             EXPECT_EQ(c.PlayAnimation("clipLong", false, false), nullptr) << "nothing plays in graph mode";
             EXPECT_FLOAT_EQ(c.GetAnimationQueueEnd(), 0.0f);
             c.SetStateGraphEnabled(false);
             c.PlayAnimation("clipLong", false, false);
             // The event is placed at the clip's end, 2.0. The event clock already stands at 1.0
             // and gets there after one more second, when the animation clock reads 1.0.
             c.SetAnimationEvent("ended", 0.0f);
             RunUntil(c, 2.0f);
             ASSERT_EQ(events.fired.size(), 1u);
             EXPECT_NEAR(events.fired[0].second, 1.0f, kClipFrame) << "the event clock ran ahead by 1 s";
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new character for each case, because the expected times count from clocks at 0.
        const std::unique_ptr<Character> teacher = Make("SchoolTeacher");
        RegisterTestClips(*teacher);
        c.run(*teacher);
    }
}

TEST_F(CharacterAnimationTest, MoodVariantsFollowTheCharactersMood)
{
    struct Case
    {
        const char* clip;
        std::int32_t mood;
        const char* variant;
    };
    // Moods 1 to 3 give Relaxed, Normal and Stressed. The word goes at the end of the clip name,
    // but directly after "buzzer" in names with that beginning. A mood outside the range or a clip
    // without variants gives an empty name.
    for (const Case& c : {Case{"think", 2, "thinkNormal"}, Case{"buzzerHit", 3, "buzzerStressedHit"},
                          Case{"stand", 1, "standRelaxed"}, Case{"buzzerHitHold", 2, "buzzerNormalHitHold"},
                          Case{"think", 4, ""}, Case{"think", 0, ""}, Case{"wave", 2, ""}})
        EXPECT_EQ(Character::GetMoodAnimationName(c.clip, c.mood), String(c.variant)) << c.clip << " " << c.mood;

    const std::unique_ptr<Character> teacher = Make("SchoolTeacher");
    RegisterTestClips(*teacher);
    AnimationControl* think = teacher->PlayMoodAnimation("think", false, false);
    ASSERT_NE(think, nullptr);
    EXPECT_EQ(teacher->GetCurrentControl(), think);

    CapturedLog log;
    teacher->SetMood(3);
    // A clip shorter than the fade only causes a warning; it is still queued and the call
    // succeeds.
    EXPECT_TRUE(teacher->QueueMoodAnimation("buzzerHit", 0.0f));
    EXPECT_TRUE(log.Contains("The duration of the animation (buzzerStressedHit) is not as long as the animation fade "
                             "time. That's not so good!"));
    EXPECT_EQ(teacher->PlayMoodAnimation("think", false, false), nullptr) << "no stressed variant registered";
    EXPECT_EQ(teacher->PlayMoodAnimation("wave", false, false), nullptr);
    // In a mood that has variants, a clip name without one is logged; a mood outside the range,
    // tested below, fails without a message.
    EXPECT_TRUE(log.Contains("Character::PlayMoodAnimation: no variant of 'wave' for mood 3"));
    teacher->SetMood(5);
    log.Clear();
    EXPECT_FALSE(teacher->PlayMoodAnimationAtOffset("think", 0.0f));
    // No Update has run since "think" started, so the queued clip has not taken over, and the
    // failed calls changed nothing.
    EXPECT_EQ(teacher->GetCurrentControl(), think);
    EXPECT_FALSE(log.Contains("no variant")) << "a mood without variants does nothing quietly";
}

TEST_F(CharacterAnimationTest, UnloadingAnimationsResetsQueuesAndControlsAndKeepsTheJaw)
{
    const std::unique_ptr<Character> teacher = Make("SchoolTeacher");
    RegisterTestClips(*teacher);
    // Sets up one of each thing that unloading must deal with: a playing clip, a queued clip, a
    // waiting event, a moving jaw and clocks that have left 0.
    teacher->PlayAnimation("clipLong", false, false);
    teacher->PlayAnimationAtOffset("clipOther", 0.0f);
    teacher->QueueEvent("later", 5.0f);
    teacher->StartChinWag();
    teacher->Update(0.5f);

    teacher->UnloadAnimations();
    EXPECT_EQ(teacher->GetAnimationCount(), 0);
    EXPECT_EQ(teacher->GetCurrentControl(), nullptr);
    EXPECT_FLOAT_EQ(teacher->GetAnimationQueue()->GetClock(), 0.0f);
    EXPECT_FLOAT_EQ(teacher->GetEventQueue()->GetClock(), 0.0f);
    EXPECT_TRUE(teacher->GetEventQueue()->GetItems().empty());
    AnimationControl* jaw = teacher->GetJawControl();
    ASSERT_NE(jaw, nullptr);
    // The jaw is first in the sampler's list and has no successor, so every clip control is gone.
    // The jaw control itself stays, with its weight back at 0 although the chin wag was running.
    EXPECT_EQ(teacher->GetAnimator()->GetSampler().GetFirstControl(), jaw);
    EXPECT_EQ(jaw->GetNext(), nullptr);
    EXPECT_FLOAT_EQ(jaw->GetWeight(), 0.0f);
}
