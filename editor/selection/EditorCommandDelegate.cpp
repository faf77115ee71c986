/*
 * Gives commands typed access to the value in their parameter block, checking the type before the
 * cast and logging a mismatch.
 */
#include "editor/selection/EditorCommandDelegate.h"

#include "foundation/diagnostics/Log.h"
#include "foundation/math/AxisAlignedBox.h"
#include "foundation/math/Quaternion.h"
#include "foundation/math/Vector3.h"

namespace
{
// Supplies the type's name for the log line below, through one specialisation per value type.
template <typename T>
constexpr const char* CommandValueTypeName = "";
template <>
constexpr const char* CommandValueTypeName<float> = "float";
template <>
constexpr const char* CommandValueTypeName<std::int32_t> = "int";
template <>
constexpr const char* CommandValueTypeName<Vector3> = "Vector3";
template <>
constexpr const char* CommandValueTypeName<Quaternion> = "Quaternion";
template <>
constexpr const char* CommandValueTypeName<AxisAlignedBox> = "AxisAlignedBox";
} // namespace

template <typename T>
T* GetCommandValue(Variant& parameters, const char* command)
{
    if (parameters.Holds<T>())
        return static_cast<T*>(parameters.GetValue());
    Log("SelectionHandler::HandleCommand: command '%s' needs a %s value!\n", command, CommandValueTypeName<T>);
    return nullptr;
}

// The template's body is visible only here, so other sources link to these instances. A new value
// type needs a line here, a matching extern declaration in the header and a name above.
template float* GetCommandValue<float>(Variant&, const char*);
template std::int32_t* GetCommandValue<std::int32_t>(Variant&, const char*);
template Vector3* GetCommandValue<Vector3>(Variant&, const char*);
template Quaternion* GetCommandValue<Quaternion>(Variant&, const char*);
template AxisAlignedBox* GetCommandValue<AxisAlignedBox>(Variant&, const char*);
