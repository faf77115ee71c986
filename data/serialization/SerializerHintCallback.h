#pragma once

#include "data/serialization/SerializerHint.h"
#include "foundation/core/Delegate.h"
#include "foundation/text/String.h"

#include <cstdint>

// A button in an editor that calls back into the program. Building the hint from a delegate registers
// the delegate in a process-wide registry under the delegate's fingerprint (the hint's uuid); an editor
// later invokes it by that uuid with a text parameter.
//
// An object that builds callback hints on its own member functions unregisters them in its destructor,
// so that no invocation reaches a destroyed object:
//
//   Widget::~Widget() { SerializerHintCallback::Unregister(Callback(this, &Widget::OnButton)); }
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
    // called) when no delegate is registered there.
    bool Invoke() const { return InvokeByUuid(m_uuid, m_param); }
    static bool InvokeByUuid(std::uint32_t uuid, const String& text);

    // Removes the registration of this delegate; a different delegate registered under the same
    // fingerprint stays.
    static void Unregister(const Callback& callback);

protected:
    void SerializeAdditionalData(Serializer& serializer) override;

private:
    std::uint32_t m_uuid = 0;
    String m_param;
};
