// A textured surface as it is: the position through the camera, the texture coordinate unchanged.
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
