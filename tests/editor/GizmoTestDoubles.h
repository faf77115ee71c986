#pragma once

#include "editor/core/Editor.h"
#include "editor/selection/SelectionHandler.h"
#include "foundation/math/Quaternion.h"
#include "foundation/math/Vector3.h"
#include "foundation/text/String.h"
#include "foundation/text/Variant.h"
#include "input/InputController.h"
#include "input/InputMapper.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Answers the input ids a test holds (1 while held) ahead of every other mapper, and no other id; it
// leaves the controller as it found it.
class EditorInputScript final : public InputMapper
{
public:
    static constexpr const char* NAME = "editor test script";

    EditorInputScript()
    {
        SetPriority(255);
        InputController::GetInstance()->RegisterInputMapper(String(NAME), this);
    }
    ~EditorInputScript() override = default;

    // Unregistering deletes the mapper.
    static void Remove() { InputController::GetInstance()->UnregisterInputMapper(String(NAME)); }

    float GetValue(std::uint32_t id, std::int32_t /*player*/, std::int32_t /*flags*/) override
    {
        const auto found = held.find(id);
        return found != held.end() ? found->second : INPUT_VALUE_UNMAPPED;
    }

    void Hold(std::uint32_t id, bool down = true) { held[id] = down ? 1.0f : 0.0f; }

    std::map<std::uint32_t, float> held;
};

// Owns the script for one test: made with the test, removed with it.
class EditorInputScope
{
public:
    EditorInputScope() : m_script(*new EditorInputScript()) {}
    ~EditorInputScope() { EditorInputScript::Remove(); }
    EditorInputScope(const EditorInputScope&) = delete;
    EditorInputScope& operator=(const EditorInputScope&) = delete;

    void Hold(std::uint32_t id, bool down = true) { m_script.Hold(id, down); }

private:
    EditorInputScript& m_script;
};

// One command the selection received, with its value.
struct SentCommand
{
    std::string name;
    Vector3 vector;
    float number = 0.0f;
};

// A selection that serves every command while the test lives: it answers the getters from its own
// position, rotation, scale and named floats and records every command with the value it carried.
class RecordingSelection final : public SelectionHandler
{
public:
    RecordingSelection() { Editor::GetInstance()->AddSelectionHandler(*this); }
    ~RecordingSelection() override { Editor::GetInstance()->RemoveSelectionHandler(*this); }
    RecordingSelection(const RecordingSelection&) = delete;
    RecordingSelection& operator=(const RecordingSelection&) = delete;

    std::int32_t Score() override { return 1000; }

    std::int32_t HandleCommand(std::uint32_t id, Variant& parameters) override
    {
        const std::string name = NameOf(id);
        SentCommand sent{name, Vector3::Zero, 0.0f};
        if (parameters.Holds<Vector3>())
            sent.vector = *static_cast<Vector3*>(parameters.GetValue());
        if (parameters.Holds<float>())
            sent.number = *static_cast<float*>(parameters.GetValue());
        commands.push_back(sent);
        if (name == "get position")
            *static_cast<Vector3*>(parameters.GetValue()) = position;
        else if (name == "set position")
            position = sent.vector;
        else if (name == "get rotation")
            *static_cast<Quaternion*>(parameters.GetValue()) = rotation;
        else if (name == "get scale")
            *static_cast<Vector3*>(parameters.GetValue()) = scale;
        else if (name == "set scale")
            scale = sent.vector;
        else if (name.rfind("get ", 0) == 0 && parameters.Holds<float>())
            *static_cast<float*>(parameters.GetValue()) = numbers[name.substr(4)];
        else if (name.rfind("set ", 0) == 0 && parameters.Holds<float>())
            numbers[name.substr(4)] = sent.number;
        return 0;
    }

    // The commands of the name, in the order sent.
    std::vector<SentCommand> Sent(const std::string& name) const
    {
        std::vector<SentCommand> found;
        for (const SentCommand& command : commands)
            if (command.name == name)
                found.push_back(command);
        return found;
    }

    Vector3 position = Vector3::Zero;
    Quaternion rotation;
    Vector3 scale = Vector3::One;
    std::map<std::string, float> numbers;
    std::vector<SentCommand> commands;

private:
    static std::string NameOf(std::uint32_t id)
    {
        static const char* const names[] = {
            "get position", "set position", "get rotation", "get scale", "set scale", "get rotation z",
            "set rotation x", "set rotation y", "set rotation z", "get position x", "set position x",
            "get position y", "set position y", "get position z", "set position z", "get rotation y",
            "set rotation y", "get scale x", "set scale x", "get scale y", "set scale y",
            "parameter keyboard step size", "parameter keyboard step size fast"};
        for (const char* name : names)
            if (Editor::GetSelectionHandlerCommandId(name) == id)
                return name;
        return "?";
    }
};
