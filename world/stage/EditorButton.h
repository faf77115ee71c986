#pragma once

#include "data/serialization/SerializerHintCallback.h"

class Serializer;

// An editor button of a stage object: a callback hint, the button flag and a placeholder text value
// under the button's name. Readers find nothing to read; only editors act on it.
//
//   SerializeEditorButton(serializer, "Play Anim", SerializerHintCallback::Callback(this, &Audience::OnPlayAnim));
void SerializeEditorButton(Serializer& serializer, const char* name, const SerializerHintCallback::Callback& callback);
