// Particles: the colour of the particle, its texture coordinate and the view direction for the
// environment reflection.
float4x4 matrixWorldViewProjection;
float4x4 matrixWorld;
float3 eyePosition;

struct VertexOutput
{
    float4 position : POSITION;
    float4 color : COLOR0;
    float2 uv : TEXCOORD0;
    float3 toEye : TEXCOORD1;
};

VertexOutput main(float4 position : POSITION, float4 color : COLOR0, float2 uv : TEXCOORD0)
{
    VertexOutput output;
    output.position = mul(matrixWorldViewProjection, position);
    output.color = color;
    output.uv = uv;
    output.toEye = eyePosition - mul(matrixWorld, position).xyz;
    return output;
}
