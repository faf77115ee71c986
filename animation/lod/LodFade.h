#pragma once

// Where level-of-detail sampling starts to fade bones out below the allowed error, and the fade's scale
// per unit of error across the band from that start to the allowed error.
//
//   const LodFade fade = ComputeLODFade(allowedError);

struct LodFade
{
    float start;
    float scale;
};

// Start 0.8 e and scale 1 / (e - 0.8 e); both 0 when e <= 0.
LodFade ComputeLODFade(float allowedError);
