#pragma once

// Keeps the shared camera skeleton file loaded from start-up to shutdown, so that cameras coming and
// going find it in the model-file cache. A skeleton file that exists but cannot be read is held all the
// same; a missing one is named by the cache, and nothing is held.
//
//   LoadCameraSkeleton();    // start-up thread
//   ReleaseCameraSkeleton(); // shutdown
void LoadCameraSkeleton();
// Drops the reference (deleting the file record when it was the last); nothing when none is held.
void ReleaseCameraSkeleton();
