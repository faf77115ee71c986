#pragma once

#include "foundation/text/String.h"

#include <cstdint>
#include <map>

// What a game state is created with: the class name of the state and named text values. Value names
// are stored and looked up in lower case, so look-ups ignore letter case.
//
//   auto* parameters = new GameStateParameters("MiniGameState");
//   parameters->SetInt("round", 3);
//   stack.QueuePush(parameters);
class GameStateParameters
{
public:
    explicit GameStateParameters(const String& stateName);

    const String& GetStateName() const { return m_stateName; }

    bool Has(const String& name) const;
    void SetString(const String& name, const String& value);
    // Stored as "%d".
    void SetInt(const String& name, std::int32_t value);
    // Stored as "%f".
    void SetFloat(const String& name, float value);

    // Reading a name that is not set gives the empty text and adds the name with that value.
    const String& GetString(const String& name);
    // The decimal number at the start of the text; 0 when there is none.
    std::int32_t GetInt(const String& name);
    float GetFloat(const String& name);
    // The values as "name=value" words in the order of their names, for the run's transcript.
    String Describe() const;

private:
    static String Key(const String& name);

    String m_stateName;
    std::map<String, String> m_values;
};
