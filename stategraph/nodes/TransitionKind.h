#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/KindPart.h"
#include "stategraph/nodes/LinkedTransition.h"
#include "stategraph/tokens/TokenTypes.h"

#include <cstdint>

// The base of a transition kind Kind (which names itself with KindName, its code with KindCode and the
// source name its part is copied under with SourceFile) with the kind part Part ("<kind>Token"), read in
// place until the first edit copies it. A fresh token gets
// the transition part's defaults and the kind part's (Kind::FillKindPart).
//
//   class tr_onloop : public transition_kind<tr_onloop, probability_part> { ... };

namespace stategraph
{
template <typename Kind, typename Part>
class transition_kind : public linked_transition
{
public:
    transition_kind(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken)
        : linked_transition(context, tokenType, tokenObject, ownsToken),
          m_part(*this, KindPartTypeName<Kind>.data(), Kind::SourceFile)
    {
    }

    static bool FillDefaultToken(void* token, const kind_description&)
    {
        auto* part = static_cast<Part*>(static_cast<kind_token*>(token)->KindPart);
        if (part == nullptr || !FillDefaultTransitionPart(token))
            return false;
        Kind::FillKindPart(*part);
        return true;
    }

    const char* GetTypeName() const override { return Kind::KindName; }
    std::int32_t GetTransitionKind() const override { return Kind::KindCode; }
    void EnsureOwnToken() override
    {
        if (TokenCopied())
            return;
        linked_transition::EnsureOwnToken();
        m_part.Copy();
    }

protected:
    kind_part<Part> m_part;
};
} // namespace stategraph
