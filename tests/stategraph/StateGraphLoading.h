#pragma once

#include "modelfile/container/FileReading.h"
#include "modelfile/container/LoadedFileAccess.h"
#include "stategraph/character/CharacterInfoType.h"
#include "stategraph/context/TokenContext.h"
#include "stategraph/factory/CreateFromToken.h"
#include "stategraph/nodes/Container.h"
#include "stategraph/nodes/Node.h"
#include "stategraph/runtime/StateGraphMemory.h"
#include "stategraph/tokens/TokenRecords.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// Reading graphs back the way the game does: a state-graph file in memory through the model-file reader,
// its character info checked, and the graph's objects made from the root state machine's token through
// a token context. Containers make their children; GraphObjects also makes every token a container part
// lists that no object has been made for, then captures every node's links.
//
//   LoadedStateGraph file(builder.Write(PointerWidth32));
//   stategraph::token_context context(file.Info()->NumUniqueTokenized);
//   GraphObjects graph(context, *file.Info());

class LoadedStateGraph
{
public:
    explicit LoadedStateGraph(const std::vector<std::uint8_t>& bytes)
        : m_bytes(bytes), m_file(modelfile::ReadEntireFileFromBuffer(static_cast<std::int32_t>(m_bytes.size()), m_bytes.data()))
    {
    }
    ~LoadedStateGraph() { modelfile::ReleaseFile(m_file); }
    LoadedStateGraph(const LoadedStateGraph&) = delete;
    LoadedStateGraph& operator=(const LoadedStateGraph&) = delete;

    modelfile::LoadedFile* File() const { return m_file; }
    // The root when the file was read and its tree lies inside it; else null.
    const stategraph::character_info* Info() const
    {
        if (m_file == nullptr || !modelfile::FileRootIsSound(m_file))
            return nullptr;
        return static_cast<const stategraph::character_info*>(modelfile::GetFileRoot(m_file).Object);
    }

private:
    std::vector<std::uint8_t> m_bytes;
    modelfile::LoadedFile* m_file;
};

class GraphObjects
{
public:
    GraphObjects(stategraph::token_context& context, const stategraph::character_info& info) : m_context(context)
    {
        const stategraph::variant_reference root = info.StateMachine;
        Make(root.Type, root.Object);
        for (std::size_t i = 0; i < m_made.size(); ++i)
            MakeChildren(m_made[i]);
        for (stategraph::tokenized* object : m_made)
            Gather(object);
        for (stategraph::tokenized* object : m_all)
            if (stategraph::node* asNode = object->AsNode())
                asNode->CaptureSiblingLinks();
    }
    ~GraphObjects()
    {
        for (auto object = m_made.rbegin(); object != m_made.rend(); ++object)
            stategraph::Destroy(__FILE__, __LINE__, *object);
    }
    GraphObjects(const GraphObjects&) = delete;
    GraphObjects& operator=(const GraphObjects&) = delete;

    // Every object of the graph: the ones made here and, after each container, the children it made.
    const std::vector<stategraph::tokenized*>& Made() const { return m_all; }
    stategraph::node* Node(std::uint32_t uid) const
    {
        stategraph::tokenized* found = m_context.FindByUID(uid);
        return found != nullptr ? found->AsNode() : nullptr;
    }

private:
    void Make(const modelfile::DataTypeMember* type, void* object)
    {
        if (object == nullptr || m_context.FindByToken(object) != nullptr)
            return;
        if (stategraph::tokenized* made = stategraph::CreateFromToken(&m_context, type, object))
            m_made.push_back(made);
    }

    void MakeChildren(stategraph::tokenized* object)
    {
        const auto* part = static_cast<const stategraph::container_token*>(object->FindTokenPart("containerToken"));
        for (std::int32_t i = 0; part != nullptr && part->ChildTokens != nullptr && i < part->ChildTokenCount; ++i)
        {
            const stategraph::variant_reference child = part->ChildTokens[i];
            Make(child.Type, child.Object);
        }
    }

    void Gather(stategraph::tokenized* object)
    {
        m_all.push_back(object);
        stategraph::container* holder = object->AsContainer();
        for (std::int32_t i = 0; holder != nullptr && i < holder->GetChildCount(); ++i)
            Gather(holder->GetChild(i));
    }

    stategraph::token_context& m_context;
    // Destroyed here (a container destroys its children itself).
    std::vector<stategraph::tokenized*> m_made;
    std::vector<stategraph::tokenized*> m_all;
};

// A written graph read back and built in a context of its own (sized by the file's token count); a file
// that cannot be read throws.
//
//   const LoadedGraph loaded(builder.Write(PointerWidth32));
//   stategraph::node* blend = loaded.Graph().Node(500);
class LoadedGraph
{
public:
    explicit LoadedGraph(const std::vector<std::uint8_t>& bytes)
        : m_file(bytes), m_context(CheckedInfo().NumUniqueTokenized), m_graph(m_context, CheckedInfo())
    {
    }

    const LoadedStateGraph& File() const { return m_file; }
    stategraph::token_context& Context() { return m_context; }
    const GraphObjects& Graph() const { return m_graph; }

private:
    const stategraph::character_info& CheckedInfo() const
    {
        if (m_file.Info() == nullptr)
            throw std::runtime_error("the state-graph file could not be read");
        return *m_file.Info();
    }

    LoadedStateGraph m_file;
    stategraph::token_context m_context;
    GraphObjects m_graph;
};

// The messages of the state-graph runtime among those captured (the reader's own are left out).
inline std::vector<std::string> StateGraphMessages(const CapturedRuntimeLog& log)
{
    std::vector<std::string> messages;
    for (const CapturedRuntimeLog::Entry& entry : log.Entries())
        if (entry.origin == modelfile::LogOrigin::StateGraph)
            messages.push_back(entry.message);
    return messages;
}

// The source names that the state-graph runtime's captured messages carry, in order.
inline std::vector<std::string> StateGraphMessageSources(const CapturedRuntimeLog& log)
{
    std::vector<std::string> sources;
    for (const CapturedRuntimeLog::Entry& entry : log.Entries())
        if (entry.origin == modelfile::LogOrigin::StateGraph)
            sources.push_back(entry.sourceFile);
    return sources;
}
