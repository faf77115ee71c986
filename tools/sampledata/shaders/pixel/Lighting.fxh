// The lighting block of the lit world-space programs: the eye, the ambient colour and four point
// lights, each with a colour, a position and an attenuation (constant factor, distance factor, range).
float3 eyePosition;
float4 ambientLightColor;
float4 pointLight0Color;
float4 pointLight1Color;
float4 pointLight2Color;
float4 pointLight3Color;
float3 pointLight0Position;
float3 pointLight1Position;
float3 pointLight2Position;
float3 pointLight3Position;
float3 pointLight0Attenuation;
float3 pointLight1Attenuation;
float3 pointLight2Attenuation;
float3 pointLight3Attenuation;

float3 PointLight(float4 colour, float3 position, float3 attenuation, float3 worldPosition, float3 normal)
{
    float3 toLight = position - worldPosition;
    float distance = length(toLight);
    float reach = saturate(1.0 - distance / attenuation.z) / (attenuation.x + attenuation.y * distance);
    return colour.rgb * saturate(dot(normal, toLight / distance)) * reach;
}

// What the ambient colour and the four point lights give the surface point toEye away from the eye.
float3 PointLighting(float3 toEye, float3 normal)
{
    float3 worldPosition = eyePosition - toEye;
    float3 light = ambientLightColor.rgb;
    light += PointLight(pointLight0Color, pointLight0Position, pointLight0Attenuation, worldPosition, normal);
    light += PointLight(pointLight1Color, pointLight1Position, pointLight1Attenuation, worldPosition, normal);
    light += PointLight(pointLight2Color, pointLight2Position, pointLight2Attenuation, worldPosition, normal);
    light += PointLight(pointLight3Color, pointLight3Position, pointLight3Attenuation, worldPosition, normal);
    return light;
}
