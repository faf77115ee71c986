// The stage in the editor: which stage, which side set, which sky dome.
#include "world/stage/Stage.h"

#include "data/files/FileDevice.h"
#include "data/files/FileUtil.h"
#include "data/serialization/HintPassing.h"
#include "data/serialization/Serializer.h"
#include "data/serialization/SerializerHintCombobox.h"
#include "foundation/text/PathUtil.h"
#include "render/shaders/ShaderMaterialBindingRegistry.h"
#include "scene/queue/RenderQueue.h"

#include <strings.h>

namespace
{
constexpr std::uint8_t kStageHintIndex = 0;
constexpr const char* kNoExtraModels = "- No extra models -";
constexpr const char* kNotStored = "-";
constexpr const char* kStageChoices[][2] = {
    {"MainStage", "Main Stage"}, {"Outdoor", "Outdoor"}, {"ShootingRange", "Shooting Range"}, {"DrivingRange", "Driving Range"}};
} // namespace

// Editing any of the three fields ends in at most one reload, made after all of them have been
// serialized, so LoadContent sees the final names.
void Stage::Serialize(Serializer& serializer)
{
    SerializerHintCombobox stages;
    for (const auto& choice : kStageChoices)
        stages.AddEntry(choice[0], choice[1]);
    PassHint(serializer, stages, kStageHintIndex);
    bool reload = false;
    const bool stageChanged = serializer.Serialize("Stage", m_stageName);
    if (stageChanged)
    {
        serializer.SetRefresh(true);
        // The side set is chosen from the models in the stage's own folder, so the old choice is
        // dropped with the old stage; the sky dome name stays.
        m_additionalModel = String();
        // The folder and base path follow the new name: the reload below and the model list read them,
        // and would otherwise load the previous stage again under the new name.
        m_folder = String(ENVIRONMENT_BASE) + "/" + m_stageName;
        // Choosing "Outdoor" gives the folder "[ENV_BASE]/Outdoor" and the base path
        // "[ENV_BASE]/Outdoor/Outdoor".
        m_basePath = m_folder + "/" + m_stageName;
        reload = true;
    }
    // Has to follow the folder update, since it lists the models in m_folder, and precede the
    // "Additional Model" field that its choices are for.
    SerializeAdditionalModelChoice(serializer);
    if (stageChanged)
    {
        // Both fields are still serialized, but into a throwaway string, so values belonging to
        // the previous stage cannot overwrite the members.
        String placeholder(kNotStored);
        serializer.Serialize("Additional Model", placeholder);
        placeholder = kNotStored;
        serializer.Serialize("Skydome Model", placeholder);
    }
    else
    {
        // The |= does not short-circuit, so the sky dome field is serialized even when the side
        // set has already changed.
        reload |= serializer.Serialize("Additional Model", m_additionalModel);
        reload |= serializer.Serialize("Skydome Model", m_skyDomeModel);
    }
    if (reload)
        ReloadAfterEdit();
}

void Stage::SerializeAdditionalModelChoice(Serializer& serializer)
{
    std::vector<String> files;
    FileUtil::FindFiles(files, m_folder, "*.gr2", false, FindKind::Files, true);
    SerializerHintCombobox models;
    if (files.size() <= 1)
    {
        models.AddEntry(String(), kNoExtraModels);
    }
    else
    {
        for (const String& file : files)
        {
            const String name = PathUtil::RemoveExtension(PathUtil::GetFileName(file));
            // The stage's own model is no side set; ignoring case, "mainstage.gr2" is left out for
            // "MainStage" too.
            if (strcasecmp(name.GetCString(), m_stageName.GetCString()) != 0)
                models.AddEntry(name, name);
        }
    }
    PassHint(serializer, models, kStageHintIndex);
}

void Stage::ReloadAfterEdit()
{
    // While the state is not READY, Render queues nothing and IsLoaded answers false.
    m_loadState = RELOADING;
    RenderQueue::ResetAll();
    // Only the unreferenced bindings (why, see PurgeUnusedShaderMaterialBindings).
    PurgeUnusedShaderMaterialBindings();
    Unload();
    LoadContent();
    m_loadState = READY;
}
