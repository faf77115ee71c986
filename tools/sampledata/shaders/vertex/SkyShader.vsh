// The sky dome: its texture drifts sideways by speed units a second.
float4x4 matrixWorldViewProjection;
float speed;
float time;

struct VertexOutput
{
    float4 position : POSITION;
    float2 uv : TEXCOORD0;
};

VertexOutput main(float4 position : POSITION, float2 uv : TEXCOORD0)
{
    VertexOutput output;
    output.position = mul(matrixWorldViewProjection, position);
    output.uv = uv + float2(speed * time, 0.0);
    return output;
}
