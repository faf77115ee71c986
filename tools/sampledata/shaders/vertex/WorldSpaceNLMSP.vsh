// Mirroring surfaces: as WorldSpaceNLM without the texture shift, plus the position on screen, from
// which the pixel program reads the reflection rendered for the surface's plane.
float4x4 matrixWorldViewProjection;
float4x4 matrixWorld;
float3 eyePosition;

struct VertexInput
{
    float4 position : POSITION;
    float3 normal : NORMAL;
    float3 tangent : TANGENT;
    float3 binormal : BINORMAL;
    float2 uv : TEXCOORD0;
    float2 lightMapUv : TEXCOORD1;
};

struct VertexOutput
{
    float4 position : POSITION;
    float2 uv : TEXCOORD0;
    float2 lightMapUv : TEXCOORD1;
    float3 worldPosition : TEXCOORD2;
    float3 normal : TEXCOORD3;
    float3 tangent : TEXCOORD4;
    float3 binormal : TEXCOORD5;
    float3 toEye : TEXCOORD6;
    float4 screenPosition : TEXCOORD7;
};

VertexOutput main(VertexInput input)
{
    VertexOutput output;
    float4 world = mul(matrixWorld, input.position);
    output.position = mul(matrixWorldViewProjection, input.position);
    output.uv = input.uv;
    output.lightMapUv = input.lightMapUv;
    output.worldPosition = world.xyz;
    output.normal = normalize(mul((float3x3)matrixWorld, input.normal));
    output.tangent = normalize(mul((float3x3)matrixWorld, input.tangent));
    output.binormal = normalize(mul((float3x3)matrixWorld, input.binormal));
    output.toEye = eyePosition - world.xyz;
    output.screenPosition = output.position;
    return output;
}
