// The chain's settings as the "Rendering" data set and the editor read and write them.
#include "scene/postprocessing/PostProcessor.h"

#include "data/serialization/HintPassing.h"
#include "data/serialization/Serializer.h"
#include "data/serialization/SerializerHintCallback.h"
#include "data/serialization/SerializerHints.h"
#include "render/shaders/ShaderMaterial.h"

namespace
{
constexpr std::uint8_t kPostProcessorSerializeHintIndex = 0;
constexpr const char* kPostProcessorSerializeButtonText = "Button is here -->";

void HintContentFile(Serializer& serializer)
{
    SerializerHintFilename file = ContentFileHint(String());
    PassHint(serializer, file, kPostProcessorSerializeHintIndex);
}

// The button is carried by the callback hint, passed just before the value it belongs to. The text
// is a local copy of a constant, so whatever the serializer writes into it is dropped.
void SerializePostProcessorButton(Serializer& serializer, const char* name, const SerializerHintCallback::Callback& callback)
{
    SerializerHintCallback button(callback);
    PassHint(serializer, button, kPostProcessorSerializeHintIndex);
    String text(kPostProcessorSerializeButtonText);
    serializer.Serialize(name, text);
}
} // namespace

// Serialize's answers are gathered into three flags, so that targets, postmix and textures are
// each rebuilt at most once, after all values are in, however many settings changed.
void PostProcessor::Serialize(Serializer& serializer)
{
    bool targetsChanged = serializer.Serialize("Blur Target Width", m_sizes.z);
    // The |= operator evaluates its right side even when the flag is already set, so no setting is
    // skipped.
    targetsChanged |= serializer.Serialize("Blur Target Height", m_sizes.w);
    if (serializer.Serialize("Bias", m_bias))
        m_materials[PASS_PREMIX]->SetFloat("bias", m_bias);
    if (serializer.Serialize("Base Amount", m_baseAmount))
        m_materials[PASS_POSTMIX]->SetFloat("baseAmount", m_baseAmount);
    if (serializer.Serialize("Blur Amount", m_blurAmount))
        m_materials[PASS_POSTMIX]->SetFloat("blurAmount", m_blurAmount);
    bool postmixChanged = serializer.Serialize("Enable DOF", m_dofEnabled);
    targetsChanged |= serializer.Serialize("DOF downsampling factor", m_dofFactor);
    postmixChanged |= serializer.Serialize("Enable FXAA", m_fxaaEnabled);
    serializer.Serialize("FFWD Scale X", m_ffwdParams1.x);
    serializer.Serialize("FFWD Scale Y", m_ffwdParams1.y);
    serializer.Serialize("FFWD Speed X", m_ffwdParams1.z);
    serializer.Serialize("FFWD Speed Y", m_ffwdParams1.w);
    serializer.Serialize("FFWD Distortion", m_ffwdParams2.x);
    serializer.Serialize("FFWD Overall Strength", m_ffwdParams2.y);
    // Both vectors are set on every call, as the answers for their components are not kept. The
    // next UpdateFastForward overwrites ffwdParams2 with the frame's strength and offsets.
    m_materials[PASS_POSTMIX]->SetVector4("ffwdParams1", m_ffwdParams1);
    m_materials[PASS_POSTMIX]->SetVector4("ffwdParams2", m_ffwdParams2);

    // One callback serves both buttons, and either of them reloads through
    // ReloadFastForwardTextures, just as a changed path does.
    const SerializerHintCallback::Callback reload(this, &PostProcessor::OnReloadButton);
    HintContentFile(serializer);
    bool pathChanged = serializer.Serialize("FFWD Texture Path", m_stripesPath);
    SerializePostProcessorButton(serializer, "Reload Texture", reload);
    // The hint is passed again because the button's own hint went to the same index in between.
    HintContentFile(serializer);
    pathChanged |= serializer.Serialize("FFWD Distortion Path", m_distortionPath);
    SerializePostProcessorButton(serializer, "Reload Distortion", reload);

    if (pathChanged)
        ReloadFastForwardTextures();
    if (targetsChanged)
        RecreateTargets();
    if (postmixChanged)
        RebuildPostmix();
}

void PostProcessor::OnReloadButton(const String& /*parameter*/)
{
    ReloadFastForwardTextures();
}
