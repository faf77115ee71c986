#pragma once

// Keeps the shared camera skeleton file loaded from start-up to shutdown, so that cameras coming and
// going find it in the model-file cache.
//
//   LoadCameraSkeleton();    // start-up thread
//   ReleaseCameraSkeleton(); // shutdown
void LoadCameraSkeleton();
// Drops the reference (deleting the file record when it was the last); nothing when none is held.
void ReleaseCameraSkeleton();
