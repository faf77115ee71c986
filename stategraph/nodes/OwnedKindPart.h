#pragma once

namespace stategraph
{
class tokenized;

// The kind part of a node kind ("<kind>Token"): read in place from the token until the node's first
// edit, then a copy of the node's own (shallow: lists inside the part stay the file's unless the kind
// copies them too), freed with the node. A missing part (a damaged file) reads as a zeroed one once
// copied; before that Get() is null.
//
//   owned_kind_part m_part{*this, KindName, ownsToken};
//   const auto* flags = static_cast<const blend_part*>(m_part.Get());
class owned_kind_part
{
public:
    // owned: the part belongs to the node already (a fresh token's part).
    owned_kind_part(const tokenized& object, const char* kindName, bool owned);
    ~owned_kind_part();
    owned_kind_part(const owned_kind_part&) = delete;
    owned_kind_part& operator=(const owned_kind_part&) = delete;

    // Makes the part the node's own, once.
    void Copy();
    void* Get() const { return m_part; }
    bool Owned() const { return m_owned; }

private:
    const char* m_kindName;
    void* m_part;
    bool m_owned;
};
} // namespace stategraph
