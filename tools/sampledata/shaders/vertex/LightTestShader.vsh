// The light test: the world normal, untextured.
float4x4 matrixWorldViewProjection;
float4x4 matrixWorld;

struct VertexOutput
{
    float4 position : POSITION;
    float3 normal : TEXCOORD0;
};

VertexOutput main(float4 position : POSITION, float3 normal : NORMAL)
{
    VertexOutput output;
    output.position = mul(matrixWorldViewProjection, position);
    output.normal = normalize(mul((float3x3)matrixWorld, normal));
    return output;
}
