// The depth pre-pass: the distance to the eye goes to the pixel program.
float4x4 matrixWorldViewProjection;
float4x4 matrixWorld;
float3 eyePosition;

struct VertexOutput
{
    float4 position : POSITION;
    float depth : TEXCOORD0;
};

VertexOutput main(float4 position : POSITION)
{
    VertexOutput output;
    output.position = mul(matrixWorldViewProjection, position);
    output.depth = length(mul(matrixWorld, position).xyz - eyePosition);
    return output;
}
