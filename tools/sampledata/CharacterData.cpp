/*
 * Builds the sample character's model, graph and animations and writes them in that order,
 * stopping with false at the first write that fails.
 */
#include "tools/sampledata/CharacterData.h"

#include "tools/samplecharacter/SampleCharacter.h"
#include "tools/sampledata/SampleFolder.h"

#include <string>
#include <vector>

namespace
{
bool WriteBytes(const SampleFolder& folder, const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    // Building the string from the iterator range keeps zero bytes, which a C string would end at.
    return folder.WriteText(path, std::string(bytes.begin(), bytes.end()));
}
} // namespace

bool WriteCharacterData(const SampleFolder& folder)
{
    const std::string graphFolder = SampleCharacterGraphFolder;
    return WriteBytes(folder, SampleCharacterModelPath, WriteSampleCharacterModel()) &&
           WriteBytes(folder, graphFolder + SampleCharacterGraphFile, WriteSampleCharacterGraph()) &&
           WriteBytes(folder, graphFolder + SampleCharacterAnimationFile, WriteSampleCharacterAnimations());
}
