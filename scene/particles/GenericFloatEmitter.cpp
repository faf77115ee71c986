#include "scene/particles/GenericFloatEmitter.h"

#include "data/serialization/HintPassing.h"
#include "data/serialization/Serializer.h"
#include "data/serialization/SerializerHintCombobox.h"
#include "scene/particles/FloatEmitter.h"
#include "scene/particles/FloatEmitterFactory.h"

namespace
{
constexpr std::uint8_t kGenericFloatEmitterHintIndex = 0;
}

GenericFloatEmitter::GenericFloatEmitter() : m_emitter(CreateConstantEmitter(0.0f)) {}

GenericFloatEmitter::~GenericFloatEmitter() = default;

GenericFloatEmitter& GenericFloatEmitter::operator=(const GenericFloatEmitter& other)
{
    // Assigned to itself, replacing the emitter would free the one it then copies from.
    if (this != &other)
    {
        m_emitter = CreateFloatEmitter(other.m_emitter->GetKind());
        m_emitter->CopyFrom(*other.m_emitter);
    }
    return *this;
}

void GenericFloatEmitter::Serialize(Serializer& serializer)
{
    SerializerHintCombobox kinds;
    kinds.AddEntry("Constant", FloatEmitter::KIND_CONSTANT);
    kinds.AddEntry("Linear", FloatEmitter::KIND_LINEAR);
    PassHint(serializer, kinds, kGenericFloatEmitterHintIndex);
    std::int32_t kind = m_emitter->GetKind();
    serializer.Serialize("Type", kind);
    if (kind != m_emitter->GetKind())
    {
        ChangeFloatEmitterKind(m_emitter, kind);
        serializer.SetRefresh(true);
    }
    serializer.BeginSection("emitter");
    m_emitter->Serialize(serializer);
    serializer.EndSection();
}

void GenericFloatEmitter::SetEmitter(std::unique_ptr<FloatEmitter> emitter)
{
    // The holder is never without an emitter: Sample, GetEmitter, Serialize and assignment all use it
    // unchecked, so holding a null one would crash the particle system at its next new particle. A null
    // emitter is refused and the old one kept.
    if (emitter != nullptr)
        m_emitter = std::move(emitter);
}

float GenericFloatEmitter::Sample() const { return m_emitter->Sample(); }
