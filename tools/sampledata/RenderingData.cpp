#include "tools/sampledata/RenderingData.h"

#include "tools/sampledata/SampleFolder.h"

#include <string>

namespace
{
struct Priority
{
    const char* name;
    int priority;
};

const Priority kKeyPriorities[] = {
    {"Render Buffers", 4}, {"Viewport", 3}, {"Renderstates Groups", 2}, {"Shader", 1}, {"Material", 0},
};

// The render-states groups in byte order of their names, which is their default order.
const char* const kGroupNames[] = {
    "Alpha blending",        "Alpha blending (Backsides)", "Alpha blending (Double sided)", "Alpha testing",
    "Alpha testing (Double sided)", "Audience Mirror Group", "Decal Topmost", "Decal blending",
    "Decal blending (additive)", "Decal blending (multiply)", "Default", "Downsampling Group",
    "Light shaft blending", "Mirror group", "Shadow Group",
};

std::string Value(const char* name, int value)
{
    return "        <U id=\"" + std::string(name) + "\" val=\"" + std::to_string(value) + "\"/>\n";
}

std::string RenderingDataSet()
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                      "<Root><Section id=\"Cast\"><Section id=\"CastManager\">\n"
                      "<Section id=\"Cast_0\"><T id=\"Name\" val=\"Rendering\"/><I id=\"CastType\" val=\"0\"/>\n"
                      "<Section id=\"Cast\"><Section id=\"Rendering\">\n"
                      "<Section id=\"Member_0\"><T id=\"Name\" val=\"Render Queue Parameters\"/>"
                      "<T id=\"Type\" val=\"RenderQueueParameters\"/><I id=\"MemberType\" val=\"0\"/>\n"
                      "  <Section id=\"Object\">\n"
                      "    <Section id=\"RenderQueue Priorities\">\n";
    for (const Priority& entry : kKeyPriorities)
        xml += Value(entry.name, entry.priority);
    xml += "    </Section>\n    <Section id=\"RenderStates Priorities\">\n";
    int priority = 0;
    for (const char* name : kGroupNames)
        xml += Value(name, priority++);
    return xml + "    </Section>\n  </Section>\n</Section>\n</Section></Section></Section>\n</Section></Section></Root>\n";
}
} // namespace

bool WriteRenderingData(const SampleFolder& folder)
{
    return folder.WriteText("DvdPc/Common/Utils/Rendering.xml", RenderingDataSet());
}
