#pragma once

#include "data/serialization/Object.h"
#include "foundation/text/String.h"
#include "foundation/text/Variant.h"
#include "ui/base/UiBase.h"

#include <cstdint>
#include <memory>
#include <vector>

class HudTestControl;

// The movie of a HUD test control: its callbacks go to the control, which records them.
class HudTestUiWrapper final : public UiBase
{
public:
    explicit HudTestUiWrapper(HudTestControl& control) : m_control(control) {}
    // Takes the movie's hotspots out of the hotspot manager first.
    ~HudTestUiWrapper() override;

    void OnFlashCallback(const String& message) override;

private:
    HudTestControl& m_control;
};

// One HUD movie under test in the HUD test state, a member of the cast "HudTestState/FlashFiles" read
// from "[CP]/TestData/HudTestState.xml": the movie, variables whose values are pushed into it, functions
// that buttons call, and the callbacks it fired with the control's clock at the time. Everything is
// edited through the serializer (the editor view of the cast); the file is outside input, so the
// counts it gives are bounded.
//
//   "Flash file" = "[CP]/Gui/hud/HudTime.swf"   -> the movie loads and names the control
class HudTestControl : public Object
{
public:
    OBJECT_CLASS_NAME(HudTestControl)

    // More entries than this in a count read from the file are refused with a log line: a HUD has a few dozen
    // variables and functions, and a damaged count must not allocate without bound.
    static constexpr std::uint32_t MAX_COUNT = 1000;
    static constexpr float CALLBACK_LIFETIME = 5.0f;

    enum VariableType : std::int32_t
    {
        TYPE_NONE = 0,
        TYPE_BOOL = 1,
        TYPE_S32 = 2,
        TYPE_U32 = 3,
        TYPE_F32 = 4,
        TYPE_STRING = 5,
        TYPE_TEXT = 6,
    };

    // A Flash variable under test: a root variable or array with values of one type.
    class ControlVariable
    {
    public:
        explicit ControlVariable(HudTestControl& owner, const String& name) : m_owner(owner), m_name(name) {}

        void Serialize(Serializer& serializer);
        // The values' editor and the movie's updates.
        void SerializeValues(Serializer& serializer);

        const String& GetName() const { return m_name; }
        bool IsArray() const { return m_array; }
        std::int32_t GetType() const { return m_type; }
        const std::vector<Variant>& GetValues() const { return m_values; }
        // Drops the values and adds one default value of the type (none for TYPE_NONE).
        void ResetValues();
        void AddValue();

    private:
        void OnRemove(const String& parameter);
        void OnAddElement(const String& parameter);
        void OnRemoveElement(const String& parameter);
        // One value's editor; true when it changed.
        bool SerializeValue(Serializer& serializer, const char* name, Variant& value);
        void Send(const Variant& value, bool element, std::uint32_t index) const;

        HudTestControl& m_owner;
        String m_name;
        bool m_array = false;
        std::int32_t m_type = TYPE_NONE;
        std::vector<Variant> m_values;
    };

    // A function of the movie that two buttons call (as a root function and as a root method).
    class Function
    {
    public:
        Function(HudTestControl& control, const String& functionName) : owner(control), name(functionName) {}
        void OnFireCallback(const String& parameter);
        void OnFireMethod(const String& parameter);

        HudTestControl& owner;
        String name;
    };

    struct FiredCallback
    {
        String name;
        double time;
    };

    HudTestControl();

    void Serialize(Serializer& serializer) override;
    virtual void Update(float dt);

    void LoadFlashFile();
    void AddVariable();
    // The first of that name, or the last one for an empty name.
    void RemoveVariable(const String& name);
    void AddFunction();
    void RemoveFunction(const String& name);
    void FireCallback(const Function& function);
    void FireMethod(const Function& function);
    // Records a callback of the movie at the control's clock.
    void RecordCallback(const String& name);

    const String& GetFlashFile() const { return m_flashFile; }
    HudTestUiWrapper* GetMovie() const { return m_movie.get(); }
    bool SuppressesDefaultCallbacks() const { return m_suppressDefaultCallbacks; }
    bool RegistersHotspots() const { return m_registerHotspots; }
    double GetClock() const { return m_clock; }
    const std::vector<std::unique_ptr<ControlVariable>>& GetVariables() const { return m_variables; }
    const std::vector<std::unique_ptr<Function>>& GetFunctions() const { return m_functions; }
    std::vector<FiredCallback>& GetFiredCallbacks() { return m_firedCallbacks; }

    // The shared counters of new names ("Var_%d", "Func_%d").
    static void ResetNameCounters();

private:
    void OnReload(const String& parameter);
    void OnAddVariable(const String& parameter);
    void OnRemoveVariable(const String& parameter);
    void OnAddFunction(const String& parameter);
    void OnRemoveFunction(const String& parameter);
    void SerializeVariables(Serializer& serializer);
    void SerializeFunctions(Serializer& serializer);
    void SerializeMovieFlags(Serializer& serializer);
    void SetHotspotsRegistered(bool registered) const;

    String m_flashFile;
    std::unique_ptr<HudTestUiWrapper> m_movie;
    bool m_suppressDefaultCallbacks = true;
    bool m_registerHotspots = true;
    double m_clock = 0.0;
    std::vector<std::unique_ptr<ControlVariable>> m_variables;
    std::vector<std::unique_ptr<Function>> m_functions;
    std::vector<FiredCallback> m_firedCallbacks;
};

// A button of the editor view: a callback hint on the delegate, then the button's value.
void SerializeHudTestButton(Serializer& serializer, const char* name, const char* label,
                            const Delegate<void, const String&>& callback);
// A count read or edited: bounded to HudTestControl::MAX_COUNT with a log line; true when it changed.
bool SerializeHudTestCount(Serializer& serializer, const char* name, std::uint32_t& count);
