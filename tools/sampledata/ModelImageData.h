#pragma once

class SampleFolder;

// The model image of the sample data, written with the model-image writer: the sample crate (mesh
// group "Crate" with the meshes "Box" and "Label"), interleaved with 16-bit indices, as
// "[CP]/Props/Crate.gimg".
bool WriteModelImageData(const SampleFolder& folder);
