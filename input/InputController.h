#pragma once

#include "foundation/core/Singleton.h"
#include "foundation/text/String.h"
#include "input/InputMapper.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// Where game code asks for input: the value of an action id for a player. The controller owns named
// mappers and asks them, highest priority first, until one claims the id (see GetValue).
//
// Everything runs on the main thread, except that the application's start-up thread registers the
// game's mapper while the main thread waits for it.
class InputController : public Singleton<InputController>
{
public:
    using EnabledStates = std::vector<std::pair<String, bool>>;

    InputController() = default;
    ~InputController() override = default;

    bool Initialize();
    bool Shutdown();

    // The first mapper in priority order that claims the id decides: its answer when it is enabled, 0
    // when it is disabled (a disabled mapper still hides the id from those behind it). 0 when no
    // mapper claims the id.
    float GetValue(std::uint32_t id, std::int32_t player, std::int32_t flags);

    // Stores the mapper under the name, replacing (and deleting) one registered under it before.
    void RegisterInputMapper(const String& name, InputMapper* mapper);
    void UnregisterInputMapper(const String& name);
    InputMapper* FindMapper(const String& name) const;

    bool IsEnabled(const String& name) const;
    void SetEnabled(const String& name, bool enabled);
    void SetAllEnabled(bool enabled);
    // The (name, enabled) pairs in name order.
    void GetEnabledStates(EnabledStates& states) const;
    // Applies such a list; names that are not registered are ignored.
    void SetEnabledStates(const EnabledStates& states);

    // Adds shift to every mapper's priority (each clamped to 1 ... 255), then gives the named mapper
    // the priority.
    void MoveInputMapper(const String& name, std::int32_t priority, std::int32_t shift);
    void MoveToFront(const String& name);
    void MoveToBack(const String& name);

    // The first mapper (in priority order) answering true decides: true only when it is enabled.
    bool QueryFirst(std::int32_t argument);
    bool QuerySecond(std::int32_t argument);

    // Sorts the mappers again and updates each, in priority order.
    void Update(float dt);

    // The mappers in the order they are asked.
    const std::vector<InputMapper*>& GetOrderedMappers() const { return m_ordered; }

private:
    struct NameOrder
    {
        bool operator()(const String& left, const String& right) const { return left.Compare(right.GetCString()) < 0; }
    };

    void RebuildOrder();

    std::map<String, std::unique_ptr<InputMapper>, NameOrder> m_mappers;
    std::vector<InputMapper*> m_ordered;
};
