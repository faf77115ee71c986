#pragma once

#include "data/files/FileSystem.h"
#include "foundation/core/ServiceSlot.h"
#include "foundation/text/PathUtil.h"
#include "render/services/MenuBackgroundServices.h"
#include "render/shaders/GpuManager.h"
#include "render/shaders/Shader.h"
#include "scene/materials/MaterialDefinitionCache.h"
#include "scene/services/StageEnvironmentServices.h"
#include "tests/render/shaders/ShaderManagerFixture.h"
#include "tests/support/SampleData.h"

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

// A stage environment that tests switch on and off.
class FakeStageEnvironment : public StageEnvironmentServices
{
public:
    bool GetCurrent(StageEnvironmentTextures& current) override
    {
        if (exists)
            current = textures;
        return exists;
    }

    bool exists = false;
    StageEnvironmentTextures textures;
};

class FakeMenuBackground : public MenuBackgroundServices
{
public:
    TextureBase<TextureImpl>* GetTexture() override { return texture; }

    TextureBase<TextureImpl>* texture = nullptr;
};

// The shader and texture managers over the generated sample data: "[SP]" and "[CP]" lead into it and
// the shader programs come from its precompiled libraries. The definition cache is published over its
// definitions ("[MP]"), as the program publishes its own before any material is made. The fake stage
// environment and menu background are installed, both empty.
class SceneShaderFixture : public ShaderManagerFixture
{
protected:
    SceneShaderFixture()
    {
        FileSystem* fileSystem = FileSystem::GetInstance();
        fileSystem->AddShortcut("[SP]", SampleDataPath("/DvdPc/Common/Shaders/").c_str());
        fileSystem->AddShortcut("[CP]", SampleDataPath("/DvdPc/Common/").c_str());
        fileSystem->AddShortcut("[MP]", SampleDataPath("/DvdPc/Common/Materials/Definitions/").c_str());
        GpuManager::GetInstance()->SetBinaryPathResolver(&m_binaryPath);
        MaterialDefinitionCache::SetInstance(&m_definitions);
        ServiceSlot<StageEnvironmentServices>::Install(&m_environment);
        ServiceSlot<MenuBackgroundServices>::Install(&m_background);
    }

    ~SceneShaderFixture() override
    {
        ServiceSlot<MenuBackgroundServices>::Install(nullptr);
        ServiceSlot<StageEnvironmentServices>::Install(nullptr);
        MaterialDefinitionCache::SetInstance(nullptr);
        GpuManager::GetInstance()->SetBinaryPathResolver(nullptr);
        FileSystem::GetInstance()->RemoveShortcut("[MP]");
        FileSystem::GetInstance()->RemoveShortcut("[CP]");
    }

    // The texture of each stage a flush of every sampler value sets, by the anisotropy tests give their
    // textures as a tag.
    static std::map<std::uint32_t, std::uint32_t> FlushedStageTags()
    {
        ClearCalls();
        InvalidateSamplerStates();
        FlushSamplerStates();
        const std::set<std::uint32_t> bound = StagesSetTo("texture");
        std::map<std::uint32_t, std::uint32_t> tags;
        for (const std::string& call : Calls("IDirect3DDevice9::SetSamplerState"))
        {
            unsigned stage = 0;
            unsigned state = 0;
            unsigned value = 0;
            if (std::sscanf(call.c_str(), "IDirect3DDevice9::SetSamplerState(%u, %u, 0x%X)", &stage, &state, &value) == 3 &&
                state == D3DSAMP_MAXANISOTROPY && bound.count(stage) != 0)
                tags[stage] = value;
        }
        return tags;
    }

    // The stages a flush after unbinding clears.
    static std::set<std::uint32_t> FlushedClearedStages()
    {
        ClearCalls();
        FlushSamplerStates();
        return StagesSetTo("null");
    }

    // The stages the logged SetTexture calls set to a texture ("texture") or to none ("null").
    static std::set<std::uint32_t> StagesSetTo(const std::string& texture)
    {
        std::set<std::uint32_t> stages;
        for (const std::string& call : Calls("IDirect3DDevice9::SetTexture"))
        {
            unsigned stage = 0;
            if (std::sscanf(call.c_str(), "IDirect3DDevice9::SetTexture(%u,", &stage) == 1 &&
                call == "IDirect3DDevice9::SetTexture(" + std::to_string(stage) + ", " + texture + ")")
                stages.insert(stage);
        }
        return stages;
    }

    // The call SetOnDevice makes for the shader's pixel program, which tells a draw's pass in the log.
    std::string PixelProgramCall(Shader* shader)
    {
        Device().InvalidateStateCache();
        ClearCalls();
        shader->SetOnDevice();
        const std::vector<std::string> calls = Calls("IDirect3DDevice9::SetPixelShader(");
        return calls.empty() ? std::string() : calls.back();
    }

    // The sample data's precompiled library of a program: "<root>/Common/Shaders/" becomes
    // "<root>/Pc/Shaders/", the extension ".q7".
    static String BinaryPath(const String& path)
    {
        String resolved = FileSystem::GetInstance()->ResolvePath(path);
        resolved.ReplaceNoCase("\\Common\\Shaders\\", "\\Pc\\Shaders\\");
        return PathUtil::ReplaceExtension(resolved, "q7");
    }

    GpuManager::BinaryPathResolver m_binaryPath{&BinaryPath};
    MaterialDefinitionCache m_definitions;
    FakeStageEnvironment m_environment;
    FakeMenuBackground m_background;
};
