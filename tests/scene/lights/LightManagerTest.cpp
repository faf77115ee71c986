/*
 * Checks the life of the light manager and what it does for its lights and lighting setups. It
 * comes into being with the first light or on request, keeps lights in key order, tells the
 * material registry when one enters or leaves, and is deleted with its cast once neither lights
 * nor setups remain. The tests also cover copies that were never managed, a cast removed early,
 * and switching setups by name. Each has to end without a manager, because the fixture's
 * destructor checks for one.
 */
#include "data/serialization/Cast.h"
#include "scene/lights/LightingSetup.h"
#include "scene/lights/PointLight.h"
#include "tests/scene/lights/LightFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using LightManagerTest = LightFixture;
} // namespace

TEST_F(LightManagerTest, LightsAreKeptUpdatedAndCollectedInKeyOrder)
{
    // Declared before the lights, which hold a reference to it, and so destroyed after them.
    std::vector<const RecordingLight*> calls;
    std::vector<std::unique_ptr<RecordingLight>> lights;
    for (int i = 0; i < 3; ++i)
        lights.push_back(std::make_unique<RecordingLight>(calls));
    LightManager& manager = *LightManager::GetInstance();
    ASSERT_EQ(manager.GetLightCount(), 3);
    // The index just past the end and a negative one both answer null.
    EXPECT_EQ(manager.GetLight(3), nullptr);
    EXPECT_EQ(manager.GetLight(-1), nullptr);

    std::vector<const RecordingLight*> keyOrder;
    // The lights are cast down with dynamic_cast because LightBase is a virtual base, from which
    // static_cast can't go down.
    for (std::int32_t i = 0; i < manager.GetLightCount(); ++i)
        keyOrder.push_back(dynamic_cast<const RecordingLight*>(manager.GetLight(i)));
    // The key is the address of the LightBase part, so the order need not be that of creation.
    // Comparing the addresses of the whole objects would test something else.
    for (std::size_t i = 1; i < keyOrder.size(); ++i)
        EXPECT_LT(static_cast<const LightBase*>(keyOrder[i - 1]), static_cast<const LightBase*>(keyOrder[i]));

    // RecordingLight's Update returns false, yet all three are called: a false from one light
    // doesn't end the pass.
    manager.Update(0.016f);
    EXPECT_EQ(calls, keyOrder);
    calls.clear();
    manager.CollectLights();
    EXPECT_EQ(calls, keyOrder);
}

TEST_F(LightManagerTest, LightsEnteringOrLeavingNotifyTheRegistryOnlyWhileAsked)
{
    NotificationCounter notifications;
    // Stays alive while the ten others come and go; otherwise the manager would be deleted with
    // the last of them, and the flag set on it lost.
    auto first = std::make_unique<PointLight>();
    EXPECT_EQ(notifications.count, 1);
    LightManager::GetInstance()->SetNotifyOnChange(false);

    std::vector<std::unique_ptr<PointLight>> lights;
    for (int i = 0; i < 10; ++i)
        lights.push_back(std::make_unique<PointLight>());
    lights.clear();
    // Ten arrivals and ten departures would have added 20.
    EXPECT_EQ(notifications.count, 1);
    EXPECT_EQ(ManagedLights(), 1);

    LightManager::GetInstance()->SetNotifyOnChange(true);
    first.reset();
    EXPECT_EQ(notifications.count, 2);
}

TEST_F(LightManagerTest, TheLastLightAndSetupGoingDeleteTheManagerAndItsDataSet)
{
    auto light = std::make_unique<PointLight>();
    auto setup = std::make_unique<LightingSetup>();
    LightManager* manager = LightManager::FindInstance();
    ASSERT_NE(manager, nullptr);
    Cast* cast = m_casts.FindCast(LightManager::CAST_NAME);
    ASSERT_NE(cast, nullptr);
    EXPECT_EQ(cast->GetMemberCount(), 1);
    EXPECT_EQ(cast->GetMember(0)->GetObject(), manager);
    EXPECT_EQ(cast->GetMemberType(), String("none"));

    // The setup alone keeps the manager, and ReleaseInstance has no effect while it is there.
    light.reset();
    EXPECT_EQ(LightManager::FindInstance(), manager);
    LightManager::ReleaseInstance();
    EXPECT_EQ(LightManager::FindInstance(), manager);
    setup.reset();
    EXPECT_EQ(LightManager::FindInstance(), nullptr);
    EXPECT_EQ(m_casts.FindCast(LightManager::CAST_NAME), nullptr);

    // Asking for the instance makes a new, empty manager with a new cast. Nothing will leave it to
    // trigger its end, so ReleaseInstance has to delete it.
    LightManager* fresh = LightManager::GetInstance();
    EXPECT_EQ(fresh->GetLightCount(), 0);
    EXPECT_EQ(fresh->GetSetupCount(), 0);
    EXPECT_EQ(fresh->GetName(), String("Light Manager"));
    cast = m_casts.FindCast(LightManager::CAST_NAME);
    ASSERT_NE(cast, nullptr);
    EXPECT_EQ(cast->GetMemberCount(), 1);
    LightManager::ReleaseInstance();
    EXPECT_EQ(LightManager::FindInstance(), nullptr);
}

// A stored copy is outside the manager, yet it dies as every light does: the registry is told, and an
// empty manager goes.
TEST_F(LightManagerTest, AStoredCopyDyingLeavesTheManagerAsEveryLightDoes)
{
    NotificationCounter notifications;
    auto live = std::make_unique<PointLight>();
    ASSERT_EQ(notifications.count, 1);
    {
        // The copy enters neither manager nor registry, so making it notifies nobody; its
        // destruction brings the count from 1 to 2.
        const PointLight stored(*live);
    }
    EXPECT_EQ(notifications.count, 2);
    EXPECT_EQ(ManagedLights(), 1);

    live.reset();
    // Makes an empty manager with no light in it, which the stored light's end then deletes.
    LightManager::GetInstance();
    {
        const PointLight stored(false);
    }
    EXPECT_EQ(LightManager::FindInstance(), nullptr);

    // With no manager alive, leaving still goes through one: it is made, tells the registry and goes.
    const int before = notifications.count;
    {
        const PointLight stored(false);
    }
    EXPECT_EQ(notifications.count, before + 1);
    EXPECT_EQ(LightManager::FindInstance(), nullptr);
    EXPECT_EQ(m_casts.FindCast(LightManager::CAST_NAME), nullptr);
}

// A manager that outlives the cast tree leaves the deleted data sets alone.
TEST_F(LightManagerTest, AManagerOutlivingItsDataSetEndsQuietly)
{
    auto light = std::make_unique<PointLight>();
    // Deletes the cast under the living manager, which then answers null for it instead of a stale
    // pointer.
    m_casts.RemoveCast(String(LightManager::CAST_NAME));
    EXPECT_EQ(LightManager::FindInstance()->GetCast(), nullptr);
    light.reset();
    EXPECT_EQ(LightManager::FindInstance(), nullptr);
}

TEST_F(LightManagerTest, SetActiveSetupLoadsASetupOnlyWhenItIsNotTheActiveOne)
{
    Cast* stage = m_casts.GetOrCreateCast("Stage", 0);
    Cast* setups = m_casts.GetOrCreateCast("Stage/Setups", 0);
    // The cast takes ownership of the setup through CreateMember; removing the member or the cast
    // deletes it.
    auto* day = new LightingSetup();
    day->SetName("Day");
    setups->CreateMember(day, 0);
    {
        // The light lives just long enough to be saved, so the stage is empty until the setup is
        // loaded.
        PointLight sun;
        day->Save();
    }
    LightManager& manager = *LightManager::GetInstance();

    // An unknown name loads nothing and leaves no setup active.
    manager.SetActiveSetup("Night");
    EXPECT_EQ(stage->GetMemberCount(), 0);
    EXPECT_EQ(manager.GetActiveSetup(), nullptr);

    manager.SetActiveSetup("Day");
    ASSERT_EQ(stage->GetMemberCount(), 1);
    EXPECT_EQ(manager.GetActiveSetup(), day);
    // A second setup, saved from what the first loaded, takes the name later.
    auto* again = new LightingSetup();
    again->SetName("Later");
    setups->CreateMember(again, 0);
    // Saved while the loaded light still has its own name, "Point Light", which tells the two
    // states apart further down.
    again->Save();

    // The new name marks the live light. Loading again would replace it, so finding "Edited"
    // afterwards proves that the second call did nothing.
    stage->GetMember(0)->GetObject()->SetName("Edited");
    manager.SetActiveSetup("Day");
    ASSERT_EQ(stage->GetMemberCount(), 1);
    EXPECT_EQ(stage->GetMember(0)->GetObject()->GetName(), String("Edited"));

    // Once the active setup is gone, the name loads again.
    setups->RemoveMember(day);
    EXPECT_EQ(manager.GetActiveSetup(), nullptr);
    again->SetName("Day");
    manager.SetActiveSetup("Day");
    EXPECT_EQ(manager.GetActiveSetup(), again);
    // Still one member: loading replaces the light from before instead of adding to it.
    ASSERT_EQ(stage->GetMemberCount(), 1);
    EXPECT_EQ(stage->GetMember(0)->GetObject()->GetName(), String("Point Light"));

    // Deletes the loaded light and the remaining setup now, since the cast manager itself outlives
    // the fixture's check for a leftover light manager.
    m_casts.RemoveCast(stage);
}
