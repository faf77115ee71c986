/*
 * Exercises the registry in which shader materials are found by name and whose listeners are told
 * to look names up again. The tests publish materials with Register and query them with Find;
 * SubMaterialLink serves as the listener, its Relink running inside NotifyAll and turning the
 * lookup result into a link on an owner material. The registry holds plain pointers without a
 * count, so a test unregisters a material before giving up its own reference.
 */
#include "render/shaders/ShaderMaterial.h"
#include "scene/materials/MaterialRegistry.h"
#include "tests/render/device/DeviceFixture.h"
#include "tests/scene/materials/SubMaterialLink.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
// Materials on an open device (linking takes its lock); every test leaves the registry as it found it.
class MaterialRegistryTest : public DeviceFixture
{
protected:
    MaterialRegistryTest() { Open(); }

    MaterialRegistry& Registry() { return *MaterialRegistry::GetInstance(); }
};
} // namespace

TEST_F(MaterialRegistryTest, RegisteringAndUnregisteringAreIdempotent)
{
    ShaderMaterial* light = new ShaderMaterial("keyLight");
    Registry().Register(light);
    Registry().Register(light);
    EXPECT_EQ(Registry().Find("keyLight"), light);
    Registry().Unregister(light);
    EXPECT_EQ(Registry().Find("keyLight"), nullptr) << "registered twice, held once";
    Registry().Unregister(light);
    Registry().Register(nullptr);
    EXPECT_EQ(Registry().Find("keyLight"), nullptr);
    EXPECT_EQ(light->GetReferenceCount(), 1) << "the registry holds no count";
    light->Release();
}

TEST_F(MaterialRegistryTest, FindMatchesTheCurrentNameExactlyAndTheFirstRegistered)
{
    ShaderMaterial* first = new ShaderMaterial("stateCamera");
    ShaderMaterial* second = new ShaderMaterial("stateCamera");
    // Registered in the reverse of the creation order, so the expected result can come from
    // registration order alone.
    Registry().Register(second);
    Registry().Register(first);
    EXPECT_EQ(Registry().Find("stateCamera"), second) << "the one registered first";
    EXPECT_EQ(Registry().Find("StateCamera"), nullptr) << "letter case counts";

    // Find compares with the name a material has at the time of the call; once this one is
    // renamed, the lookup falls through to the next entry that still has the old name.
    second->SetName("oldCamera");
    EXPECT_EQ(Registry().Find("stateCamera"), first);
    EXPECT_EQ(Registry().Find("oldCamera"), second) << "found under its new name without registering again";

    Registry().Unregister(first);
    Registry().Unregister(second);
    second->Release();
    first->Release();
}

TEST_F(MaterialRegistryTest, ListenersAreKeptOnceAndRemovedByAnEqualDelegate)
{
    ShaderMaterial* owner = new ShaderMaterial("floor");
    {
        SubMaterialLink link(*owner, "keyLight");
        // The link's constructor has already added an equal delegate, so this is the duplicate; a
        // second copy would make relinks 2 after one notification.
        Registry().AddListener(link.Listener());
        Registry().NotifyAll();
        EXPECT_EQ(link.relinks, 1);

        SubMaterialLink other(*owner, "fillLight");
        Registry().RemoveListener(other.Listener());
        Registry().NotifyAll();
        EXPECT_EQ(link.relinks, 2);
        EXPECT_EQ(other.relinks, 0) << "a fresh delegate of the same object and method removed it";
    }
    // Both links are destroyed by now and their destructors have removed them; a delegate left
    // behind would call into a dead object here.
    Registry().NotifyAll();
    owner->Release();
}

TEST_F(MaterialRegistryTest, ANotificationRelinksToANewPublicationOfTheSameName)
{
    ShaderMaterial* floor = new ShaderMaterial("floor");
    ShaderMaterial* oldLight = new ShaderMaterial("keyLight");
    oldLight->SetFloat("keyLightColor", 1.0f);
    Registry().Register(oldLight);
    SubMaterialLink link(*floor, "keyLight");
    Registry().NotifyAll();
    float colour = 0.0f;
    EXPECT_TRUE(floor->GetFloat("keyLightColor", colour));
    EXPECT_EQ(colour, 1.0f);

    // Unregistering leaves floor linked to the old light; the swap happens in the next NotifyAll,
    // where Relink unlinks first and then finds the new light.
    Registry().Unregister(oldLight);
    ShaderMaterial* newLight = new ShaderMaterial("keyLight");
    newLight->SetFloat("keyLightColor", 0.5f);
    Registry().Register(newLight);
    Registry().NotifyAll();
    EXPECT_TRUE(floor->GetFloat("keyLightColor", colour));
    EXPECT_EQ(colour, 0.5f);
    EXPECT_EQ(oldLight->GetReferenceCount(), 1) << "the old light is unlinked";

    Registry().Unregister(newLight);
    Registry().NotifyAll();
    EXPECT_FALSE(floor->GetFloat("keyLightColor", colour)) << "nothing published: no link";
    oldLight->Release();
    newLight->Release();
    // link is destroyed after this release, which works because its destructor removes the
    // listener without touching the owner.
    floor->Release();
}

// Run under ThreadSanitizer: publications come and go on one thread while another notifies, and the
// listener looks the name up and links from inside the notification.
TEST_F(MaterialRegistryTest, RegistrationAndNotificationFromTwoThreads)
{
    constexpr int kRounds = 200;
    ShaderMaterial* floor = new ShaderMaterial("floor");
    std::vector<ShaderMaterial*> lights;
    for (int n = 0; n < 4; ++n)
        lights.push_back(new ShaderMaterial("keyLight"));
    {
        SubMaterialLink link(*floor, "keyLight");
        std::thread publisher([&lights] {
            for (int round = 0; round < kRounds; ++round)
            {
                // The four lights take turns, round 5 using light 1, and live until after the
                // join, so a pointer that Find returned stays valid even when the light is
                // unregistered right afterwards.
                ShaderMaterial* light = lights[static_cast<std::size_t>(round) % lights.size()];
                MaterialRegistry::GetInstance()->Register(light);
                MaterialRegistry::GetInstance()->Unregister(light);
            }
        });
        for (int round = 0; round < kRounds; ++round)
            Registry().NotifyAll();
        publisher.join();
        // After the join nothing is published, so this pass drops a link the racing rounds may
        // have left, and it is the one added to kRounds below.
        Registry().NotifyAll();
        EXPECT_EQ(link.relinks, kRounds + 1);
        float unused = 0.0f;
        EXPECT_FALSE(floor->GetFloat("anything", unused));
    }
    floor->Clear();
    for (ShaderMaterial* light : lights)
    {
        EXPECT_EQ(light->GetReferenceCount(), 1);
        light->Release();
    }
    floor->Release();
}
