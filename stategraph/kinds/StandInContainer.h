#pragma once

#include "stategraph/nodes/Container.h"

#include <cstdint>

namespace stategraph
{
struct kind_description;

// The stand-in of a container kind whose own class is not part of the program yet (a state machine, a
// blend graph): a plain container that carries the kind's name and visitor entry, builds and binds its
// children and forwards time to them, and copies its kind part on the first edit. Children never loop as
// far as it can tell.
class stand_in_container final : public container
{
public:
    stand_in_container(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken);
    ~stand_in_container() override;

    const char* GetTypeName() const override;
    void AcceptVisitor(node_visitor& visitor) override;
    void EnsureOwnToken() override;
    bool ChildLoopedWithin(node* child, std::int32_t output, float t, float dt) override;

    // A fresh token: the node's default part, zeroed container and kind parts.
    static bool FillDefaultToken(void* token, const kind_description& kind);

private:
    const kind_description& m_kind;
    void* m_kindPart;
    bool m_kindPartCopied;
};
} // namespace stategraph
