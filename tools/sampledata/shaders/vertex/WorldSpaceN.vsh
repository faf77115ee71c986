// Lit world-space surfaces with a normal map: the world position, the tangent frame and the direction
// to the eye for the pixel program; the texture coordinate shifted by texOffset0.
float4x4 matrixWorldViewProjection;
float4x4 matrixWorld;
float3 eyePosition;
float2 texOffset0;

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
    float3 worldPosition : TEXCOORD1;
    float3 normal : TEXCOORD2;
    float3 tangent : TEXCOORD3;
    float3 binormal : TEXCOORD4;
    float3 toEye : TEXCOORD5;
};

VertexOutput main(VertexInput input)
{
    VertexOutput output;
    float4 world = mul(matrixWorld, input.position);
    output.position = mul(matrixWorldViewProjection, input.position);
    output.uv = input.uv + texOffset0;
    output.worldPosition = world.xyz;
    output.normal = normalize(mul((float3x3)matrixWorld, input.normal));
    output.tangent = normalize(mul((float3x3)matrixWorld, input.tangent));
    output.binormal = normalize(mul((float3x3)matrixWorld, input.binormal));
    output.toEye = eyePosition - world.xyz;
    return output;
}
