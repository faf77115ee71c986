/*
 * Stores copies of the managed lights by kind and turns them back into live lights in a data set.
 * Save fills three vectors from the LightManager, Serialize carries those vectors to or from data,
 * and Load builds live lights out of them. Two editor buttons framing the lists call back into
 * Save and, by way of LightManager::ApplySetup, into Load.
 */
#include "scene/lights/LightingSetup.h"

#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/HintPassing.h"
#include "data/serialization/Serializer.h"
#include "data/serialization/SerializerHintCallback.h"
#include "data/serialization/SerializerHints.h"
#include "foundation/diagnostics/Log.h"
#include "scene/lights/LightManager.h"

namespace
{
constexpr const char* kButtonText = "Button is here -->";
// The flags hint that marks the indexed names of a setup's lights.
constexpr std::int32_t kIndexedNamesFlags = 4;
constexpr std::uint8_t kLightingSetupHintIndex = 0;
// Lights a setup loads belong to the data set they are added to.
constexpr std::int32_t kOwnedMember = 0;

// The list takes count entries; new ones are default lights that are neither published nor managed.
template <typename Light>
void Resize(std::vector<Light>& lights, std::uint32_t count, const char* section)
{
    // A count of 5000 is logged and becomes 1024; 1024 itself passes without a log line.
    if (count > LightingSetup::MAXIMUM_STORED_LIGHTS)
    {
        Log("LightingSetup: %s holds %u lights, only %u are read\n", section, count,
            LightingSetup::MAXIMUM_STORED_LIGHTS);
        count = LightingSetup::MAXIMUM_STORED_LIGHTS;
    }
    // Lights already in the list stay, a shorter count drops the tail, and new places are copies
    // of the light given here. Without that argument the vector would default-construct them,
    // which for PointLight means live lights.
    lights.resize(count, Light(false));
}

// Works in two passes: the count and all the names first, then one section per light. The names
// have to be in place before the second pass, because each section is opened under its light's
// name.
template <typename Light>
void SerializeLights(Serializer& serializer, const char* section, const char* nameFormat, std::vector<Light>& lights)
{
    serializer.BeginSection(section);
    std::uint32_t count = static_cast<std::uint32_t>(lights.size());
    if (serializer.Serialize("Count", count))
        Resize(lights, count, section);
    for (std::size_t i = 0; i < lights.size(); ++i)
    {
        String name = lights[i].GetName();
        SerializerHintFlags indexedName(kIndexedNamesFlags);
        PassHint(serializer, indexedName, kLightingSetupHintIndex);
        // The key comes from the index: the third point light has i = 2 and the key
        // "__PointLight_2".
        if (serializer.Serialize(String::Format(nameFormat, static_cast<int>(i)).GetCString(), name))
            lights[i].SetName(name);
    }
    for (Light& light : lights)
    {
        serializer.BeginSection(light.GetName().GetCString());
        light.Serialize(serializer);
        serializer.EndSection();
    }
    serializer.EndSection();
}

// The text only gives the button a value to show. It is a local, so anything read into it is
// dropped, and the effect comes from the callback.
void SerializeButton(Serializer& serializer, const char* name, const SerializerHintCallback::Callback& callback)
{
    SerializerHintCallback button(callback);
    PassHint(serializer, button, kLightingSetupHintIndex);
    String text(kButtonText);
    serializer.Serialize(name, text);
}

// A live copy of a stored light, published and managed, added to the data set, which owns it.
template <typename Light>
void AddLiveCopies(Cast& target, const std::vector<Light>& stored)
{
    for (const Light& light : stored)
    {
        auto* copy = new Light(light);
        // Published before it is managed, because entering the manager has the registry notify,
        // and materials can then find the light's constants. LightKind's destructor undoes the two
        // steps with the same care, unpublishing before it leaves the manager.
        copy->SetRegistered(true);
        copy->SetManaged(true);
        copy->StateHook(true);
        target.CreateMember(copy, kOwnedMember);
    }
}

// The data set one level above the one that holds the object; null when there is none.
Cast* ParentDataSet(const Object& object)
{
    // The result is null in three cases: there is no cast manager, no data set holds the object,
    // or its data set is at the top.
    const CastManager* casts = CastManager::GetInstance();
    const Cast* own = casts != nullptr ? casts->FindCastOfObject(&object) : nullptr;
    return own != nullptr ? own->GetParent() : nullptr;
}
} // namespace

LightingSetup::LightingSetup() : Object(DEFAULT_NAME)
{
    // Creates the manager if this is its first use; from here on the registered setup keeps it
    // from deleting itself, even with no lights left.
    LightManager::GetInstance()->RegisterSetup(this);
}

LightingSetup::~LightingSetup()
{
    // Uses FindInstance so that destroying a setup never creates a manager. Unregistering the last
    // setup deletes the manager if it holds no lights.
    if (LightManager* manager = LightManager::FindInstance())
        manager->UnregisterSetup(this);
}

void LightingSetup::Save()
{
    m_ambientLights.clear();
    m_pointLights.clear();
    m_directionalLights.clear();
    const LightManager* manager = LightManager::GetInstance();
    // The copies made below stay outside the manager, so the count and the index order do not
    // shift during the loop.
    for (std::int32_t i = 0; i < manager->GetLightCount(); ++i)
    {
        Object* light = manager->GetLight(i);
        // A light that is none of the three kinds matches no branch and is left out of the
        // snapshot.
        if (const auto* ambient = dynamic_cast<const AmbientLight*>(light))
            m_ambientLights.push_back(*ambient);
        else if (const auto* point = dynamic_cast<const PointLight*>(light))
            m_pointLights.push_back(*point);
        else if (const auto* directional = dynamic_cast<const DirectionalLight*>(light))
            m_directionalLights.push_back(*directional);
    }
}

void LightingSetup::Load()
{
    Cast* target = ParentDataSet(*this);
    if (target == nullptr)
    {
        Log("LightingSetup: '%s' is not in a data set with a parent, nothing loaded\n", GetName().GetCString());
        return;
    }
    // Must come before the copies are added, as it would remove them too. The stored lights are
    // unaffected by it, being held by value in the setup's own vectors.
    target->RemoveAllMembers();
    AddLiveCopies(*target, m_ambientLights);
    AddLiveCopies(*target, m_pointLights);
    AddLiveCopies(*target, m_directionalLights);
}

void LightingSetup::Serialize(Serializer& serializer)
{
    SerializeButton(serializer, "SAVE current lights", SerializerHintCallback::Callback(this, &LightingSetup::OnSaveButton));
    SerializeLights(serializer, "Ambient Lights", "__AmbientLight_%d", m_ambientLights);
    SerializeLights(serializer, "Point Lights", "__PointLight_%d", m_pointLights);
    SerializeLights(serializer, "Directional Lights", "__DirectionalLight_%d", m_directionalLights);
    SerializeButton(serializer, "LOAD this setup", SerializerHintCallback::Callback(this, &LightingSetup::OnLoadButton));
}

void LightingSetup::OnSaveButton(const String&)
{
    Save();
}

void LightingSetup::OnLoadButton(const String&)
{
    // Goes through the manager so that this setup also becomes the active one. ApplySetup does not
    // check whether it is active already, so pressing the button again restores the stored lights.
    LightManager::GetInstance()->ApplySetup(this);
}
