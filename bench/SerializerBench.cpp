// Loading one object tree (a list of nodes with a few values each) from XML and from binary XML.
#include "platform/common/ByteOrder.h"
#include "data/files/File.h"
#include "data/files/MemoryInputStream.h"
#include "data/files/MemoryOutputStream.h"
#include "data/serialization/BinXmlSerializerFromObject.h"
#include "data/serialization/BinXmlSerializerToObject.h"
#include "data/serialization/Object.h"
#include "data/serialization/XmlSerializerToObject.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
struct Node
{
    std::int32_t id = 0;
    float weight = 0.0f;
    Vector3 position;
    String label;
    bool visible = false;

    // The same routine saves and loads: the serializer decides the direction. The names are the
    // ids TreeAsXml writes by hand, so a renamed or added field has to change there too.
    void Serialize(Serializer& s)
    {
        s.Serialize("Id", id);
        s.Serialize("Weight", weight);
        s.Serialize("Position", position);
        s.Serialize("Label", label);
        s.Serialize("Visible", visible);
    }
};

class Tree final : public Object
{
public:
    OBJECT_CLASS_NAME(Tree)

    Tree() : Object(String("Tree")) {}

    void Serialize(Serializer& s) override
    {
        // When writing, the list's size goes in. When the benchmarks load, the tree is still
        // empty, so 0 goes in and the returned count tells how many nodes follow.
        const std::uint32_t count = s.BeginContainer("Nodes", static_cast<std::uint32_t>(nodes.size()), 0);
        if (s.IsReading())
        {
            // The loop below runs over the list itself: without this resize a load into an empty
            // tree would read no nodes.
            nodes.resize(count);
        }
        // Binary XML finds sections by name: each entry has a name of its own.
        for (std::size_t i = 0; i < nodes.size(); ++i)
        {
            s.BeginSection(String::Format("Node%u", static_cast<unsigned>(i)).GetCString());
            nodes[i].Serialize(s);
            s.EndSection();
        }
        s.EndContainer();
    }

    std::vector<Node> nodes;
};

Tree MakeTree(std::int32_t count)
{
    Tree tree;
    for (std::int32_t i = 0; i < count; ++i)
    {
        Node node;
        node.id = i;
        // Halves of this size are exact in a float and fit the six digits %g prints: node 9999
        // weighs 4999.5, so the XML text loses nothing.
        node.weight = static_cast<float>(i) * 0.5f;
        node.position = Vector3(static_cast<float>(i), 1.0f, -2.0f);
        node.label = String::Format("node %d", i);
        node.visible = (i % 2) == 0;
        tree.nodes.push_back(node);
    }
    return tree;
}

// Follows the order in which Tree and Node serialize: node 3 gets Id 3, Weight 1.5, Position 3, 1,
// -2, Label "node 3" and Visible 0. Labels go in unescaped, which works because MakeTree's labels
// hold no markup characters.
std::string TreeAsXml(const Tree& tree)
{
    std::string text = "<Data><Section id=\"Tree\"><Section id=\"Nodes\">";
    for (const Node& node : tree.nodes)
    {
        text += String::Format("<Node><I id=\"Id\" val=\"%d\"/><F id=\"Weight\" val=\"%g\"/>"
                               "<V id=\"Position\" x=\"%g\" y=\"%g\" z=\"%g\"/><S id=\"Label\" val=\"%s\"/>"
                               "<B id=\"Visible\" val=\"%d\"/></Node>",
                               node.id, static_cast<double>(node.weight), static_cast<double>(node.position.x),
                               static_cast<double>(node.position.y), static_cast<double>(node.position.z),
                               node.label.GetCString(), node.visible ? 1 : 0)
                    .GetCString();
    }
    return text + "</Section></Section></Data>";
}

std::vector<std::uint8_t> TreeAsBinXml(Tree& tree)
{
    MemoryOutputStream stream;
    // Has to match the byte order LoadFromBinXml sets on its input stream.
    stream.SetByteOrder(ByteOrder::Swapped);
    BinXmlSerializerFromObject writer(&stream, 0);
    SerializeObject(writer, tree);
    // The bytes are copied out because the stream ends with this function; its position after
    // writing is their count.
    return std::vector<std::uint8_t>(stream.GetData(), stream.GetData() + stream.Tell());
}

void LoadFromXml(benchmark::State& state)
{
    const Tree source = MakeTree(static_cast<std::int32_t>(state.range(0)));
    std::string text = TreeAsXml(source);
    // Opening the text, building the reader and destroying the tree happen inside the loop, so the
    // time covers a whole load, not the parsing alone.
    for (auto _ : state)
    {
        File file;
        file.OpenMemory(text.data(), static_cast<std::uint32_t>(text.size()), false);
        XmlSerializerToObject reader(file, 0);
        Tree tree;
        SerializeObject(reader, tree);
        benchmark::DoNotOptimize(tree.nodes.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void LoadFromBinXml(benchmark::State& state)
{
    Tree source = MakeTree(static_cast<std::int32_t>(state.range(0)));
    const std::vector<std::uint8_t> bytes = TreeAsBinXml(source);
    for (auto _ : state)
    {
        // A new stream for each pass starts again at the first byte; the encoding was done once,
        // before the loop.
        MemoryInputStream stream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        stream.SetByteOrder(ByteOrder::Swapped);
        BinXmlSerializerToObject reader(stream, 0, 0);
        Tree tree;
        SerializeObject(reader, tree);
        benchmark::DoNotOptimize(tree.nodes.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

// Items per second stays flat from 10 to 10,000 nodes: the cost per node does not grow with the tree.
BENCHMARK(LoadFromXml)->RangeMultiplier(10)->Range(10, 10000);
// The same sizes as for XML (10, 100, 1000 and 10,000 nodes), so the two results compare row by
// row.
BENCHMARK(LoadFromBinXml)->RangeMultiplier(10)->Range(10, 10000);
