#pragma once

class SampleFolder;

// The seventeen standard material definitions ("*.material.xml" in "[MP]",
// DvdPc/Common/Materials/Definitions): each names the shader class that draws it and declares the
// constants and texture channels that class reads, with defaults, editor groups and sub-parameters, and
// links the constants other objects publish (the lights, the camera) through sub-materials. False when
// a file cannot be written.
bool WriteMaterialData(const SampleFolder& folder);
