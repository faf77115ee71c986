// A simple normal-mapped surface: the tangent frame and the texture coordinate.
float4x4 matrixWorldViewProjection;
float4x4 matrixWorld;

struct VertexInput
{
    float4 position : POSITION;
    float3 normal : NORMAL;
    float3 tangent : TANGENT;
    float3 binormal : BINORMAL;
    float2 uv : TEXCOORD0;
};

struct VertexOutput
{
    float4 position : POSITION;
    float2 uv : TEXCOORD0;
    float3 normal : TEXCOORD1;
    float3 tangent : TEXCOORD2;
    float3 binormal : TEXCOORD3;
};

VertexOutput main(VertexInput input)
{
    VertexOutput output;
    output.position = mul(matrixWorldViewProjection, input.position);
    output.uv = input.uv;
    output.normal = normalize(mul((float3x3)matrixWorld, input.normal));
    output.tangent = normalize(mul((float3x3)matrixWorld, input.tangent));
    output.binormal = normalize(mul((float3x3)matrixWorld, input.binormal));
    return output;
}
