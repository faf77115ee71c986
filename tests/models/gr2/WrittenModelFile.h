#pragma once

#include "models/gr2/AnimationData.h"
#include "models/gr2/Gr2File.h"
#include "models/gr2/Gr2ResourceManager.h"
#include "models/gr2/Gr2Startup.h"
#include "models/gr2/MeshData.h"
#include "tests/data/files/ShortcutFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// A model file's bytes written into a temporary folder behind a shortcut and loaded through the
// Gr2ResourceManager with the model runtime started; on destruction the file is released and the
// runtime's defaults are restored. Meshes and animations of the file are found by name.
//
//   WrittenModelFile m_written{"[HERO]", "Hero.gr2", WriteHero()};
//   MeshData body = m_written.Mesh("Body");
class WrittenModelFile
{
public:
    WrittenModelFile(const std::string& shortcut, const std::string& name, const std::vector<std::uint8_t>& bytes)
        : m_folder(shortcut)
    {
        InitializeGr2();
        m_folder.WriteFile(name, std::string(bytes.begin(), bytes.end()));
        const std::string path = shortcut + "/" + name;
        m_file = Gr2ResourceManager::GetInstance()->LoadFile(path.c_str());
    }
    ~WrittenModelFile()
    {
        if (m_file != nullptr)
            m_file->Release();
        RestoreGr2RuntimeDefaults();
    }
    WrittenModelFile(const WrittenModelFile&) = delete;
    WrittenModelFile& operator=(const WrittenModelFile&) = delete;

    bool Loaded() const { return m_file != nullptr && m_file->fileInfo != nullptr; }
    Gr2File* File() const { return m_file; }
    ShortcutFolder& Folder() { return m_folder; }

    MeshData Mesh(const char* name) const
    {
        for (std::int32_t m = 0; m < m_file->GetMeshCount(); ++m)
        {
            MeshData found = m_file->GetMesh(m);
            if (std::strcmp(found.GetName(), name) == 0)
                return found;
        }
        ADD_FAILURE() << "no mesh " << name;
        return {};
    }

    AnimationData Animation(const char* name) const
    {
        for (std::int32_t a = 0; a < m_file->GetAnimationCount(); ++a)
        {
            AnimationData clip = m_file->GetAnimation(a);
            if (std::strcmp(clip.GetName(), name) == 0)
                return clip;
        }
        ADD_FAILURE() << "no animation " << name;
        return {};
    }

private:
    ShortcutFolder m_folder;
    Gr2File* m_file = nullptr;
};
