/*
 * Keeps a list of emitters that yield vectors for new particles: entry 0 is the base, whose kind
 * is a setting, and the entries after it are clones of it or emitters handed in, found again by
 * key. Sampling picks an entry at random and asks its emitter, while Update ages the entries and
 * expires or erases them. Entry 0 is used unchecked, so the list must hold a base before anything
 * else is called; lookups and removals by key start at 1 to spare it.
 */
#include "scene/particles/GenericVectorEmitter.h"

#include "data/serialization/HintPassing.h"
#include "data/serialization/Serializer.h"
#include "data/serialization/SerializerHintCombobox.h"
#include "foundation/core/RandomGenerator.h"
#include "scene/particles/VectorEmitter.h"
#include "scene/particles/VectorEmitterFactory.h"

namespace
{
constexpr std::uint8_t kGenericVectorEmitterHintIndex = 0;
}

GenericVectorEmitter::GenericVectorEmitter(std::unique_ptr<VectorEmitter> base) { ResetBase(std::move(base)); }

GenericVectorEmitter::~GenericVectorEmitter() = default;

void GenericVectorEmitter::Serialize(Serializer& serializer)
{
    SerializerHintCombobox kinds;
    kinds.AddEntry("Point", VECTOR_EMITTER_POINT);
    kinds.AddEntry("Box", VECTOR_EMITTER_BOX);
    kinds.AddEntry("Sphere", VECTOR_EMITTER_SPHERE);
    kinds.AddEntry("Circle", VECTOR_EMITTER_CIRCLE);
    PassHint(serializer, kinds, kGenericVectorEmitterHintIndex);
    const std::int32_t baseKind = GetVectorEmitterKind(m_entries[0].emitter.get());
    std::int32_t kind = baseKind;
    serializer.Serialize("Type", kind);
    if (kind > VECTOR_EMITTER_POINT && kind != baseKind)
    {
        // The new emitters keep their entries' keys: the rebuild below clones every extra entry under its
        // key, and a new emitter's key 0 would leave each copy unknown to FindEmitterByKey and
        // RemoveEntryByKey, so its owner could no longer find or remove it.
        for (Entry& entry : m_entries)
        {
            const std::int32_t key = entry.emitter->GetKey();
            ChangeVectorEmitterKind(entry.emitter, kind);
            entry.emitter->SetKey(key);
        }
        serializer.SetRefresh(true);
    }
    // Comes after the kind switch, so that the section is read into an emitter of the class just
    // chosen.
    serializer.BeginSection("emitter");
    m_entries[0].emitter->Serialize(serializer);
    serializer.EndSection();
    if (!serializer.IsReading())
        return;
    // Each extra entry becomes a copy of the base as just read, with age 0 and its flag on. Its
    // key is fetched before the assignment frees the old emitter.
    for (std::size_t i = 1; i < m_entries.size(); ++i)
        m_entries[i] = Entry{CloneBase(m_entries[i].emitter->GetKey()), 0.0f, true};
}

// The emitter must not be null. All extra entries go too, so pointers obtained from
// FindEmitterByKey end here.
void GenericVectorEmitter::ResetBase(std::unique_ptr<VectorEmitter> emitter)
{
    m_entries.clear();
    m_entries.push_back(Entry{std::move(emitter), 0.0f, true});
}

// Tells whether an entry is still active. A lifetime of 0 means no limit: nothing ages, and an
// unexpired base is enough for true. With keep, extra entries that run out stay in the list,
// marked as expired.
bool GenericVectorEmitter::Update(float dt, float lifetime, bool keep)
{
    if (lifetime == 0.0f && !IsBaseExpired())
    {
        m_entries[0].age = 0.0f;
        return true;
    }
    bool active = false;
    // Runs from the back, so erasing an entry shifts only those already visited.
    for (std::size_t i = m_entries.size(); i-- > 0;)
    {
        Entry& entry = m_entries[i];
        if (entry.age < 0.0f || !entry.emitter->IsActive())
            continue;
        if (lifetime == 0.0f)
            return true;
        entry.age += dt;
        // With a lifetime of 2 and a dt of 0.5, an age of 1.4 becomes 1.9 and the entry goes on;
        // 1.6 becomes 2.1 and it ends. The base is only marked, since index 0 must stay occupied.
        if (entry.age < lifetime)
            active = true;
        else if (i == 0 || keep)
            entry.age = EXPIRED;
        else
            m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return active;
}

// A lone base is returned even when it is expired or to be skipped, so a caller still gets an
// entry to sample. Flags and the ages of extra entries play no part.
std::int32_t GenericVectorEmitter::PickEntry(bool skipBase) const
{
    const std::int32_t count = GetEntryCount();
    if (count == 1)
        return 0;
    if (IsBaseExpired() || skipBase)
        return count == 2 ? 1 : g_randomGenerator->GetInt(1, count);
    return g_randomGenerator->GetIndex(count);
}

// Gives -1 when no entry qualifies, which SampleEntry would use unchecked as an index. With flags
// on, off, on and the base skipped, the list holds just 2, and 2 is returned.
std::int32_t GenericVectorEmitter::PickFlaggedEntry(bool skipBase) const
{
    std::vector<std::int32_t> flagged;
    const std::int32_t first = IsBaseExpired() || skipBase ? 1 : 0;
    for (std::int32_t i = first; i < GetEntryCount(); ++i)
    {
        if (m_entries[i].flag)
            flagged.push_back(i);
    }
    if (flagged.empty())
        return -1;
    return flagged[g_randomGenerator->GetIndex(static_cast<std::int32_t>(flagged.size()))];
}

Vector3 GenericVectorEmitter::SampleEntry(std::int32_t index) const { return m_entries[index].emitter->Sample(); }

Vector3 GenericVectorEmitter::SampleRandom() const { return SampleEntry(PickEntry(false)); }

// A snapshot: later changes to the base do not reach the clone until Serialize reads again and
// rebuilds it.
std::unique_ptr<VectorEmitter> GenericVectorEmitter::CloneBase(std::int32_t key) const
{
    std::unique_ptr<VectorEmitter> clone = CopyEmitter(*m_entries[0].emitter);
    clone->SetKey(key);
    return clone;
}

void GenericVectorEmitter::AddClone(std::int32_t key) { AddEmitter(CloneBase(key)); }

void GenericVectorEmitter::AddEmitter(std::unique_ptr<VectorEmitter> emitter)
{
    m_entries.push_back(Entry{std::move(emitter), 0.0f, true});
}

void GenericVectorEmitter::AddBoxEmitter(const Vector3& position, const Vector3& size, std::int32_t key)
{
    std::unique_ptr<VectorEmitter> box = CreateBoxEmitter(position, size);
    box->SetKey(key);
    AddEmitter(std::move(box));
}

// Matches by address and frees the emitter, so the caller's pointer is dead afterwards. The base
// is never matched.
void GenericVectorEmitter::RemoveEntry(const VectorEmitter* emitter)
{
    for (std::size_t i = 1; i < m_entries.size(); ++i)
    {
        if (m_entries[i].emitter.get() == emitter)
        {
            m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void GenericVectorEmitter::RemoveEntryByKey(std::int32_t key)
{
    const std::int32_t index = FindEntryIndexByKey(key);
    if (index > 0)
        m_entries.erase(m_entries.begin() + index);
}

// 0 stands for not found, which is unambiguous because the base at 0 is not searched. Among
// duplicate keys the first entry wins.
std::int32_t GenericVectorEmitter::FindEntryIndexByKey(std::int32_t key) const
{
    for (std::int32_t i = 1; i < GetEntryCount(); ++i)
    {
        if (m_entries[i].emitter->GetKey() == key)
            return i;
    }
    return 0;
}

VectorEmitter* GenericVectorEmitter::FindEmitterByKey(std::int32_t key) const
{
    const std::int32_t index = FindEntryIndexByKey(key);
    return index > 0 ? m_entries[index].emitter.get() : nullptr;
}

// Reaches every extra entry with the key, whereas RemoveEntryByKey takes out only the first.
void GenericVectorEmitter::SetEntryFlagByKey(std::int32_t key, bool flag)
{
    for (std::size_t i = 1; i < m_entries.size(); ++i)
    {
        if (m_entries[i].emitter->GetKey() == key)
            m_entries[i].flag = flag;
    }
}

// Flags are left out, unlike in Assign: an entry already present keeps its own.
void GenericVectorEmitter::CopyEntries(const GenericVectorEmitter& other)
{
    m_entries.resize(other.m_entries.size());
    for (std::size_t i = 0; i < m_entries.size(); ++i)
    {
        m_entries[i].age = other.m_entries[i].age;
        m_entries[i].emitter = CopyEmitter(*other.m_entries[i].emitter);
    }
}

void GenericVectorEmitter::Assign(const GenericVectorEmitter& other)
{
    // Assigned to itself, clearing would free the very entries it then copies from.
    if (this == &other)
        return;
    m_entries.clear();
    for (const Entry& entry : other.m_entries)
        m_entries.push_back(Entry{CopyEmitter(*entry.emitter), entry.age, entry.flag});
}

// The copy is created with the source's kind first, so that CopyFrom works between emitters of the
// same kind.
std::unique_ptr<VectorEmitter> GenericVectorEmitter::CopyEmitter(const VectorEmitter& emitter)
{
    std::unique_ptr<VectorEmitter> copy = CreateVectorEmitter(GetVectorEmitterKind(&emitter));
    copy->CopyFrom(emitter);
    return copy;
}
