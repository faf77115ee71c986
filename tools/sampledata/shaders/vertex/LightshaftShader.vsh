// Light shafts: fade where the shaft is seen edge-on, from the angle between its normal and the eye.
float4x4 matrixWorldViewProjection;
float4x4 matrixWorld;
float3 eyePosition;

struct VertexOutput
{
    float4 position : POSITION;
    float2 uv : TEXCOORD0;
    float fade : TEXCOORD1;
};

VertexOutput main(float4 position : POSITION, float3 normal : NORMAL, float2 uv : TEXCOORD0)
{
    VertexOutput output;
    float3 world = mul(matrixWorld, position).xyz;
    output.position = mul(matrixWorldViewProjection, position);
    output.uv = uv;
    output.fade = abs(dot(normalize(mul((float3x3)matrixWorld, normal)), normalize(eyePosition - world)));
    return output;
}
