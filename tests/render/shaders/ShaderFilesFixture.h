#pragma once

#include "data/files/FileSystem.h"
#include "render/shaders/DeviceStateCache.h"
#include "render/shaders/MatrixStack.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/render/device/DeviceFixture.h"
#include "tests/support/CapturedLog.h"

#include <algorithm>
#include <string>
#include <vector>

// An open device, a MatrixStack instance and a temporary folder reached through the shortcut "[SP]",
// in which tests write shader sources and libraries.
class ShaderFilesFixture : public DeviceFixture
{
protected:
    ShaderFilesFixture()
    {
        Open();
        MatrixStack::SetInstance(&m_matrixStack);
        FileSystem::GetInstance()->AddShortcut("[SP]", String((m_folder.Path().string() + "/").c_str()));
        ClearCalls();
    }

    ~ShaderFilesFixture() override
    {
        FileSystem::GetInstance()->RemoveShortcut("[SP]");
        MatrixStack::SetInstance(nullptr);
    }

    void Write(const std::string& name, const std::string& text) { m_folder.WriteFile(name, text); }

    // The captured messages without the file system's "Open filename=" lines.
    static std::vector<std::string> Messages(const CapturedLog& log)
    {
        std::vector<std::string> messages = log.Messages();
        messages.erase(std::remove_if(messages.begin(), messages.end(),
                                      [](const std::string& message) { return message.rfind("Open filename=", 0) == 0; }),
                       messages.end());
        return messages;
    }

    TemporaryFolder m_folder;
    MatrixStack m_matrixStack;
};
