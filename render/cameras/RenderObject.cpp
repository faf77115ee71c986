#include "render/cameras/RenderObject.h"

#include "data/serialization/Serializer.h"

void RenderObject::Serialize(Serializer& serializer)
{
    serializer.BeginSection("Transformation");
    m_transform.Serialize(serializer);
    serializer.EndSection();
}

void RenderObject::Render(RendererInterface& /*renderer*/) {}
