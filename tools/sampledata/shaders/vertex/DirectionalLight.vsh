// Surfaces lit by one directional light: the world normal and the texture coordinate.
float4x4 matrixWorldViewProjection;
float4x4 matrixWorld;

struct VertexOutput
{
    float4 position : POSITION;
    float2 uv : TEXCOORD0;
    float3 normal : TEXCOORD1;
};

VertexOutput main(float4 position : POSITION, float3 normal : NORMAL, float2 uv : TEXCOORD0)
{
    VertexOutput output;
    output.position = mul(matrixWorldViewProjection, position);
    output.uv = uv;
    output.normal = normalize(mul((float3x3)matrixWorld, normal));
    return output;
}
