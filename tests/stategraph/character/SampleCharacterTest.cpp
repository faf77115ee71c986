/*
 * Loads a character graph from the sample data, binds it to the animation file it names, and makes
 * and releases an instance of it. Binding asks for each file through a callback, whose user
 * pointer is the folder object that reads and keeps the files. That object is declared first in
 * the test, so the graph and its animations stay loaded until the instance is gone.
 */
#include "modelfile/container/FileReading.h"
#include "modelfile/container/LoadedFileAccess.h"
#include "stategraph/character/CharacterBinding.h"
#include "stategraph/character/CharacterInfoFile.h"
#include "stategraph/character/CharacterInfoType.h"
#include "stategraph/character/CharacterInstance.h"
#include "tests/support/SampleData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using namespace stategraph;
using namespace modelfile;

namespace
{
constexpr const char* PresenterFolder = "/DvdPc/Common/Characters/Animation/Moderator/General/";

// Files of the presenter's folder in the sample data, read on request and kept until the end.
class PresenterFolderFiles
{
public:
    ~PresenterFolderFiles()
    {
        // Members are destroyed only after this body, so the byte buffers still exist while the
        // files are released.
        for (auto& [name, file] : m_files)
            ReleaseFile(file);
    }

    LoadedFile* Read(const std::string& name)
    {
        std::ifstream input(SampleDataPath(std::string(PresenterFolder) + name), std::ios::binary);
        // A map does not move its elements when others are added, so buffers handed out for
        // earlier files stay where they are.
        std::vector<std::uint8_t>& bytes = m_bytes[name];
        bytes.assign(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
        LoadedFile*& file = m_files[name];
        file = ReadEntireFileFromBuffer(static_cast<std::int32_t>(bytes.size()), bytes.data());
        return file;
    }

    // Static, so that it can be passed as a plain function pointer; the folder arrives as the
    // untyped last argument. A file that could not be read is passed on as null.
    static void* LoadAnimations(const stategraph::character_info*, const char* name, void* folder)
    {
        LoadedFile* file = static_cast<PresenterFolderFiles*>(folder)->Read(name);
        return file != nullptr ? GetFileInfo(file) : nullptr;
    }

private:
    std::map<std::string, std::vector<std::uint8_t>> m_bytes;
    std::map<std::string, LoadedFile*> m_files;
};
} // namespace

// The presenter's graph of the sample data binds the animation file beside it and makes a character.
TEST(SampleCharacterTest, ThePresentersGraphBindsItsAnimationsAndInstantiates)
{
    PresenterFolderFiles folder;
    stategraph::character_info* info = StateGraphCharacterInfoFromFile(folder.Read("ModeratorGeneral.gsf"));
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(StateGraphBindCharacterFileReferences(info, &PresenterFolderFiles::LoadAnimations, &folder));
    const stategraph::source_file_reference* source =
        ReferenceAt(ReferenceAt(info->AnimationSets, 0)->SourceFileReferences, 0);
    EXPECT_EQ(source->ExpectedAnimCount, 1);
    // Binding has stored the callback's result here.
    ASSERT_NE(source->SourceInfo, nullptr);
    stategraph::character_instance* presenter = StateGraphCreateCharacterInstance(info, 0.0f, 0, nullptr);
    ASSERT_NE(presenter, nullptr);
    StateGraphReleaseCharacterInstance(presenter);
}
