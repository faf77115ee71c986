// What the normal-mapped world-space vertex programs pass on, and the helpers of their surfaces.

// What WorldSpaceN passes on.
struct SurfaceInput
{
    float2 uv : TEXCOORD0;
    float3 worldPosition : TEXCOORD1;
    float3 normal : TEXCOORD2;
    float3 tangent : TEXCOORD3;
    float3 binormal : TEXCOORD4;
    float3 toEye : TEXCOORD5;
};

// What WorldSpaceNLM passes on: the light map's coordinate instead of the world position.
struct LightMappedInput
{
    float2 uv : TEXCOORD0;
    float2 lightMapUv : TEXCOORD1;
    float3 normal : TEXCOORD2;
    float3 tangent : TEXCOORD3;
    float3 binormal : TEXCOORD4;
    float3 toEye : TEXCOORD5;
};

// A normal map's texel (0 to 1 per axis) in the tangent frame, turned into a world normal.
float3 MappedNormal(float4 texel, float3 normal, float3 tangent, float3 binormal)
{
    float3 bump = texel.xyz * 2.0 - 1.0;
    return normalize(bump.x * tangent + bump.y * binormal + bump.z * normal);
}

// Lambert term and highlight of a directional light (direction the light shines in).
float3 DirectionalLight(float4 colour, float3 direction, float3 normal, float3 toEye, float power)
{
    float3 toLight = -normalize(direction);
    float highlight = pow(saturate(dot(reflect(-toLight, normal), normalize(toEye))), power);
    return colour.rgb * (saturate(dot(normal, toLight)) + highlight);
}
