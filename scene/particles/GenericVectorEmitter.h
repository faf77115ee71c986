#pragma once

#include "data/serialization/Object.h"

#include <cstdint>
#include <memory>
#include <vector>

class Vector3;
class VectorEmitter;

// Holds a base position emitter (entry 0), whose kind is a setting ("Type": 0 point, 1 box, 2 sphere,
// 3 circle), and extra entries added at run time: copies of the base that age and disappear once older
// than the lifetime Update is given. Each entry has an age (EXPIRED once it has run out) and a flag
// that PickFlaggedEntry selects by. Owns every emitter; entry 0 always exists and is never removed.
class GenericVectorEmitter final : public Object
{
public:
    OBJECT_CLASS_NAME(GenericVectorEmitter)

    static constexpr float EXPIRED = -1.0f;

    explicit GenericVectorEmitter(std::unique_ptr<VectorEmitter> base);
    ~GenericVectorEmitter() override;
    GenericVectorEmitter(const GenericVectorEmitter&) = delete;
    GenericVectorEmitter& operator=(const GenericVectorEmitter&) = delete;

    // A kind above 0 read that differs from the base's switches every entry to new emitters of that kind
    // (keys kept) and asks for a refresh; a kind of 0 leaves the kind as it is. After a read every extra
    // entry is rebuilt as a clone of the new base with its key.
    void Serialize(Serializer& serializer) override;

    // Replaces every entry by the single entry (emitter, age 0, flag set).
    void ResetBase(std::unique_ptr<VectorEmitter> emitter);

    // Ages the entries. A lifetime of 0 keeps them running for ever: the base's age stays 0. Otherwise an
    // entry that reaches the lifetime runs out: the base (or any entry when keep is set) expires, extra
    // entries are removed. True while at least one entry runs.
    bool Update(float dt, float lifetime, bool keep = false);

    // A random entry index; the base is left out when it has expired or skipBase is set (unless it is
    // the only entry).
    std::int32_t PickEntry(bool skipBase) const;
    // A random index among the flagged entries, with the same rule for the base; -1 when none is.
    std::int32_t PickFlaggedEntry(bool skipBase) const;
    Vector3 SampleEntry(std::int32_t index) const;
    Vector3 SampleRandom() const;

    // A new emitter of the base's kind with the key and the base's position and fields.
    std::unique_ptr<VectorEmitter> CloneBase(std::int32_t key) const;
    void AddClone(std::int32_t key);
    void AddEmitter(std::unique_ptr<VectorEmitter> emitter);
    void AddBoxEmitter(const Vector3& position, const Vector3& size, std::int32_t key);
    // Remove the first extra entry that matches; the base is never removed.
    void RemoveEntry(const VectorEmitter* emitter);
    void RemoveEntryByKey(std::int32_t key);

    // The index (from 1) of the first extra entry with the key, else 0.
    std::int32_t FindEntryIndexByKey(std::int32_t key) const;
    VectorEmitter* FindEmitterByKey(std::int32_t key) const;
    // Sets the flag of every extra entry with the key.
    void SetEntryFlagByKey(std::int32_t key, bool flag);
    void SetEntryFlag(std::int32_t index, bool flag) { m_entries[index].flag = flag; }
    VectorEmitter& GetEmitter(std::int32_t index) const { return *m_entries[index].emitter; }
    std::int32_t GetEntryCount() const { return static_cast<std::int32_t>(m_entries.size()); }
    float GetEntryAge(std::int32_t index) const { return m_entries[index].age; }
    bool GetEntryFlag(std::int32_t index) const { return m_entries[index].flag; }
    void ExpireEntry(std::int32_t index) { m_entries[index].age = EXPIRED; }

    // Makes as many entries as the other has, each with the other's age and a copy of its emitter; the
    // flags of entries that existed are kept, new entries are flagged.
    void CopyEntries(const GenericVectorEmitter& other);
    // Makes the entries copies of the other's, ages and flags included.
    void Assign(const GenericVectorEmitter& other);

    // The owner writes this holder only while the flag is set (the default).
    bool GetSerializeFlag() const { return m_serializeFlag; }
    void SetSerializeFlag(bool flag) { m_serializeFlag = flag; }

private:
    struct Entry
    {
        std::unique_ptr<VectorEmitter> emitter;
        float age = 0.0f;
        bool flag = true;
    };

    bool IsBaseExpired() const { return m_entries[0].age < 0.0f; }
    static std::unique_ptr<VectorEmitter> CopyEmitter(const VectorEmitter& emitter);

    bool m_serializeFlag = true;
    std::vector<Entry> m_entries;
};
