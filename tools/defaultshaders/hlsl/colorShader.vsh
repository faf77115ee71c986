// Transforms the position and passes the vertex colour on.
float4x4 matrixWorldViewProjection;

struct VertexInput
{
    float4 position : POSITION;
    float4 color : COLOR0;
};

struct VertexOutput
{
    float4 position : POSITION;
    float4 color : COLOR0;
};

VertexOutput main(VertexInput input)
{
    VertexOutput output;
    output.position = mul(matrixWorldViewProjection, input.position);
    output.color = input.color;
    return output;
}
