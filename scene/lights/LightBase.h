#pragma once

#include "foundation/text/String.h"

class Serializer;
class ShaderMaterial;

// The common base of the lights. A light draws nothing: it owns a ShaderMaterial named after its
// material name, its aspects (Emitter, Positioned, Oriented, Attenuated) write their values into it as
// constants named parameter prefix + suffix, and it publishes the material in the MaterialRegistry so
// that materials whose definitions name it link it and their shaders see the constants.
//
// The aspects derive virtually from this class, so a light kind that combines several of them has one
// base. A copy gets a ShaderMaterial of its own and starts unpublished and outside the LightManager.
//
//   PointLight* light = new PointLight();          // published as "pointLight", managed
//   light->SetColor(Color(1.0f, 0.5f, 0.0f, 1.0f)); // writes "pointLightColor" at once
class LightBase
{
public:
    // The light kind enters the LightManager itself (LightKind): SetManaged reaches the kind's
    // SetInManager, which is pure here, and a virtual call made while LightBase is being built would call
    // that pure version and end the program.
    LightBase(const String& materialName, const String& parameterPrefix, bool registered);
    // Copies the names; the copy's new ShaderMaterial is neither published nor managed.
    LightBase(const LightBase& other);
    // Takes this light out of the registry and the manager, then gives it a new ShaderMaterial named
    // after the other's material name. The light kinds' assignments then have every aspect republish.
    LightBase& operator=(const LightBase& other);

    // Told true after a lighting setup has published and managed a new light, false at the start of
    // an assignment. The light kinds do nothing with it.
    virtual void StateHook(bool active);
    virtual void SetRegistered(bool registered);
    // Enters or leaves the LightManager through SetInManager.
    virtual void SetManaged(bool managed);
    // The light kinds do nothing and answer false.
    virtual bool Update(float dt) = 0;
    virtual void Collect() = 0;
    // "Material Name" and "Parameter Prefix"; a change of either has the MaterialRegistry notify, so that
    // sub-materials find the light under its new name.
    virtual void Serialize(Serializer& serializer);
    // Unpublishes when published and releases the ShaderMaterial.
    virtual ~LightBase();

    ShaderMaterial* GetShaderMaterial() const { return m_shaderMaterial; }
    const String& GetMaterialName() const { return m_materialName; }
    // Renames the ShaderMaterial as well.
    void SetMaterialName(const String& name);
    const String& GetParameterPrefix() const { return m_parameterPrefix; }
    // The constants of the old prefix stay in the ShaderMaterial; later changes go to the new one.
    void SetParameterPrefix(const String& prefix) { m_parameterPrefix = prefix; }
    bool IsRegistered() const { return m_registered; }
    bool IsManaged() const { return m_managed; }

protected:
    // Adds the light to the LightManager, or removes it.
    virtual void SetInManager(bool inManager) = 0;

    // The published name of one of the light's constants.
    String ConstantName(const char* suffix) const { return m_parameterPrefix + suffix; }

private:
    ShaderMaterial* m_shaderMaterial;
    String m_materialName;
    String m_parameterPrefix;
    bool m_registered = false;
    bool m_managed = false;
};
