// Transforms the position and passes the texture coordinate on.
float4x4 matrixWorldViewProjection;

struct VertexInput
{
    float4 position : POSITION;
    float2 uv : TEXCOORD0;
};

struct VertexOutput
{
    float4 position : POSITION;
    float2 uv : TEXCOORD0;
};

VertexOutput main(VertexInput input)
{
    VertexOutput output;
    output.position = mul(matrixWorldViewProjection, input.position);
    output.uv = input.uv;
    return output;
}
