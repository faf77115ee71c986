/*
 * An editor object for trying out a Flash movie: Serialize both stores the test setup and offers
 * the editor its fields and buttons. Choosing a file builds a new HudTestUiWrapper, and only with
 * one present do the variables, functions and movie flags appear. An edited value is kept in a
 * Variant and sent on to the movie, while the buttons come back through delegates. Messages from
 * the movie pass through the wrapper, which handles the hotspots and hands the control the
 * messages to record.
 */
#include "gameflow/hudtest/HudTestControl.h"

#include "data/serialization/Factory.h"
#include "data/serialization/HintPassing.h"
#include "data/serialization/Serializer.h"
#include "data/serialization/SerializerHintCallback.h"
#include "data/serialization/SerializerHintCombobox.h"
#include "data/serialization/SerializerHints.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/text/Text.h"
#include "ui/base/HotspotManager.h"

#include <algorithm>
#include <atomic>

FACTORY_REGISTER(Object, HudTestControl);

namespace
{
// Shared by all controls and not lowered when an entry is removed: after Var_0 and Var_1 the next
// name is Var_2, even if both are gone.
std::atomic<std::int32_t> g_variableCounter{0};
std::atomic<std::int32_t> g_functionCounter{0};

// Text as the 8-bit editor shows it: what is not ASCII becomes a question mark.
String HudTestEditableText(const Text& text)
{
    String edited;
    for (const char16_t* unit = text.GetWideCString(); *unit != 0; ++unit)
    {
        // Judged per UTF-16 unit: an accented letter held in one unit gives one question mark, a
        // character held as a surrogate pair gives two.
        const char ascii[2] = {*unit > 127 ? '?' : static_cast<char>(*unit), 0};
        edited.Append(ascii);
    }
    return edited;
}

// Removes the first entry of that name, or the last entry for an empty name.
template <typename Entry, typename NameOf>
void RemoveHudTestEntry(std::vector<std::unique_ptr<Entry>>& entries, const String& name, NameOf nameOf)
{
    // Remove pressed on an empty list would point before its first entry and erase through it.
    if (entries.empty())
        return;
    // The last entry stands as the choice when no name is given. Otherwise the first entry with a
    // matching name is taken, and a name without a match gives the end iterator, so that nothing
    // is erased.
    auto found = entries.end() - 1;
    if (name.GetLength() != 0)
        found = std::find_if(entries.begin(), entries.end(),
                             [&](const std::unique_ptr<Entry>& entry) { return nameOf(*entry) == name; });
    if (found != entries.end())
        entries.erase(found);
}

// The cast is unchecked: the variant must hold a T, so callers choose T by the variable's type.
template <typename T>
T& HudTestValue(Variant& value)
{
    return *static_cast<T*>(value.GetValue());
}

template <typename T>
const T& HudTestValue(const Variant& value)
{
    return *static_cast<const T*>(value.GetValue());
}
} // namespace

// A button is a string field whose value is the label, with the callback passed as a hint just
// before it. The text is a local copy, so whatever the serializer writes into it is dropped.
void SerializeHudTestButton(Serializer& serializer, const char* name, const char* label,
                            const Delegate<void, const String&>& callback)
{
    SerializerHintCallback hint(callback);
    PassHint(serializer, hint, 0);
    String text(label);
    serializer.Serialize(name, text);
}

// Returns true only when the caller has to resize its list. With 3 entries and a typed 5 it
// returns true and count is 5; a number above MAX_COUNT is put back to 3 and gives false.
bool SerializeHudTestCount(Serializer& serializer, const char* name, std::uint32_t& count)
{
    const std::uint32_t previous = count;
    if (!serializer.Serialize(name, count))
        return false;
    // A damaged count would build entries without bound (see MAX_COUNT): refused, the lists kept.
    if (count > HudTestControl::MAX_COUNT)
    {
        Log("HudTestControl: '%s' %u is more than %u; keeping %u", name, count, HudTestControl::MAX_COUNT, previous);
        count = previous;
        return false;
    }
    return count != previous;
}

HudTestUiWrapper::~HudTestUiWrapper()
{
    // The manager is given this wrapper itself, so it has to let go while the object and its
    // hotspots still exist.
    HotspotManager::GetInstance()->UnregisterHotspots(*this);
    ClearHotspots();
}

void HudTestUiWrapper::OnFlashCallback(const String& message)
{
    const bool hotspotMessage = message.StartsWith("RegisterHotspot:") || message.StartsWith("EnableHotspot:") ||
                                message.StartsWith("DisableHotspot:");
    HotspotManager& hotspots = *HotspotManager::GetInstance();
    // Handling the message may change the set of hotspots, so the old set is taken out beforehand;
    // once the message has been handled, the set is registered again below.
    if (hotspotMessage && m_control.RegistersHotspots())
        hotspots.UnregisterHotspots(*this);
    if (HandleCommonCallback(message))
    {
        if (hotspotMessage && m_control.RegistersHotspots())
            hotspots.RegisterHotspots(*this);
        // Suppression concerns handled messages only: one that HandleCommonCallback does not take
        // is logged and recorded either way.
        if (m_control.SuppressesDefaultCallbacks())
            return;
    }
    Log("UI Element '%s' fired flash callback '%s'.", GetFileName().GetCString(), message.GetCString());
    m_control.RecordCallback(message);
}

void HudTestControl::ControlVariable::Serialize(Serializer& serializer)
{
    bool changed = serializer.Serialize("Name", m_name);
    // The call stands to the left of the ||, so the field is serialized even when an earlier one
    // has changed. The other way round, short-circuiting would skip it.
    changed = serializer.Serialize("Array?", m_array) || changed;
    SerializerHintCombobox types;
    types.AddEntry("None", TYPE_NONE);
    types.AddEntry("Bool", TYPE_BOOL);
    types.AddEntry("S32 (int)", TYPE_S32);
    types.AddEntry("U32 (uint)", TYPE_U32);
    types.AddEntry("F32 (float)", TYPE_F32);
    types.AddEntry("String (ANSI)", TYPE_STRING);
    types.AddEntry("Text (UTF)", TYPE_TEXT);
    PassHint(serializer, types, 0);
    changed = serializer.Serialize("Type", m_type) || changed;
    // Variants of the old type must not be read as the new one, so the values start again from the
    // default. A new name or array flag resets them too.
    if (changed)
    {
        serializer.SetRefresh(true);
        ResetValues();
    }
    SerializeHudTestButton(serializer, "Remove Variable", "Remove",
                           Delegate<void, const String&>(this, &ControlVariable::OnRemove));
}

// Leaves one default value, or none for TYPE_NONE, because AddValue then adds nothing.
void HudTestControl::ControlVariable::ResetValues()
{
    m_values.clear();
    AddValue();
}

void HudTestControl::ControlVariable::AddValue()
{
    Variant value;
    switch (m_type)
    {
    case TYPE_BOOL:
        value.SetBool(false);
        break;
    case TYPE_S32:
        value.SetInt(0);
        break;
    case TYPE_U32:
        value.SetUInt(0);
        break;
    case TYPE_F32:
        value.SetFloat(0.0f);
        break;
    case TYPE_STRING:
        value.SetString(String());
        break;
    case TYPE_TEXT:
        value.SetText(Text());
        break;
    default:
        return;
    }
    m_values.push_back(value);
}

void HudTestControl::ControlVariable::SerializeValues(Serializer& serializer)
{
    // A type the control does not know (a damaged file) has no value to show, like TYPE_NONE.
    if (m_type < TYPE_BOOL || m_type > TYPE_TEXT)
        return;
    if (!m_array)
    {
        // A plain variable always holds its one value; one read from a file without it (a damaged or
        // hand-edited test file) gets the type's default, since reading the front of an empty list
        // would read past its end.
        if (m_values.empty())
            AddValue();
        // The movie hears of a value only when Serialize reports a change; a default put in by
        // AddValue is not sent by itself.
        if (SerializeValue(serializer, m_name.GetCString(), m_values.front()))
            Send(m_values.front(), false, 0);
        return;
    }
    serializer.BeginSection(m_name.GetCString());
    auto count = static_cast<std::uint32_t>(m_values.size());
    if (SerializeHudTestCount(serializer, "Element Count", count))
    {
        // This loop ends only because the type check at the top lets through types that AddValue
        // can build. For a type without a case there nothing would be added and the size would
        // never reach count, so a new type needs its case in AddValue as well.
        while (m_values.size() < count)
            AddValue();
        // Has an effect only when shrinking, as the loop has done any growing: from 5 to 2 it
        // drops elements 2, 3 and 4.
        m_values.resize(count);
    }
    SerializeHudTestButton(serializer, "Add Element", "Add",
                           Delegate<void, const String&>(this, &ControlVariable::OnAddElement));
    SerializeHudTestButton(serializer, "Remove Element", "Remove",
                           Delegate<void, const String&>(this, &ControlVariable::OnRemoveElement));
    for (std::size_t index = 0; index < m_values.size(); ++index)
    {
        const String name = String::Format("Element %d", static_cast<int>(index));
        if (SerializeValue(serializer, name.GetCString(), m_values[index]))
            Send(m_values[index], true, static_cast<std::uint32_t>(index));
    }
    serializer.EndSection();
}

// Edits the value inside the variant through a reference, except for Text, which passes through an
// 8-bit copy. Returns whether the serializer reported a change, which is what makes the caller
// send the value.
bool HudTestControl::ControlVariable::SerializeValue(Serializer& serializer, const char* name, Variant& value)
{
    switch (m_type)
    {
    case TYPE_BOOL:
        return serializer.Serialize(name, HudTestValue<bool>(value));
    case TYPE_S32:
        return serializer.Serialize(name, HudTestValue<std::int32_t>(value));
    case TYPE_U32:
        return serializer.Serialize(name, HudTestValue<std::uint32_t>(value));
    case TYPE_F32:
        return serializer.Serialize(name, HudTestValue<float>(value));
    case TYPE_STRING:
        return serializer.Serialize(name, HudTestValue<String>(value));
    case TYPE_TEXT:
    {
        // A text that is not edited keeps its original characters. An edit stores the shown form,
        // question marks included: "Café" appears as "Caf?", and adding an s stores "Caf?s".
        String edited = HudTestEditableText(HudTestValue<Text>(value));
        if (!serializer.Serialize(name, edited))
            return false;
        value.SetText(Text(edited.GetCString()));
        return true;
    }
    default:
        return false;
    }
}

// Passes the value to the movie's setter for the type, by index for an array element; for a plain
// variable the index is ignored.
void HudTestControl::ControlVariable::Send(const Variant& value, bool element, std::uint32_t index) const
{
    // Asked for at each send and not kept, because LoadFlashFile replaces the movie object.
    UiBase* movie = m_owner.GetMovie();
    if (movie == nullptr)
        return;
    switch (m_type)
    {
    case TYPE_BOOL:
        element ? movie->SetBoolElement(m_name, index, HudTestValue<bool>(value))
                : movie->SetBool(m_name, HudTestValue<bool>(value));
        break;
    case TYPE_S32:
        element ? movie->SetIntElement(m_name, index, HudTestValue<std::int32_t>(value))
                : movie->SetInt(m_name, HudTestValue<std::int32_t>(value));
        break;
    case TYPE_U32:
        element ? movie->SetUIntElement(m_name, index, HudTestValue<std::uint32_t>(value))
                : movie->SetUInt(m_name, HudTestValue<std::uint32_t>(value));
        break;
    case TYPE_F32:
        element ? movie->SetFloatElement(m_name, index, HudTestValue<float>(value))
                : movie->SetFloat(m_name, HudTestValue<float>(value));
        break;
    case TYPE_STRING:
        element ? movie->SetStringElement(m_name, index, HudTestValue<String>(value))
                : movie->SetString(m_name, HudTestValue<String>(value));
        break;
    case TYPE_TEXT:
        element ? movie->SetWideStringElement(m_name, index, HudTestValue<Text>(value))
                : movie->SetWideString(m_name, HudTestValue<Text>(value));
        break;
    default:
        break;
    }
}

void HudTestControl::ControlVariable::OnRemove(const String& /*parameter*/)
{
    // Erases the first variable of this name, which is normally this very object, so no member may
    // be touched after the call.
    m_owner.RemoveVariable(m_name);
}

void HudTestControl::ControlVariable::OnAddElement(const String& /*parameter*/)
{
    AddValue();
}

void HudTestControl::ControlVariable::OnRemoveElement(const String& /*parameter*/)
{
    // Remove pressed once more than there are elements would pop an empty list.
    if (!m_values.empty())
        m_values.pop_back();
}

void HudTestControl::Function::OnFireCallback(const String& /*parameter*/)
{
    owner.FireCallback(*this);
}

void HudTestControl::Function::OnFireMethod(const String& /*parameter*/)
{
    owner.FireMethod(*this);
}

HudTestControl::HudTestControl() : Object(String(kClassName))
{
}

void HudTestControl::Serialize(Serializer& serializer)
{
    using Callback = Delegate<void, const String&>;
    SerializerHintFilename movies = ContentFileHint("*.swf");
    PassHint(serializer, movies, 0);
    if (serializer.Serialize("Flash file", m_flashFile))
    {
        serializer.SetRefresh(true);
        LoadFlashFile();
        // The later of the two positions wins, so mixed separators work: "[CP]/Gui\menu.swf" gives
        // the name "menu.swf".
        const std::int32_t slash = std::max(m_flashFile.FindLastChar('/'), m_flashFile.FindLastChar('\\'));
        SetName(m_flashFile.Mid(static_cast<std::uint32_t>(slash + 1)));
    }
    SerializeHudTestButton(serializer, "Reload File", "Reload", Callback(this, &HudTestControl::OnReload));
    // The parts below use the movie without testing for it. When the file field above has just
    // taken a new name, LoadFlashFile has already built the movie, so the rest follows in the same
    // pass.
    if (m_movie == nullptr)
        return;
    SerializeVariables(serializer);
    SerializeFunctions(serializer);
    SerializeMovieFlags(serializer);
    // The values come after the definitions, since the name, type and array flag from
    // SerializeVariables decide which fields appear here.
    for (const std::unique_ptr<ControlVariable>& variable : m_variables)
        variable->SerializeValues(serializer);
    for (const std::unique_ptr<Function>& function : m_functions)
    {
        // The delegate holds a plain pointer to the function. Each entry has its own allocation,
        // so that address survives growth of the vector, but not removal of the entry.
        SerializeHudTestButton(serializer, (function->name + " (Callback)").GetCString(), "Fire Callback:",
                               Callback(function.get(), &Function::OnFireCallback));
        SerializeHudTestButton(serializer, (function->name + " (Method)").GetCString(), "Fire Function:",
                               Callback(function.get(), &Function::OnFireMethod));
    }
}

void HudTestControl::SerializeVariables(Serializer& serializer)
{
    using Callback = Delegate<void, const String&>;
    serializer.BeginSection("Variables");
    auto count = static_cast<std::uint32_t>(m_variables.size());
    if (SerializeHudTestCount(serializer, "Variable Count", count))
    {
        while (m_variables.size() < count)
            AddVariable();
        // Only shrinks, destroying variables from the end. Growing goes through AddVariable first,
        // because resize alone would add null pointers that the loop below dereferences.
        m_variables.resize(count);
    }
    SerializeHudTestButton(serializer, "Add Variable", "Add", Callback(this, &HudTestControl::OnAddVariable));
    SerializeHudTestButton(serializer, "Remove Variable", "Remove", Callback(this, &HudTestControl::OnRemoveVariable));
    for (std::size_t index = 0; index < m_variables.size(); ++index)
    {
        serializer.BeginSection(String::Format("Variable %d", static_cast<int>(index)).GetCString());
        m_variables[index]->Serialize(serializer);
        serializer.EndSection();
    }
    serializer.EndSection();
}

void HudTestControl::SerializeFunctions(Serializer& serializer)
{
    using Callback = Delegate<void, const String&>;
    serializer.BeginSection("Functions");
    auto count = static_cast<std::uint32_t>(m_functions.size());
    if (SerializeHudTestCount(serializer, "Function Count", count))
    {
        while (m_functions.size() < count)
            AddFunction();
        // AddFunction has done the growing, for the same reason as with the variables: resize
        // would fill up with null pointers.
        m_functions.resize(count);
    }
    SerializeHudTestButton(serializer, "Add Function", "Add", Callback(this, &HudTestControl::OnAddFunction));
    SerializeHudTestButton(serializer, "Remove Function", "Remove", Callback(this, &HudTestControl::OnRemoveFunction));
    for (std::size_t index = 0; index < m_functions.size(); ++index)
    {
        serializer.BeginSection(String::Format("Function %d", static_cast<int>(index)).GetCString());
        // The fire buttons' field names are built from this name, so a rename calls for a refresh.
        if (serializer.Serialize("Function name", m_functions[index]->name))
            serializer.SetRefresh(true);
        serializer.EndSection();
    }
    serializer.EndSection();
}

void HudTestControl::SerializeMovieFlags(Serializer& serializer)
{
    bool visible = m_movie->IsVisible();
    if (serializer.Serialize("Visible?", visible))
    {
        // Hiding takes the hotspots out first and showing puts them back last, so during either
        // switch they are not registered for a hidden movie.
        if (!visible && m_registerHotspots)
            SetHotspotsRegistered(false);
        m_movie->SetVisible(visible);
        if (visible && m_registerHotspots)
            SetHotspotsRegistered(true);
    }
    // A wrapper whose Flash file could not be read holds no movie and so has no draw order to read;
    // it shows and writes 0, the order a new movie starts with, and a value typed for it is dropped by
    // the wrapper's setter, which has nothing to reorder.
    std::int32_t order = m_movie->GetMovie() != nullptr ? m_movie->GetMovie()->GetDrawOrder() : 0;
    if (serializer.Serialize("Z-Order", order))
        m_movie->SetDrawOrder(order);
    serializer.Serialize("Suppress Default Callbacks", m_suppressDefaultCallbacks);
    // The visibility step above still saw the old flag, so a change made here has to be applied
    // separately.
    if (serializer.Serialize("Register Hotspots", m_registerHotspots))
        SetHotspotsRegistered(m_registerHotspots);
}

// Needs a movie, as m_movie is dereferenced untested; SerializeMovieFlags calls it after Serialize
// has made that test.
void HudTestControl::SetHotspotsRegistered(bool registered) const
{
    HotspotManager& hotspots = *HotspotManager::GetInstance();
    if (registered)
        hotspots.RegisterHotspots(*m_movie);
    else
        hotspots.UnregisterHotspots(*m_movie);
}

void HudTestControl::Update(float dt)
{
    // The clock runs even without a movie. RecordCallback stamps messages with it, so updates of
    // 0.5 and 0.25 put the next record 0.75 later.
    m_clock += dt;
    if (m_movie != nullptr)
        m_movie->Update();
}

void HudTestControl::LoadFlashFile()
{
    // The old wrapper goes first, so that its destructor unregisters its hotspots before the new
    // movie is set up. Assignment alone would build the new wrapper while the old one still
    // existed.
    m_movie.reset();
    m_movie = std::make_unique<HudTestUiWrapper>(*this);
    // The control's stored variable values are not sent again here; the new movie gets one when it
    // is next edited.
    m_movie->Init(m_flashFile, true, false);
}

void HudTestControl::AddVariable()
{
    // The counter is read before it is raised, so the first name is Var_0.
    m_variables.push_back(std::make_unique<ControlVariable>(*this, String::Format("Var_%d", g_variableCounter++)));
}

void HudTestControl::RemoveVariable(const String& name)
{
    RemoveHudTestEntry(m_variables, name, [](const ControlVariable& variable) { return variable.GetName(); });
}

void HudTestControl::AddFunction()
{
    m_functions.push_back(std::make_unique<Function>(*this, String::Format("Func_%d", g_functionCounter++)));
}

void HudTestControl::RemoveFunction(const String& name)
{
    RemoveHudTestEntry(m_functions, name, [](const Function& function) { return function.name; });
}

void HudTestControl::FireCallback(const Function& function)
{
    // The fire buttons are offered only while the control has a movie.
    Log("Firing flash callback '%s' on '%s' ('%s')", function.name.GetCString(), GetName().GetCString(),
        m_movie->GetFileName().GetCString());
    m_movie->CallFunction(function.name);
}

void HudTestControl::FireMethod(const Function& function)
{
    // The fire buttons are offered only while the control has a movie.
    Log("Firing flash method '%s' on '%s' ('%s')", function.name.GetCString(), GetName().GetCString(),
        m_movie->GetFileName().GetCString());
    m_movie->CallMethod(function.name);
}

void HudTestControl::RecordCallback(const String& name)
{
    // A repeated message gets its own entry each time, so the list keeps the order and times of
    // arrival.
    m_firedCallbacks.push_back({name, m_clock});
}

// Acts on all controls at once. Existing entries keep their names, so a new Var_0 can then repeat
// an old one, and removal by name takes the first match.
void HudTestControl::ResetNameCounters()
{
    g_variableCounter = 0;
    g_functionCounter = 0;
}

void HudTestControl::OnReload(const String& /*parameter*/)
{
    // Builds the movie again from the same file name; the control's variables and functions stay
    // as they are.
    LoadFlashFile();
}

void HudTestControl::OnAddVariable(const String& /*parameter*/)
{
    AddVariable();
}

void HudTestControl::OnRemoveVariable(const String& /*parameter*/)
{
    // The empty name makes RemoveHudTestEntry take the last variable.
    RemoveVariable(String());
}

void HudTestControl::OnAddFunction(const String& /*parameter*/)
{
    AddFunction();
}

void HudTestControl::OnRemoveFunction(const String& /*parameter*/)
{
    // As with the variables, an empty name stands for the last function.
    RemoveFunction(String());
}
