// Transforms the position; nothing else reaches the pixel program.
float4x4 matrixWorldViewProjection;

float4 main(float4 position : POSITION) : POSITION
{
    return mul(matrixWorldViewProjection, position);
}
