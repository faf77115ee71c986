#pragma once

#include "data/files/FileSystem.h"
#include "models/gr2/Gr2ResourceManager.h"
#include "models/gr2/StateGraphData.h"
#include "models/gr2/StateGraphFile.h"
#include "stategraph/tokens/TokenRecords.h"
#include "tests/data/files/ShortcutFolder.h"
#include "tests/models/gr2/HeroModelFile.h"
#include "tools/stategraphwriter/AnimSourceTokens.h"
#include "tools/stategraphwriter/NodeKindTokens.h"
#include "tools/stategraphwriter/StateMachineTokens.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"
#include "tools/stategraphwriter/TransitionTokens.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// The hero of HeroModelFile with a state graph written by the project's writer, below a temporary folder
// reached as "[GRAPH]/Hero.gsf", loaded through the Gr2ResourceManager into a StateGraphData:
// - the root machine "Root" (a pose output) holds the parameters "Inputs" ("Speed" 0 to 2, default 1;
//   "Lean" 0 to 1), the event source "Signals" ("Wave", "Stop") and the states "Sliding" (the animation
//   "Slide", the start state), "Lifting" ("Lift") and "Still" (an animation source without a slot: no
//   pose);
// - transitions on request "SlideToLift" and "LiftToSlide" (a second each) and "SlideToStill";
// - the animation sets "Base" (the file "Anims/Hero.gr2", no count or CRC expected), "Strict" ("Hero.gr2",
//   expecting 3 animations where the file has 4) and "Lost" ("Lost.gr2", which does not exist).
class HeroGraphFile
{
public:
    static constexpr float FadeSeconds = 1.0f;
    static constexpr std::int32_t SlidingChild = 2;

    HeroGraphFile()
    {
        const std::vector<std::uint8_t> bytes = Write();
        m_folder.WriteFile("Hero.gsf", std::string(bytes.begin(), bytes.end()));
        StateGraphFile* file = Gr2ResourceManager::GetInstance()->LoadStateGraphFile("[GRAPH]/Hero.gsf");
        if (file != nullptr)
        {
            m_data = file->CreateStateGraphData();
            file->Release();
        }
    }
    ~HeroGraphFile()
    {
        if (m_data != nullptr)
            m_data->Release();
    }
    HeroGraphFile(const HeroGraphFile&) = delete;
    HeroGraphFile& operator=(const HeroGraphFile&) = delete;

    bool Loaded() const { return m_hero.Loaded() && m_data != nullptr; }
    const HeroModelFile& Hero() const { return m_hero; }
    StateGraphData& Data() const { return *m_data; }
    // Binds "Base" to the hero's file the way the game binds a character's animations.
    bool BindBase() const { return m_data->BindAnimations({}, "[HERO]/", "Base"); }

private:
    std::vector<std::uint8_t> Write()
    {
        StateGraphTokenBuilder graph;
        unsigned char* root = graph.AddToken("state_machine");
        graph.SetName(root, "Root");
        AddContainerOutput(graph, root, stategraph::PoseEdge, "Pose");
        unsigned char* inputs = AddParametersToken(graph, {{"Speed", 0.0f, 2.0f, 1.0f}, {"Lean", 0.0f, 1.0f, 0.0f}});
        graph.SetName(inputs, "Inputs");
        unsigned char* signals = AddEventSourceToken(graph, "Signals", {"Wave", "Stop"});
        unsigned char* slide = graph.AddAnimationSlot("slide");
        unsigned char* lift = graph.AddAnimationSlot("lift");
        unsigned char* sliding = AddAnimSourceToken(graph, {"Sliding", slide, false, 1.0f, {}});
        unsigned char* lifting = AddAnimSourceToken(graph, {"Lifting", lift, false, 1.0f, {}});
        unsigned char* still = AddAnimSourceToken(graph, {"Still", nullptr, false, 1.0f, {}});
        for (unsigned char* child : {inputs, signals, sliding, lifting, still})
            graph.AddChild(root, child);
        SetStateMachineStart(graph, root, SlidingChild);
        SetStateMachineOutputMaps(graph, root, {{-1, -1, 0, 0, 0}});
        Transition(graph, "SlideToLift", sliding, lifting);
        Transition(graph, "LiftToSlide", lifting, sliding);
        Transition(graph, "SlideToStill", sliding, still);

        unsigned char* base = graph.AddAnimationSet("Base");
        unsigned char* heroFile = graph.AddSourceFile(base, "Anims/Hero.gr2", 0, 0);
        graph.SetAnimationSpec(base, 0, heroFile, 0, "Slide");
        graph.SetAnimationSpec(base, 1, heroFile, 2, "Lift");
        unsigned char* strict = graph.AddAnimationSet("Strict");
        graph.AddSourceFile(strict, "Hero.gr2", 3, 1);
        unsigned char* lost = graph.AddAnimationSet("Lost");
        graph.AddSourceFile(lost, "Lost.gr2", 0, 0);
        graph.SetModelHint("Hero", 0);
        graph.SetRoot(root);
        return graph.Write(modelfile::PointerWidth32);
    }

    static void Transition(StateGraphTokenBuilder& graph, const char* name, unsigned char* from, unsigned char* to)
    {
        unsigned char* move = AddTransitionToken(graph, "tr_onrequest", from, to);
        graph.Tree().SetString(graph.Part(move, "transitionToken"), graph.PartType(move, "transitionToken"), "Name", name);
        SetTransitionDuration(graph, move, FadeSeconds);
    }

    HeroModelFile m_hero;
    ShortcutFolder m_folder{"[GRAPH]"};
    StateGraphData* m_data = nullptr;
};
