/*
 * Writes the characters' models, skeletons, clips, graphs and default textures below one
 * characters folder. WriteSampleCharacters puts out the sample character's own model, graph and
 * animations, then runs the three helpers for the other models and clips, the selection graphs and
 * the textures. The tables at the top decide which characters and clips exist, and the helpers
 * derive file paths from their names. Each step returns false at its first failed write, which
 * ends the whole run and leaves the earlier files in place.
 */
#include "tools/sampledata/SampleCharacters.h"

#include "tools/samplecharacter/SampleCharacter.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleImages.h"

#include <string>
#include <vector>

namespace
{
// Joined to names without a separator, so the closing slash is needed.
constexpr const char* CharacterFolder = "DvdPc/Common/Characters/";

// The characters besides the sample character, each a model over its skeleton.
constexpr const char* OtherCharacters[] = {"Tamo", "StrongGuy", "HippyGirl", "Beau", "HipGuy", "Marvik"};

// Clip files below "[CHARP]/Animation/": the generic clips the minigames register for every player, the
// quiz clips every quiz minigame registers, a "Male" variant of one of them (found first for male
// contestants), the jaw clip, the show intro's poses of the presenter and of the other members, and clips
// of 2 s and 0.2 s with mood variants for the tests.
const std::vector<std::pair<std::string, SampleClipLayout>>& ClipFiles()
{
    // Built on the first call and kept, so callers may hold the reference. Each path is relative
    // to the "Animation/" folder and is followed by the clip's name, its seconds, its bone and two
    // values for its motion. The clip's name is the file's name without its ending, except for
    // "jaw" in jawAnimation.gr2. A clip name may appear again in another folder: buzzerStressedHit
    // lasts 0.5 s in Quiz and 0.2 s in Test.
    static const std::vector<std::pair<std::string, SampleClipLayout>> files = {
        {"Common/jawAnimation.gr2", {"jaw", 0.5f, "bjJaw", 0.2f, 0.2f}},
        {"Tamo/Generic/stand01.gr2", {"stand01", 2.0f, "bjSpine1", 0.0f, 0.05f}},
        {"Tamo/Generic/standLose.gr2", {"standLose", 1.5f, "bjSpine1", 0.3f, 0.1f}},
        {"Tamo/Generic/standLoseIdle.gr2", {"standLoseIdle", 2.0f, "bjSpine1", 0.35f, 0.05f}},
        {"Tamo/Generic/standWin.gr2", {"standWin", 1.5f, "bjSpine1", -0.2f, 0.1f}},
        {"Tamo/Generic/standWinIdle.gr2", {"standWinIdle", 2.0f, "bjSpine1", -0.15f, 0.05f}},
        {"Tamo/Quiz/standNormal.gr2", {"standNormal", 2.0f, "bjSpine1", 0.05f, 0.05f}},
        {"Tamo/Quiz/standRelaxed.gr2", {"standRelaxed", 2.0f, "bjSpine1", -0.05f, 0.05f}},
        {"Tamo/Quiz/standStressed.gr2", {"standStressed", 2.0f, "bjSpine1", 0.15f, 0.1f}},
        {"Tamo/Quiz/buzzerNormal.gr2", {"buzzerNormal", 1.0f, "bjRightUpperArm", 0.3f, 0.05f}},
        {"Tamo/Quiz/buzzerRelaxed.gr2", {"buzzerRelaxed", 1.0f, "bjRightUpperArm", 0.2f, 0.05f}},
        {"Tamo/Quiz/buzzerStressed.gr2", {"buzzerStressed", 1.0f, "bjRightUpperArm", 0.4f, 0.1f}},
        {"Tamo/Quiz/buzzerNormalHit.gr2", {"buzzerNormalHit", 0.5f, "bjRightUpperArm", 0.7f, 0.1f}},
        {"Tamo/Quiz/buzzerRelaxedHit.gr2", {"buzzerRelaxedHit", 0.5f, "bjRightUpperArm", 0.6f, 0.1f}},
        {"Tamo/Quiz/buzzerStressedHit.gr2", {"buzzerStressedHit", 0.5f, "bjRightUpperArm", 0.8f, 0.1f}},
        {"Tamo/Quiz/thinkNormal.gr2", {"thinkNormal", 2.0f, "bjHead", -0.3f, 0.1f}},
        {"Tamo/Quiz/thinkRelaxed.gr2", {"thinkRelaxed", 2.0f, "bjHead", -0.2f, 0.05f}},
        {"Tamo/Quiz/thinkStressed.gr2", {"thinkStressed", 2.0f, "bjHead", -0.4f, 0.15f}},
        {"Tamo/Quiz/quizLose.gr2", {"quizLose", 1.5f, "bjSpine1", 0.3f, 0.1f}},
        {"Tamo/Quiz/quizLoseHold.gr2", {"quizLoseHold", 2.0f, "bjSpine1", 0.35f, 0.05f}},
        {"Tamo/Quiz/quizWin.gr2", {"quizWin", 1.5f, "bjSpine1", -0.2f, 0.1f}},
        {"Tamo/Quiz/quizWinHold.gr2", {"quizWinHold", 2.0f, "bjSpine1", -0.15f, 0.05f}},
        {"Male/Generic/stand01.gr2", {"stand01", 2.0f, "bjSpine1", 0.1f, 0.05f}},
        {"Moderator/General/ready.gr2", {"ready", 2.0f, "bjSpine1", 0.05f, 0.05f}},
        {"Tamo/Generic/idleStanding.gr2", {"idleStanding", 2.0f, "bjSpine1", 0.0f, 0.05f}},
        {"Tamo/Test/clipLong.gr2", {"clipLong", 2.0f, "bjHead", 0.5f, 0.2f}},
        {"Tamo/Test/clipOther.gr2", {"clipOther", 2.0f, "bjSpine1", 0.4f, 0.2f}},
        {"Tamo/Test/clipShort.gr2", {"clipShort", 0.2f, "bjLeftUpperArm", 0.6f, 0.2f}},
        {"Tamo/Test/thinkNormal.gr2", {"thinkNormal", 2.0f, "bjHead", -0.3f, 0.1f}},
        {"Tamo/Test/buzzerStressedHit.gr2", {"buzzerStressedHit", 0.2f, "bjRightUpperArm", 0.8f, 0.1f}},
    };
    return files;
}

// The contestants of the main menu's character selection, each with a selection graph.
constexpr const char* SelectableCharacters[] = {"SchoolTeacher", "StrongGuy", "HippyGirl", "Beau", "HipGuy"};

// Writes the skeletons, the models of the table's characters, the arms and the clip files. The
// sample character gets only its skeleton here; its model comes from WriteSampleCharacters.
bool WriteOtherCharacters(const SampleFolder& folder)
{
    const std::string characters = CharacterFolder;
    // Made once under the sample character's name and written unchanged to the shared file and
    // into each character's folder, so all of them have identical skeleton bytes.
    const std::vector<std::uint8_t> skeleton = WriteSampleCharacterModelFile({SampleCharacterName, false, {}});
    if (!folder.WriteBytes(characters + "Skeleton.gr2", skeleton) ||
        !folder.WriteBytes(characters + SampleCharacterName + "/Skeleton.gr2", skeleton))
        return false;
    for (const char* id : OtherCharacters)
    {
        // The id names both the folder and the file: "Beau" gives
        // "DvdPc/Common/Characters/Beau/Beau", to which ".gr2" is added.
        const std::string model = characters + id + "/" + id;
        if (!folder.WriteBytes(model + ".gr2", WriteSampleCharacterModelFile({id, true, {}})) ||
            !folder.WriteBytes(characters + id + "/Skeleton.gr2", skeleton))
            return false;
    }
    // The first-person arms take the shared skeleton.
    const std::vector<std::string> arms = {"Arm", "arm", "Hand", "Thumb", "Index", "Middle", "Ring", "Pinky"};
    for (const char* gender : {"Male", "Female"})
    {
        // Gives "ArmsMale" and "ArmsFemale". Both models get the same list of name parts, where
        // the full characters pass an empty one, and no Skeleton.gr2 is written to their folders.
        const std::string name = std::string("Arms") + gender;
        if (!folder.WriteBytes(characters + name + "/" + name + ".gr2", WriteSampleCharacterModelFile({name, true, arms})))
            return false;
    }
    // The folders come from the paths themselves, since SampleFolder creates missing directories;
    // a new clip needs only a new row in the table.
    for (const auto& [path, clip] : ClipFiles())
        if (!folder.WriteBytes(characters + "Animation/" + path, WriteSampleCharacterClip(clip)))
            return false;
    return true;
}
// Writes the one animation file the selection graphs share, then a graph for each selectable
// character, such as "selectBeau.gsf". The list is separate from OtherCharacters: it includes the
// sample character and leaves out Tamo and Marvik.
bool WriteSelectGraphs(const SampleFolder& folder)
{
    const std::string graphs = SampleSelectFolder;
    if (!folder.WriteBytes(graphs + SampleSelectAnimationFile, WriteSampleSelectAnimations()))
        return false;
    for (const char* id : SelectableCharacters)
        if (!folder.WriteBytes(graphs + "select" + id + ".gsf", WriteSampleSelectGraph(id)))
            return false;
    return true;
}

// Gives each character and both arms a set of the default textures. The sample character is
// handled on its own because OtherCharacters does not contain it.
bool WriteCharacterTextures(const SampleFolder& folder)
{
    if (!WriteDefaultTextures(folder, std::string(CharacterFolder) + SampleCharacterName + "/Textures/"))
        return false;
    for (const char* id : OtherCharacters)
        if (!WriteDefaultTextures(folder, std::string(CharacterFolder) + id + "/Textures/"))
            return false;
    // These names must stay equal to the ones WriteOtherCharacters puts together from "Arms" and
    // the gender, or the textures land beside no model.
    for (const char* arms : {"ArmsMale", "ArmsFemale"})
        if (!WriteDefaultTextures(folder, std::string(CharacterFolder) + arms + "/Textures/"))
            return false;
    return true;
}
} // namespace

bool WriteSampleCharacters(const SampleFolder& folder)
{
    // Folder and file constants are joined directly, so the folder must end with a slash. The
    // animation file goes beside the graph.
    const std::string graphFolder = SampleCharacterGraphFolder;
    return folder.WriteBytes(SampleCharacterModelPath, WriteSampleCharacterModel()) &&
           folder.WriteBytes(graphFolder + SampleCharacterGraphFile, WriteSampleCharacterGraph()) &&
           folder.WriteBytes(graphFolder + SampleCharacterAnimationFile, WriteSampleCharacterAnimations()) &&
           WriteOtherCharacters(folder) && WriteSelectGraphs(folder) && WriteCharacterTextures(folder);
}
