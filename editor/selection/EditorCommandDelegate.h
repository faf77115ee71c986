#pragma once

#include "foundation/text/Variant.h"

#include <cstdint>

class AxisAlignedBox;
class Quaternion;
class Vector3;

// The command's value in a parameter block (the value the block holds or refers to) as a T; null,
// with a log line naming the command, when the block has no value of that type, so that a command is
// never read or answered through a value of another size.
template <typename T>
T* GetCommandValue(Variant& parameters, const char* command);

extern template float* GetCommandValue<float>(Variant&, const char*);
extern template std::int32_t* GetCommandValue<std::int32_t>(Variant&, const char*);
extern template Vector3* GetCommandValue<Vector3>(Variant&, const char*);
extern template Quaternion* GetCommandValue<Quaternion>(Variant&, const char*);
extern template AxisAlignedBox* GetCommandValue<AxisAlignedBox>(Variant&, const char*);

// One named command of a selection handler, bound to the handler (not owned) and one of its member
// operations. The handler owns its delegates and deletes them with itself.
class EditorCommandDelegate
{
public:
    virtual ~EditorCommandDelegate() = default;
    // Runs the operation with the command's value.
    virtual void Invoke(Variant& parameters) = 0;
};

// A get command: the getter's answer is written to the command's value.
template <typename Handler, typename Value>
class EditorCommandDelegateGetter final : public EditorCommandDelegate
{
public:
    using Getter = void (Handler::*)(Value&);

    EditorCommandDelegateGetter(Handler& handler, Getter getter, const char* command)
        : m_handler(handler), m_getter(getter), m_command(command)
    {
    }

    void Invoke(Variant& parameters) override
    {
        Value* answer = GetCommandValue<Value>(parameters, m_command);
        if (answer == nullptr)
            return;
        Value value{};
        (m_handler.*m_getter)(value);
        *answer = value;
    }

private:
    Handler& m_handler;
    Getter m_getter;
    const char* m_command;
};

// A set command: the setter gets a copy of the command's value.
template <typename Handler, typename Value>
class EditorCommandDelegateSetter final : public EditorCommandDelegate
{
public:
    using Setter = void (Handler::*)(const Value&);

    EditorCommandDelegateSetter(Handler& handler, Setter setter, const char* command)
        : m_handler(handler), m_setter(setter), m_command(command)
    {
    }

    void Invoke(Variant& parameters) override
    {
        const Value* value = GetCommandValue<Value>(parameters, m_command);
        if (value == nullptr)
            return;
        const Value copy = *value;
        (m_handler.*m_setter)(copy);
    }

private:
    Handler& m_handler;
    Setter m_setter;
    const char* m_command;
};
