#include "data/serialization/SerializerHintCallback.h"

#include "data/serialization/Factory.h"
#include "data/serialization/Serializer.h"
#include "foundation/core/CriticalSection.h"

#include <map>

FACTORY_REGISTER(Object, SerializerHintCallback);

namespace
{
// The callbacks by uuid. Hints are built on any thread that loads objects.
struct CallbackRegistry
{
    CriticalSection lock;
    std::map<std::uint32_t, SerializerHintCallback::Callback> callbacks;
};

// Built on first use rather than as a static of this file: objects built by other files' static
// initialisers may build callback hints, and the order of initialisation across files is not fixed, so a
// file static could still be unbuilt when the first hint registers.
CallbackRegistry& GetRegistry()
{
    static CallbackRegistry registry;
    return registry;
}
} // namespace

SerializerHintCallback::SerializerHintCallback(const Callback& callback)
    : SerializerHint(SerializerHintKind::Callback), m_uuid(callback.Hash())
{
    CallbackRegistry& registry = GetRegistry();
    registry.lock.Lock();
    registry.callbacks[m_uuid] = callback;
    registry.lock.Unlock();
}

bool SerializerHintCallback::InvokeByUuid(std::uint32_t uuid, const String& text)
{
    // The call runs outside the lock: a callback may build hints itself.
    Callback callback;
    CallbackRegistry& registry = GetRegistry();
    registry.lock.Lock();
    const auto found = registry.callbacks.find(uuid);
    if (found != registry.callbacks.end())
    {
        callback = found->second;
    }
    registry.lock.Unlock();
    // The uuid comes with a hint from an editor or a stored file and may never have been registered in
    // this run: calling the missing delegate would call through null.
    if (!callback.IsBound())
    {
        return false;
    }
    callback(text);
    return true;
}

void SerializerHintCallback::SerializeAdditionalData(Serializer& serializer)
{
    serializer.Serialize("uuid", m_uuid);
    serializer.Serialize("param", m_param);
}
