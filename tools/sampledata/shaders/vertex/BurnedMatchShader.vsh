// The burning match: vertices near the match head (posMatchRoot, the match's root, plus its length)
// are charred; smoothHeight widens the charred zone. The burn amount goes to the pixel program.
float4x4 matrixWorldViewProjection;
float3 posMatchRoot;
float smoothHeight;

struct VertexOutput
{
    float4 position : POSITION;
    float2 uv : TEXCOORD0;
    float burn : TEXCOORD1;
};

VertexOutput main(float4 position : POSITION, float2 uv : TEXCOORD0)
{
    VertexOutput output;
    output.position = mul(matrixWorldViewProjection, position);
    output.uv = uv;
    output.burn = saturate((position.y - posMatchRoot.y) / max(smoothHeight, 0.0001));
    return output;
}
