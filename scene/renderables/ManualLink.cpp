/*
 * Takes a dying or withdrawn link out of the render queues, searching them only when its count of
 * queued items is not zero.
 */
#include "scene/renderables/ManualLink.h"

#include "foundation/diagnostics/Log.h"
#include "scene/queue/RenderQueue.h"

ManualLink::~ManualLink()
{
    if (m_queuedCount == 0)
        return;
    Log("ManualLink::~ManualLink: a link is destroyed while %d queued items still point to it!\n", m_queuedCount);
    RenderQueue::DetachLinkEverywhere(this);
}

void ManualLink::DetachFromQueues()
{
    if (m_queuedCount != 0)
        RenderQueue::DetachLinkEverywhere(this);
}
