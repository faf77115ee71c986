#pragma once

class IndexBuffer;

// The device's current index buffer: indexed draws set theirs through this, and the device is asked
// only when it changes. Touched by the rendering thread, which holds the device lock.
void SetCurrentIndexBuffer(IndexBuffer* buffer);
// Forgets the current one (after a device reset).
void ResetCurrentIndexBuffer();
