#pragma once

class SampleFolder;

// The model files of the sample data, written with the project's model-file writer in the layout the
// shipped data uses (32-bit pointers, little-endian, Lz1-compressed sections): the camera skeleton
// "[CP]/Cameras/CameraSkeleton.gr2" (a model whose skeleton holds the bone "jCamera"), the camera clips
// "Game_Intro_Cam.gr2", the main menu's three flights "Intro_Cam_char_sel_01.gr2" to "_03.gr2" and the end
// screen's flight "Intro_Cam_Game_01.gr2" beside it
// (each a track group of the camera model's name, whose "jCamera" track animates the position, the
// orientation and an x scale that carries a 24 mm focal length), and a small prop model with meshes and
// a material, "[CP]/Props/Chair.gr2"; and for the developer states the same prop in
// "[PP]/Common/TestData/StaticModels" and a flight in "[PP]/Common/TestData/AnimatedModels".
bool WriteSampleModels(const SampleFolder& folder);
