// The editing side of state machines: the output maps kept in step with the machine's outputs and
// children, and the inputs of nested graphs kept in step with what the machine offers them.
#include "stategraph/nodes/StateMachineNode.h"

#include "stategraph/character/FileListCount.h"
#include "stategraph/nodes/Conditional.h"
#include "stategraph/nodes/EdgeArrays.h"
#include "stategraph/runtime/StateGraphMemory.h"

#include <cstring>

namespace stategraph
{
namespace
{
// Below any real output index, so ChildOutputRemoving's "entry < output" test passes over it
// without a case of its own.
constexpr std::int32_t NoEntry = -1;

std::int32_t* AllocateEntries(std::int32_t count)
{
    return static_cast<std::int32_t*>(Allocate(__FILE__, __LINE__, ClampedCount(count) * sizeof(std::int32_t)));
}

// A copy of the map's entries with one per child: missing ones (a damaged file) are no entry.
state_machine_output_map CopyOfMap(const state_machine_output_map& stored, std::int32_t children)
{
    // The count starts at 0 and is set only once the list exists, so a failed allocation gives an
    // empty map, not a count over a null pointer.
    state_machine_output_map copy{0, AllocateEntries(children)};
    const std::int32_t storedCount = FileListCount(stored.EntryCount, stored.Entries);
    // With stored entries {0, 1} and four children the copy is {0, 1, -1, -1}; stored entries
    // beyond the last child are dropped.
    for (std::int32_t c = 0; copy.Entries != nullptr && c < children; ++c)
        copy.Entries[c] = c < storedCount ? stored.Entries[c] : NoEntry;
    copy.EntryCount = copy.Entries != nullptr ? children : 0;
    return copy;
}

bool IsSubGraph(node* child)
{
    return child->AsBlendGraph() != nullptr || child->AsStateMachine() != nullptr;
}

// Both the node and its output must match, since one source may feed several inputs of the same
// graph. RefreshSubContainerInputs relies on this to be repeatable: what is already linked is not
// offered again.
bool HasExternalInputLinkedTo(const node& reader, const node* source, std::int32_t output)
{
    for (std::int32_t i = 0; i < reader.GetNumInputs(); ++i)
    {
        std::int32_t linked = -1;
        if (reader.IsInputExternal(i) && reader.GetInputLink(i, &linked) == source && linked == output)
            return true;
    }
    return false;
}
} // namespace

// On entry the part's pointers still refer to the arrays it was copied from; they are replaced
// here by arrays of the machine's own, which the editing methods may then grow, shift and free.
// Counts go through FileListCount first, and a list that cannot be allocated ends with count 0.
void state_machine::OwnPartData(state_machine_part& part)
{
    const std::int32_t mapCount = FileListCount(part.OutputMapCount, part.OutputMaps);
    // Kept because the next statement overwrites part.OutputMaps while the old maps are still to
    // be read.
    const state_machine_output_map* stored = part.OutputMaps;
    part.OutputMaps = static_cast<state_machine_output_map*>(
        Allocate(__FILE__, __LINE__, ClampedCount(mapCount) * sizeof(state_machine_output_map)));
    part.OutputMapCount = part.OutputMaps != nullptr ? mapCount : 0;
    // Sized by the children and not by the stored count, so that a child's index is also its index
    // in each copied map.
    for (std::int32_t m = 0; m < part.OutputMapCount; ++m)
        part.OutputMaps[m] = CopyOfMap(stored[m], GetChildCount());
    const std::int32_t conditionalCount = FileListCount(part.ConditionalCount, part.Conditionals);
    part.Conditionals = static_cast<variant_reference*>(
        Duplicate(__FILE__, __LINE__, part.Conditionals, ClampedCount(conditionalCount) * sizeof(variant_reference)));
    part.ConditionalCount = part.Conditionals != nullptr ? conditionalCount : 0;
}

// Valid only for the machine's own copy of the part: the lists freed here must be those
// OwnPartData or the editing methods allocated. The entry lists go before the array that holds
// their pointers.
void state_machine::FreeOwnPartData()
{
    for (std::int32_t m = 0; m < m_part->OutputMapCount; ++m)
        Free(__FILE__, __LINE__, m_part->OutputMaps[m].Entries);
    Free(__FILE__, __LINE__, m_part->OutputMaps);
    Free(__FILE__, __LINE__, m_part->Conditionals);
}

// The machine's own part, which the editing operations made sure of first (EnsureOwnToken); null when
// that copy could not be made.
state_machine_part* state_machine::PartForEditing()
{
    return m_part.Owned() ? &m_part.Edit() : nullptr;
}

const state_machine_output_map* state_machine::GetOutputMap(std::int32_t externalNumber) const
{
    return externalNumber >= 0 && externalNumber < GetOutputMapCount() ? &m_part->OutputMaps[externalNumber] : nullptr;
}

std::int32_t state_machine::GetOutputMapCount() const
{
    return FileListCount(m_part->OutputMapCount, m_part->OutputMaps);
}

// A missing map, a child out of range and a list shorter than the children all give NoEntry, so
// callers have one case to test.
std::int32_t state_machine::MapEntry(std::int32_t externalNumber, std::int32_t child) const
{
    const state_machine_output_map* map = GetOutputMap(externalNumber);
    if (map == nullptr || child < 0 || child >= FileListCount(map->EntryCount, map->Entries))
        return NoEntry;
    return map->Entries[child];
}

// The output must already exist in the machine, because its external number, type and name are
// read here. The machine's outside output 0 uses what each state already has; for later ones the
// state gains an output, and the index it returns becomes the entry.
void state_machine::AppendMap(std::int32_t output)
{
    state_machine_part* part = PartForEditing();
    if (part == nullptr)
        return;
    const bool first = ExternalOutputNumber(output) == 0;
    state_machine_output_map made{0, AllocateEntries(GetChildCount())};
    for (std::int32_t c = 0; made.Entries != nullptr && c < GetChildCount(); ++c)
    {
        node* child = GetChild(c);
        std::int32_t entry = NoEntry;
        if (IsStateChild(child))
            entry = first ? child->OutputWithExternalNumber(0)
                          : child->AppendOutputEdge(GetOutputType(output), GetOutputName(output));
        made.Entries[made.EntryCount++] = entry;
    }
    // Grown through a local pointer and stored back only on success, so the part keeps its old
    // array and count when growing fails.
    state_machine_output_map* maps = part->OutputMaps;
    if (!GrowArrayByOne(__FILE__, __LINE__, maps, part->OutputMapCount))
    {
        Free(__FILE__, __LINE__, made.Entries);
        return;
    }
    maps[part->OutputMapCount++] = made;
    part->OutputMaps = maps;
}

// Maps behind the removed one move down by one, which keeps a map's position equal to its output's
// external number. The array itself is freed and nulled with the last map.
void state_machine::RemoveMap(std::int32_t externalNumber)
{
    state_machine_part* part = PartForEditing();
    if (part == nullptr || externalNumber < 0 || externalNumber >= part->OutputMapCount)
        return;
    Free(__FILE__, __LINE__, part->OutputMaps[externalNumber].Entries);
    RemoveArrayElement(part->OutputMaps, part->OutputMapCount, externalNumber);
    if (--part->OutputMapCount == 0)
    {
        Free(__FILE__, __LINE__, part->OutputMaps);
        part->OutputMaps = nullptr;
    }
}

// A map whose list cannot grow is left as it was while the others go on, so a caller must check
// the index against EntryCount before writing the new entry, as AddChild does.
void state_machine::AppendMapEntries(std::int32_t entry)
{
    state_machine_part* part = PartForEditing();
    for (std::int32_t m = 0; part != nullptr && m < part->OutputMapCount; ++m)
    {
        state_machine_output_map& map = part->OutputMaps[m];
        std::int32_t* entries = map.Entries;
        if (!GrowArrayByOne(__FILE__, __LINE__, entries, map.EntryCount))
            continue;
        entries[map.EntryCount++] = entry;
        map.Entries = entries;
    }
}

// Closes the gap in each map so that later children's entries move down together with their
// indices: removing child 1 turns {4, 5, 6} into {4, 6}.
void state_machine::RemoveMapEntries(std::int32_t child)
{
    state_machine_part* part = PartForEditing();
    for (std::int32_t m = 0; part != nullptr && m < part->OutputMapCount; ++m)
    {
        state_machine_output_map& map = part->OutputMaps[m];
        if (child < 0 || child >= map.EntryCount)
            continue;
        RemoveArrayElement(map.Entries, map.EntryCount, child);
        if (--map.EntryCount == 0)
        {
            Free(__FILE__, __LINE__, map.Entries);
            map.Entries = nullptr;
        }
    }
}

// Drops dead inputs first, then offers what is available now. When the graph is itself a state
// machine, its AppendInputEdge and DeleteInputEdge run this method again one level down, so a
// change travels through nested machines.
void state_machine::RefreshSubContainerInputs()
{
    for (std::int32_t c = 0; c < GetChildCount(); ++c)
    {
        node* graph = GetChild(c);
        // Backwards, because deleting an input shifts those after it; the indices still to be
        // visited stay valid.
        for (std::int32_t i = graph->GetNumInputs() - 1; IsSubGraph(graph) && i >= 0; --i)
            if (graph->IsInputExternal(i) && graph->GetInputLink(i) == nullptr)
                graph->DeleteInputEdge(i);
    }
    // Gives each nested graph that lacks one an input with the source output's type and name, then
    // links it. An input that could not be added is left unlinked.
    auto offer = [this](node* source, std::int32_t output) {
        for (std::int32_t c = 0; c < GetChildCount(); ++c)
        {
            node* graph = GetChild(c);
            if (!IsSubGraph(graph) || HasExternalInputLinkedTo(*graph, source, output))
                continue;
            const std::int32_t input = graph->AppendInputEdge(source->GetOutputType(output), source->GetOutputName(output));
            if (input >= 0)
                graph->SetInput(input, source, output);
        }
    };
    for (std::int32_t o = 0; o < GetNumOutputs(); ++o)
        if (!IsOutputExternal(o))
            offer(this, o);
    for (std::int32_t c = 0; c < GetChildCount(); ++c)
    {
        node* helper = GetChild(c);
        for (std::int32_t o = 0; !IsStateChild(helper) && o < helper->GetNumOutputs(); ++o)
            if (helper->IsOutputExternal(o))
                offer(helper, o);
    }
}

std::int32_t state_machine::AppendInputEdge(std::int32_t edgeType, const char* name)
{
    const std::int32_t input = container::AppendInputEdge(edgeType, name);
    // A new input brings an inside output with it, and the busy flags are kept per output, so they
    // must cover it before it is asked for anything.
    SizeOutputGuards();
    RefreshSubContainerInputs();
    return input;
}

bool state_machine::DeleteInputEdge(std::int32_t index)
{
    if (!container::DeleteInputEdge(index))
        return false;
    RefreshSubContainerInputs();
    return true;
}

std::int32_t state_machine::AppendOutputEdge(std::int32_t edgeType, const char* name)
{
    EnsureOwnToken();
    // The inside twins count too: a machine that has one input and no outside output already
    // refuses a pose output, so the pose output has to be added before any input.
    if (GetNumOutputs() > 0 && edgeType != ScalarEdge && edgeType != EventEdge)
        return -1;
    const std::int32_t output = container::AppendOutputEdge(edgeType, name);
    if (output < 0)
        return output;
    // Only after the container has added the output, since AppendMap looks up its number, type and
    // name.
    AppendMap(output);
    SizeOutputGuards();
    return output;
}

bool state_machine::DeleteOutputEdge(std::int32_t index)
{
    EnsureOwnToken();
    if (index < 0 || index >= GetNumOutputs())
        return false;
    if (IsOutputExternal(index))
    {
        // The children's outputs that carried it go too; ChildOutputRemoving renumbers the other maps.
        const std::int32_t number = ExternalOutputNumber(index);
        state_machine_part* part = PartForEditing();
        if (part != nullptr && number < part->OutputMapCount)
        {
            // The map is taken out of the part before any child output is deleted. Those deletions
            // come back through ChildOutputRemoving, which edits the maps still in the part; the
            // list walked here must not change under the loop. Nulling Entries keeps RemoveMap
            // from freeing that list.
            const state_machine_output_map removed = part->OutputMaps[number];
            part->OutputMaps[number].Entries = nullptr;
            RemoveMap(number);
            // With removed entries {2, -1}, child 0 loses its output 2 and child 1 is skipped. If
            // another map held 3 for child 0, it then holds 2.
            for (std::int32_t c = 0; c < removed.EntryCount && c < GetChildCount(); ++c)
                if (removed.Entries[c] != NoEntry)
                    GetChild(c)->DeleteOutputEdge(removed.Entries[c]);
            Free(__FILE__, __LINE__, removed.Entries);
        }
    }
    // Told while the index still names this output; after the container's deletion it could name
    // the next one.
    for (std::int32_t i = 0; i < m_conditionalCount; ++i)
        m_conditionals[i]->NodeOutputRemoved(this, index);
    return container::DeleteOutputEdge(index);
}

// An outside output passes its name to the child outputs its map lists. An inside output passes it
// to the children's inputs that are linked to it.
bool state_machine::SetOutputEdgeName(std::int32_t index, const char* name)
{
    EnsureOwnToken();
    if (!container::SetOutputEdgeName(index, name))
        return false;
    const bool external = IsOutputExternal(index);
    for (std::int32_t c = 0; c < GetChildCount(); ++c)
    {
        node* child = GetChild(c);
        if (external)
        {
            const std::int32_t entry = MapEntry(ExternalOutputNumber(index), c);
            if (entry != NoEntry && IsStateChild(child))
                child->SetOutputEdgeName(entry, name);
            continue;
        }
        for (std::int32_t i = 0; i < child->GetNumInputs(); ++i)
        {
            std::int32_t linked = -1;
            if (child->GetInputLink(i, &linked) == this && linked == index)
                child->SetInputEdgeName(i, name);
        }
    }
    return true;
}

bool state_machine::MoveChildToFront(node* child)
{
    EnsureOwnToken();
    const std::int32_t index = IndexOfChild(child);
    if (index < 0)
        return false;
    if (state_machine_part* part = PartForEditing())
    {
        // Children before the moved one shift up by one. With StartState 1, moving child 2 to the
        // front makes StartState 2; moving child 1 itself makes it 0; a start state behind the
        // moved child keeps its index.
        if (part->StartState == index)
            part->StartState = 0;
        else if (part->StartState >= 0 && part->StartState < index)
            ++part->StartState;
        for (std::int32_t m = 0; m < part->OutputMapCount; ++m)
        {
            state_machine_output_map& map = part->OutputMaps[m];
            if (index >= map.EntryCount)
                continue;
            const std::int32_t moved = map.Entries[index];
            // The ranges overlap, hence memmove. For index 2, {4, 5, 6} becomes {6, 4, 5}, the
            // same order the children get.
            std::memmove(map.Entries + 1, map.Entries, sizeof(std::int32_t) * static_cast<std::size_t>(index));
            map.Entries[0] = moved;
        }
    }
    return container::MoveChildToFront(child);
}

std::int32_t state_machine::AddChild(node* child)
{
    EnsureOwnToken();
    // A node that is already a child keeps its index and adds nothing: the container would answer that
    // index too, and going on would give every output map a second entry for the same child, so that the
    // maps no longer line up with the children.
    const std::int32_t existing = IndexOfChild(child);
    if (existing >= 0)
        return existing;
    const std::int32_t index = container::AddChild(child);
    if (index < 0)
        return index;
    // Each map needs its slot for the new child before the loop below writes to Entries[index].
    AppendMapEntries(NoEntry);
    // Parameters and event sources bring outputs to offer, and a nested graph needs inputs for
    // what is already offered; a plain state changes neither.
    if (!IsStateChild(child) || IsSubGraph(child))
        RefreshSubContainerInputs();
    if (!IsStateChild(child))
        return index;
    state_machine_part* part = PartForEditing();
    // A machine with three outside outputs gives the new state two more, for numbers 1 and 2, and
    // records their indices in those maps.
    for (std::int32_t number = 1; part != nullptr && number < part->OutputMapCount; ++number)
    {
        const std::int32_t output = OutputWithExternalNumber(number);
        state_machine_output_map& map = part->OutputMaps[number];
        const std::int32_t entry = output >= 0 ? child->AppendOutputEdge(GetOutputType(output), GetOutputName(output)) : NoEntry;
        if (index < map.EntryCount)
            map.Entries[index] = entry;
    }
    // The first state added to a machine without a start state becomes both the start state and
    // the current object, at time 0.
    if (part != nullptr && part->StartState == -1)
    {
        part->StartState = index;
        MakeCurrent(0.0f, child);
    }
    return index;
}

bool state_machine::RemoveChild(std::int32_t index)
{
    EnsureOwnToken();
    node* child = GetChild(index);
    if (child == nullptr)
        return false;
    // Every child, not only parameters and event sources: a conditional may test a state's output too.
    for (std::int32_t i = 0; i < m_conditionalCount; ++i)
        m_conditionals[i]->ForgetNode(child);
    if (IsStateChild(child))
    {
        // Removes the outside outputs behind the state's first one, which stays with it. Going
        // backwards keeps the remaining indices valid, and without an outside output nothing is
        // deleted. This comes before RemoveMapEntries, while the child still has its index and
        // entries.
        const std::int32_t first = child->OutputWithExternalNumber(0);
        for (std::int32_t o = child->GetNumOutputs() - 1; o > first && first >= 0; --o)
            if (child->IsOutputExternal(o))
                child->DeleteOutputEdge(o);
        // Inputs fed by the machine's parameters and event sources go as well, since those nodes
        // remain in the machine when the child leaves.
        for (std::int32_t i = child->GetNumInputs() - 1; i >= 0; --i)
        {
            node* source = child->GetInputLink(i);
            if (source != nullptr && source->GetParentNode() == this && !IsStateChild(source))
                child->DeleteInputEdge(i);
        }
    }
    RemoveMapEntries(index);
    if (!container::RemoveChild(index))
        return false;
    RefreshSubContainerInputs();
    if (state_machine_part* part = PartForEditing())
    {
        // The children have already closed up here. With StartState 3, removing child 1 makes it
        // 2; removing child 3 itself selects a new start state from those left.
        if (part->StartState == index)
            SelectStartState();
        else if (part->StartState > index)
            --part->StartState;
    }
    // Must follow the StartState update, because GetStartState supplies the replacement. The
    // child's address is only compared, not read through.
    if (m_current == child)
        SetCurrentState(0.0f, GetChild(GetStartState()));
    return true;
}

// Has to run before the output goes, while the number still means the same output to the
// conditionals and the maps.
void state_machine::ChildOutputRemoving(node* child, std::int32_t output)
{
    EnsureOwnToken();
    for (std::int32_t i = 0; i < m_conditionalCount; ++i)
        m_conditionals[i]->NodeOutputRemoved(child, output);
    const std::int32_t index = IndexOfChild(child);
    for (std::int32_t m = 0; index >= 0 && m < GetOutputMapCount(); ++m)
    {
        const std::int32_t entry = MapEntry(m, index);
        if (entry < output)
            continue;
        state_machine_part* part = PartForEditing();
        if (part == nullptr)
            break;
        // Removing output 2 turns an entry 2 into NoEntry and an entry 3 into 2; entries 1 and
        // NoEntry were skipped above.
        part->OutputMaps[m].Entries[index] = entry == output ? NoEntry : entry - 1;
    }
    container::ChildOutputRemoving(child, output);
}

void state_machine::ChildOutputRemoved(node*, bool wasExternal)
{
    EnsureOwnToken();
    // Only outside outputs of children are offered to nested graphs, so losing an inside one
    // leaves their inputs as they are.
    if (wasExternal)
        RefreshSubContainerInputs();
}

void state_machine::ChildOutputAdded(node* child, std::int32_t)
{
    EnsureOwnToken();
    // State outputs are not offered to nested graphs, so the outputs AppendMap and AddChild give
    // to states cause no refresh here.
    if (!IsStateChild(child))
        RefreshSubContainerInputs();
}
} // namespace stategraph
