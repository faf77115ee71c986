// Surfaces without a usable material: the position only.
float4x4 matrixWorldViewProjection;

float4 main(float4 position : POSITION) : POSITION
{
    return mul(matrixWorldViewProjection, position);
}
