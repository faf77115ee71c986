// Full-target quads of the post-processing chain: the corner through the screen camera, the texture
// coordinate unchanged.
float4x4 matrixWorldViewProjection;

struct VertexOutput
{
    float4 position : POSITION;
    float2 uv : TEXCOORD0;
};

VertexOutput main(float4 position : POSITION, float2 uv : TEXCOORD0)
{
    VertexOutput output;
    output.position = mul(matrixWorldViewProjection, position);
    output.uv = uv;
    return output;
}
