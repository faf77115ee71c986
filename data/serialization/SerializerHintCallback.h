#pragma once

#include "data/serialization/SerializerHint.h"
#include "foundation/core/Delegate.h"
#include "foundation/text/String.h"

#include <cstdint>

// A button in an editor that calls back into the program. Building the hint from a delegate registers
// the delegate in a process-wide registry under the delegate's fingerprint (the hint's uuid); an editor
// later invokes it by that uuid with a text parameter.
//
// Registrations are kept until the program exits; destroying the hint leaves its delegate registered.
// The object a delegate is bound to must therefore outlive every invocation of its uuid.
class SerializerHintCallback final : public SerializerHint
{
public:
    OBJECT_CLASS_NAME(SerializerHintCallback)

    using Callback = Delegate<void, const String&>;

    // Registers nothing: uuid 0, empty parameter.
    SerializerHintCallback() : SerializerHint(SerializerHintKind::Callback) {}
    // Registers a copy of the delegate under its fingerprint, replacing what was registered there.
    explicit SerializerHintCallback(const Callback& callback);

    std::uint32_t GetUuid() const { return m_uuid; }
    const String& GetParam() const { return m_param; }
    void SetParam(const String& param) { m_param = param; }

    // Calls the delegate registered under the hint's uuid with the hint's parameter. False (and nothing
    // called) when no delegate was ever registered there.
    bool Invoke() const { return InvokeByUuid(m_uuid, m_param); }
    static bool InvokeByUuid(std::uint32_t uuid, const String& text);

protected:
    void SerializeAdditionalData(Serializer& serializer) override;

private:
    std::uint32_t m_uuid = 0;
    String m_param;
};
