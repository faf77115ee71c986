// Light-mapped world-space surfaces without a normal map: the vertex normal, the direction to the eye
// and both texture coordinates.
float4x4 matrixWorldViewProjection;
float4x4 matrixWorld;
float3 eyePosition;

struct VertexInput
{
    float4 position : POSITION;
    float3 normal : NORMAL;
    float2 uv : TEXCOORD0;
    float2 lightMapUv : TEXCOORD1;
};

struct VertexOutput
{
    float4 position : POSITION;
    float2 uv : TEXCOORD0;
    float2 lightMapUv : TEXCOORD1;
    float3 normal : TEXCOORD2;
    float3 toEye : TEXCOORD3;
};

VertexOutput main(VertexInput input)
{
    VertexOutput output;
    float4 world = mul(matrixWorld, input.position);
    output.position = mul(matrixWorldViewProjection, input.position);
    output.uv = input.uv;
    output.lightMapUv = input.lightMapUv;
    output.normal = normalize(mul((float3x3)matrixWorld, input.normal));
    output.toEye = eyePosition - world.xyz;
    return output;
}
