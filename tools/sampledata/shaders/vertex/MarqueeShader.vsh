// The marquee screens: the screen's three layers (lettering, background, light matrix) scroll by the
// third component of their parameters, which the shader class advances with the time; the first two
// scale the layer's coordinates.
float4x4 matrixWorldViewProjection;
float4x4 matrixWorld;
float3 eyePosition;
float3 marqueeParams;
float3 backgroundParams;
float3 matrixParams;

struct VertexInput
{
    float4 position : POSITION;
    float3 normal : NORMAL;
    float2 uv : TEXCOORD0;
};

struct VertexOutput
{
    float4 position : POSITION;
    float2 marqueeUv : TEXCOORD0;
    float2 backgroundUv : TEXCOORD1;
    float2 matrixUv : TEXCOORD2;
    float2 uv : TEXCOORD3;
    float3 normal : TEXCOORD4;
    float3 toEye : TEXCOORD5;
};

float2 Scroll(float2 uv, float3 params)
{
    return uv * params.xy + float2(params.z, 0.0);
}

VertexOutput main(VertexInput input)
{
    VertexOutput output;
    float4 world = mul(matrixWorld, input.position);
    output.position = mul(matrixWorldViewProjection, input.position);
    output.marqueeUv = Scroll(input.uv, marqueeParams);
    output.backgroundUv = Scroll(input.uv, backgroundParams);
    output.matrixUv = Scroll(input.uv, matrixParams);
    output.uv = input.uv;
    output.normal = normalize(mul((float3x3)matrixWorld, input.normal));
    output.toEye = eyePosition - world.xyz;
    return output;
}
