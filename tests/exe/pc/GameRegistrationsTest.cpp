// Classes and resources that register themselves from static initialisers in files nothing else names
// reach the game only when the linker takes their libraries whole. This program is linked like the game
// and checks that every registration the game relies on is there.
//
// A subsystem that adds such registrations adds its rows to kRegistrations (and, for a new factory
// family, a row to kFactoryFamilies).
#include "app/gamestates/GameState.h"
#include "data/files/Decompressor.h"
#include "data/serialization/Factory.h"
#include "data/serialization/Object.h"
#include "editor/core/EditorRegistries.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "render/images/ImageReaderManager.h"
#include "render/images/ImageWriterManager.h"
#include "render/shaders/ResourceManager.h"
#include "render/shaders/Shader.h"
#include "stategraph/factory/FactoryRegistry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

using namespace stategraph;

namespace
{
// Base chooses which registry is asked, and the name is looked up in that one alone. Each instance
// has the plain signature that Registration::isRegistered needs, so a row can store the address of
// InFactory<Shader> or InFactory<Object> directly.
template <typename Base>
bool InFactory(const char* name)
{
    const FactoryRegistry<Base>* registry = FactoryRegistry<Base>::Get();
    // The registry pointer can be null, so it is tested first. A family without a registry then
    // counts as "not registered" and shows up as a failed row instead of crashing the whole
    // program.
    return registry != nullptr && registry->Find(String(name)) != nullptr;
}

// Collects the keys of one registry for the completeness test. A missing registry gives the same
// empty set as a registry without entries, so a family that registers nothing compares equal to an
// empty list in either case. The set also makes the order of registration irrelevant, which
// matters because static initialisers in different files run in no fixed order.
template <typename Base>
std::set<std::string> FactoryNames()
{
    std::set<std::string> names;
    if (const FactoryRegistry<Base>* registry = FactoryRegistry<Base>::Get())
        for (const auto& entry : registry->GetEntries())
            names.insert(entry.first.GetCString());
    return names;
}

// The extension is written without a dot, as in the rows "tga" and "png". Only the presence of a
// reader is checked; no image is decoded.
bool HasImageReader(const char* extension)
{
    return ImageReaderManager::GetInstance()->GetReader(String(extension)) != nullptr;
}

// Readers and writers live in separate managers, so an extension needs a row for each direction it
// relies on: "tga" has both, "png" only a reader row.
bool HasImageWriter(const char* extension)
{
    return ImageWriterManager::GetInstance()->GetWriter(String(extension)) != nullptr;
}

// Takes the full resource name including its path, such as
// "Vantorel/DefaultShader/TextureShader.vsh". It asks only whether the resource exists and does
// not look at its contents.
bool HasResource(const char* name)
{
    return ResourceManager::GetInstance()->Exists(String(name));
}

// The state graph keeps its own table of kinds instead of a FactoryRegistry, so this check goes
// through its lookup function. The result is only compared with null and not used to create
// anything.
bool HasStateGraphKind(const char* name)
{
    return stategraph::FindCreateNew(name) != nullptr;
}

// Counterpart of FactoryNames for the state graph's own table, with the same return type so that
// both fit FactoryFamily::registeredNames.
std::set<std::string> StateGraphKindNames()
{
    std::set<std::string> names;
    // Valid entries have the indices 0 up to the count minus one. Two entries with the same class
    // name would become one in the set, so this list cannot reveal a duplicate.
    for (std::int32_t i = 0; i < stategraph::ValidFactoryEntries(); ++i)
        names.insert(stategraph::FactoryAt(i)->ClassName);
    return names;
}

// One expected registration. The check is a plain function pointer, so factories, image managers,
// resources and state-graph kinds can share one table although each is looked up in a different
// way.
struct Registration
{
    // Used twice: as the label in failure messages and as the key that ties a row to its entry in
    // kFactoryFamilies. Rows whose family has no entry there, such as "image reader" or
    // "resource", are checked for presence only.
    const char* family;
    // Called with the name of the same row. It must ask the registry that the family stands for; a
    // shader row that used InFactory<Object> would search the wrong registry and fail.
    bool (*isRegistered)(const char* name);
    // The exact key of the registration: a class name, a file extension, a resource path or a
    // graph kind, depending on the family. It is a string on purpose of the check: using the class
    // itself here could make the linker pull in its file and hide a registration that the game
    // would lack.
    const char* name;
};

// These labels are shared by both tables so that their texts agree. Each must stay distinct, since
// two families with the same text would have their rows merged in the completeness test.
constexpr const char* kObjects = "Object factory";
constexpr const char* kDecompressors = "Decompressor factory";
constexpr const char* kShaders = "Shader factory";
// The rows of this family stand in two separate groups of the table. That does no harm, because
// the completeness test picks rows by label and not by position.
constexpr const char* kGameStates = "Game-state factory";
constexpr const char* kStateGraphKinds = "State-graph kind";
// Every minigame in the table has two rows: its own class here and its settings class, with "Info"
// appended, in the family below. A new minigame that follows this pattern needs both.
constexpr const char* kMiniGames = "Minigame factory";
constexpr const char* kMiniGameInfos = "Minigame settings factory";
constexpr const char* kSelectionHandlers = "Selection-handler factory";
constexpr const char* kEditorTools = "Editor-tool factory";
// Has no rows in kRegistrations and is used only in kFactoryFamilies, where it states that the
// family is expected to be empty. The first action to register itself will need a row as well.
constexpr const char* kGizmoActions = "Gizmo-action factory";

// Order and grouping serve the reader only. A row such as the one for "Material" asks
// FactoryRegistry<Object> for that name and fails if the registry or the entry is absent. A
// repeated row would merely be checked twice, as the completeness test gathers names in a set. The
// default shaders' resources come in pairs, one .vsh and one .psh, and each half needs its own
// row.
const Registration kRegistrations[] = {
    // Files, data and serialization.
    {kDecompressors, &InFactory<Decompressor>, "DecompressorZLib"},
    {kObjects, &InFactory<Object>, "SerializerHintRange"},
    {kObjects, &InFactory<Object>, "SerializerHintFilename"},
    {kObjects, &InFactory<Object>, "SerializerHintToolTip"},
    {kObjects, &InFactory<Object>, "SerializerHintFlags"},
    {kObjects, &InFactory<Object>, "SerializerHintObjectLink"},
    {kObjects, &InFactory<Object>, "SerializerHintCallback"},
    {kObjects, &InFactory<Object>, "SerializerHintCombobox"},
    // Scene objects that data sets create by class name.
    {kObjects, &InFactory<Object>, "MirrorMapper"},
    {kObjects, &InFactory<Object>, "AmbientLight"},
    {kObjects, &InFactory<Object>, "DirectionalLight"},
    {kObjects, &InFactory<Object>, "LightingSetup"},
    {kObjects, &InFactory<Object>, "Material"},
    {kObjects, &InFactory<Object>, "PointLight"},
    {kObjects, &InFactory<Object>, "ZMKCamera"},
    {kObjects, &InFactory<Object>, "LightShaft"},
    // The game world: props that data sets name.
    {kObjects, &InFactory<Object>, "GameObject"},
    {kObjects, &InFactory<Object>, "StageEnvironment"},
    // The HUD test state's controls, which its test file names.
    {kObjects, &InFactory<Object>, "HudTestControl"},
    // Game flow: the states the stack makes by name.
    {kGameStates, &InFactory<GameState>, "AssetTestState"},
    {kGameStates, &InFactory<GameState>, "HudTestState"},
    {kGameStates, &InFactory<GameState>, "SwfTestState"},
    {kGameStates, &InFactory<GameState>, "TestState"},
    {kGameStates, &InFactory<GameState>, "UnlockablesMenuState"},
    // Camera scenes of the minigames.
    {kObjects, &InFactory<Object>, "Scene"},
    // The minigames.
    {kMiniGames, &InFactory<MiniGame>, "AirhockeyMiniGame"},
    {kMiniGames, &InFactory<MiniGame>, "ArmbrustschiessenMiniGame"},
    {kMiniGames, &InFactory<MiniGame>, "AutokennzeichenMiniGame"},
    {kMiniGames, &InFactory<MiniGame>, "AutoreifenMiniGame"},
    {kMiniGames, &InFactory<MiniGame>, "EisenbahnMiniGame"},
    {kMiniGames, &InFactory<MiniGame>, "FlitschenMiniGame"},
    {kMiniGames, &InFactory<MiniGame>, "KnoepfchenDrueckenMiniGame"},
    {kMiniGames, &InFactory<MiniGame>, "StimmtsMiniGame"},
    {kMiniGames, &InFactory<MiniGame>, "ToveskMiniGame"},
    {kMiniGames, &InFactory<MiniGame>, "WerWeissMehrMiniGame"},
    // The minigames' settings classes.
    {kMiniGameInfos, &InFactory<MiniGameInfo>, "AirhockeyMiniGameInfo"},
    {kMiniGameInfos, &InFactory<MiniGameInfo>, "ArmbrustschiessenMiniGameInfo"},
    {kMiniGameInfos, &InFactory<MiniGameInfo>, "AutokennzeichenMiniGameInfo"},
    {kMiniGameInfos, &InFactory<MiniGameInfo>, "AutoreifenMiniGameInfo"},
    {kMiniGameInfos, &InFactory<MiniGameInfo>, "EisenbahnMiniGameInfo"},
    {kMiniGameInfos, &InFactory<MiniGameInfo>, "FlitschenMiniGameInfo"},
    {kMiniGames, &InFactory<MiniGame>, "BaeumeFaellenMiniGame"},
    {kMiniGameInfos, &InFactory<MiniGameInfo>, "BaeumeFaellenMiniGameInfo"},
    {kMiniGames, &InFactory<MiniGame>, "KartenduellMiniGame"},
    {kMiniGameInfos, &InFactory<MiniGameInfo>, "KartenduellMiniGameInfo"},
    {kMiniGames, &InFactory<MiniGame>, "KerzenAnzuendenMiniGame"},
    {kMiniGameInfos, &InFactory<MiniGameInfo>, "KerzenAnzuendenMiniGameInfo"},
    {kMiniGameInfos, &InFactory<MiniGameInfo>, "KnoepfchenDrueckenMiniGameInfo"},
    {kMiniGames, &InFactory<MiniGame>, "SpaghettiMiniGame"},
    {kMiniGameInfos, &InFactory<MiniGameInfo>, "SpaghettiMiniGameInfo"},
    {kMiniGameInfos, &InFactory<MiniGameInfo>, "KopfrechnenMiniGameInfo"},
    {kMiniGameInfos, &InFactory<MiniGameInfo>, "StimmtsMiniGameInfo"},
    {kMiniGameInfos, &InFactory<MiniGameInfo>, "ToveskMiniGameInfo"},
    {kMiniGames, &InFactory<MiniGame>, "WasIstDasMiniGame"},
    {kMiniGameInfos, &InFactory<MiniGameInfo>, "WasIstDasMiniGameInfo"},
    {kMiniGames, &InFactory<MiniGame>, "WerLuegtMiniGame"},
    {kMiniGameInfos, &InFactory<MiniGameInfo>, "WerLuegtMiniGameInfo"},
    {kMiniGameInfos, &InFactory<MiniGameInfo>, "WerWeissMehrMiniGameInfo"},
    {kMiniGames, &InFactory<MiniGame>, "KopfrechnenMiniGame"},
    {kMiniGames, &InFactory<MiniGame>, "SchaetzenMiniGame"},
    {kMiniGameInfos, &InFactory<MiniGameInfo>, "SchaetzenMiniGameInfo"},
    {kMiniGames, &InFactory<MiniGame>, "KofferPackenMiniGame"},
    {kMiniGameInfos, &InFactory<MiniGameInfo>, "KofferPackenMiniGameInfo"},
    {kMiniGames, &InFactory<MiniGame>, "SortierenMiniGame"},
    {kMiniGameInfos, &InFactory<MiniGameInfo>, "SortierenMiniGameInfo"},
    {kMiniGames, &InFactory<MiniGame>, "ShuffleboardMiniGame"},
    {kMiniGameInfos, &InFactory<MiniGameInfo>, "ShuffleboardMiniGameInfo"},
    {kMiniGames, &InFactory<MiniGame>, "WoLiegtWasMiniGame"},
    {kMiniGames, &InFactory<MiniGame>, "BuchstabensalatMiniGame"},
    {kMiniGameInfos, &InFactory<MiniGameInfo>, "BuchstabensalatMiniGameInfo"},
    {kMiniGameInfos, &InFactory<MiniGameInfo>, "WoLiegtWasMiniGameInfo"},
    {kMiniGames, &InFactory<MiniGame>, "FehlerbilderMiniGame"},
    {kMiniGameInfos, &InFactory<MiniGameInfo>, "FehlerbilderMiniGameInfo"},
    {kMiniGames, &InFactory<MiniGame>, "FremdsprachenMiniGame"},
    {kMiniGameInfos, &InFactory<MiniGameInfo>, "FremdsprachenMiniGameInfo"},
    // The in-game editor, which the game never switches on.
    {kSelectionHandlers, &InFactory<SelectionHandlerBase>, "SelectionHandlerMultipleObjects"},
    {kSelectionHandlers, &InFactory<SelectionHandlerBase>, "SelectionHandlerSingleObject"},
    {kEditorTools, &InFactory<EditorTool>, "RotateTool2D"},
    {kEditorTools, &InFactory<EditorTool>, "RotateTool3D"},
    {kEditorTools, &InFactory<EditorTool>, "ScaleTool2D"},
    {kEditorTools, &InFactory<EditorTool>, "ScaleTool3D"},
    {kEditorTools, &InFactory<EditorTool>, "SelectObjectTool"},
    {kEditorTools, &InFactory<EditorTool>, "TranslateTool2D"},
    {kEditorTools, &InFactory<EditorTool>, "TranslateTool3D"},
    // Render device and GPU resources.
    {"image reader", &HasImageReader, "tga"},
    {"image reader", &HasImageReader, "png"},
    {"image writer", &HasImageWriter, "tga"},
    {kShaders, &InFactory<Shader>, "ColorShader"},
    {kShaders, &InFactory<Shader>, "MissingShader"},
    {kShaders, &InFactory<Shader>, "PositionOnlyShader"},
    {kShaders, &InFactory<Shader>, "TextureColorShader"},
    {kShaders, &InFactory<Shader>, "TextureShader"},
    {kShaders, &InFactory<Shader>, "MultisampleAntiAliasingShader"},
    {kShaders, &InFactory<Shader>, "TextureAlphaOnlyShader"},
    // Scene rendering: the game's shader classes.
    {kShaders, &InFactory<Shader>, "BlurHShader"},
    {kShaders, &InFactory<Shader>, "BlurVShader"},
    {kShaders, &InFactory<Shader>, "DofDLShader"},
    {kShaders, &InFactory<Shader>, "DofDRShader"},
    {kShaders, &InFactory<Shader>, "DofShader"},
    {kShaders, &InFactory<Shader>, "DofUShader"},
    {kShaders, &InFactory<Shader>, "DofXShader"},
    {kShaders, &InFactory<Shader>, "DownsamplingShader"},
    {kShaders, &InFactory<Shader>, "PostmixAAShader"},
    {kShaders, &InFactory<Shader>, "PostmixDofAAShader"},
    {kShaders, &InFactory<Shader>, "PostmixDofShader"},
    {kShaders, &InFactory<Shader>, "PostmixShader"},
    {kShaders, &InFactory<Shader>, "PremixShader"},
    {kShaders, &InFactory<Shader>, "AudienceShader"},
    {kShaders, &InFactory<Shader>, "BurnedMatchShader"},
    {kShaders, &InFactory<Shader>, "CarPaintShader"},
    {kShaders, &InFactory<Shader>, "ClothShader"},
    {kShaders, &InFactory<Shader>, "PropShader"},
    {kShaders, &InFactory<Shader>, "SkinShader"},
    {kShaders, &InFactory<Shader>, "MarqueeShader"},
    {kShaders, &InFactory<Shader>, "MirrorShader"},
    {kShaders, &InFactory<Shader>, "ParallaxShader"},
    {kShaders, &InFactory<Shader>, "PhongLiteShader"},
    {kShaders, &InFactory<Shader>, "PhongShader"},
    {kShaders, &InFactory<Shader>, "SelfIlluminationShader"},
    {kShaders, &InFactory<Shader>, "SkyShader"},
    {kShaders, &InFactory<Shader>, "TerrainShader"},
    {kShaders, &InFactory<Shader>, "DefaultTextureShader"},
    {kShaders, &InFactory<Shader>, "DepthPassShader"},
    {kShaders, &InFactory<Shader>, "DirectionalLightColorShader"},
    {kShaders, &InFactory<Shader>, "DirectionalLightShader"},
    {kShaders, &InFactory<Shader>, "GooShader"},
    {kShaders, &InFactory<Shader>, "LightTestShader"},
    {kShaders, &InFactory<Shader>, "SimpleShader1"},
    {kShaders, &InFactory<Shader>, "SpecialMissingShader"},
    {kShaders, &InFactory<Shader>, "LightshaftShader"},
    {kShaders, &InFactory<Shader>, "ParticleShader"},
    {kShaders, &InFactory<Shader>, "PixelationShader"},
    {kShaders, &InFactory<Shader>, "ShadowShader"},
    // Character state graphs: the kinds of graph objects.
    {kStateGraphKinds, &HasStateGraphKind, "additive_blend"},
    {kStateGraphKinds, &HasStateGraphKind, "aimat_ik"},
    {kStateGraphKinds, &HasStateGraphKind, "anim_source"},
    {kStateGraphKinds, &HasStateGraphKind, "blend"},
    {kStateGraphKinds, &HasStateGraphKind, "blend_graph"},
    {kStateGraphKinds, &HasStateGraphKind, "constant_velocity"},
    {kStateGraphKinds, &HasStateGraphKind, "event_mixer"},
    {kStateGraphKinds, &HasStateGraphKind, "event_source"},
    {kStateGraphKinds, &HasStateGraphKind, "event_renamer"},
    {kStateGraphKinds, &HasStateGraphKind, "lod_protect"},
    {kStateGraphKinds, &HasStateGraphKind, "mask_invert"},
    {kStateGraphKinds, &HasStateGraphKind, "mask_source"},
    {kStateGraphKinds, &HasStateGraphKind, "mask_union"},
    {kStateGraphKinds, &HasStateGraphKind, "masked_combine"},
    {kStateGraphKinds, &HasStateGraphKind, "mirror"},
    {kStateGraphKinds, &HasStateGraphKind, "nway_blend"},
    {kStateGraphKinds, &HasStateGraphKind, "parameters"},
    {kStateGraphKinds, &HasStateGraphKind, "pose_storage"},
    {kStateGraphKinds, &HasStateGraphKind, "selection"},
    {kStateGraphKinds, &HasStateGraphKind, "state_machine"},
    {kStateGraphKinds, &HasStateGraphKind, "timeselect"},
    {kStateGraphKinds, &HasStateGraphKind, "timeshift"},
    {kStateGraphKinds, &HasStateGraphKind, "twobone_ik"},
    {kStateGraphKinds, &HasStateGraphKind, "tr_lastresort"},
    {kStateGraphKinds, &HasStateGraphKind, "tr_onrequest"},
    {kStateGraphKinds, &HasStateGraphKind, "tr_onloop"},
    {kStateGraphKinds, &HasStateGraphKind, "tr_onsubloop"},
    {kStateGraphKinds, &HasStateGraphKind, "tr_onconditional"},
    {kStateGraphKinds, &HasStateGraphKind, "scalar_compare"},
    {kStateGraphKinds, &HasStateGraphKind, "event_triggered"},
    // Game flow's states.
    {kGameStates, &InFactory<GameState>, "MainMenuState"},
    {kGameStates, &InFactory<GameState>, "MiniGameState"},
    {kGameStates, &InFactory<GameState>, "PauseState"},
    {kGameStates, &InFactory<GameState>, "GameEndState"},
    {kGameStates, &InFactory<GameState>, "StartupState"},
    {kObjects, &InFactory<Object>, "StartupScreen"},
    // The engine's default resources.
    {"resource", &HasResource, "Vantorel/MissingTexture"},
    {"resource", &HasResource, "Vantorel/DefaultShader/colorShader.vsh"},
    {"resource", &HasResource, "Vantorel/DefaultShader/colorShader.psh"},
    {"resource", &HasResource, "Vantorel/DefaultShader/MissingShader.vsh"},
    {"resource", &HasResource, "Vantorel/DefaultShader/MissingShader.psh"},
    {"resource", &HasResource, "Vantorel/DefaultShader/PositionOnlyShader.vsh"},
    {"resource", &HasResource, "Vantorel/DefaultShader/PositionOnlyShader.psh"},
    {"resource", &HasResource, "Vantorel/DefaultShader/TextureAlphaOnlyShader.vsh"},
    {"resource", &HasResource, "Vantorel/DefaultShader/TextureAlphaOnlyShader.psh"},
    {"resource", &HasResource, "Vantorel/DefaultShader/TextureColorShader.vsh"},
    {"resource", &HasResource, "Vantorel/DefaultShader/TextureColorShader.psh"},
    {"resource", &HasResource, "Vantorel/DefaultShader/TextureShader.vsh"},
    {"resource", &HasResource, "Vantorel/DefaultShader/TextureShader.psh"},
    {"resource", &HasResource, "Vantorel/DefaultShader/MultisampleAntiAliasingShader.vsh"},
    {"resource", &HasResource, "Vantorel/DefaultShader/MultisampleAntiAliasingShader.psh"},
};

// The factory families whose every class the table must list, so that a new registration is not
// forgotten here.
struct FactoryFamily
{
    // Must have the same text as the label of the family's rows. With a different text no row
    // would match, and each registered class would be reported as unlisted.
    const char* family;
    // Reads the live registry when called and returns the names by value. The table itself holds
    // just the function's address, so building it touches no registry and does not depend on the
    // order of static initialisation.
    std::set<std::string> (*registeredNames)();
};

// Only these families are compared in both directions. Image readers, image writers and resources
// are left out, so an additional one of those does not fail a test, while a missing one that has a
// row still does.
const FactoryFamily kFactoryFamilies[] = {
    {kDecompressors, &FactoryNames<Decompressor>},
    {kObjects, &FactoryNames<Object>},
    {kShaders, &FactoryNames<Shader>},
    // The game states are made by name when the stack pushes them.
    {kGameStates, &FactoryNames<GameState>},
    {kStateGraphKinds, &StateGraphKindNames},
    // The minigames and their settings classes, by class name.
    {kMiniGames, &FactoryNames<MiniGame>},
    {kMiniGameInfos, &FactoryNames<MiniGameInfo>},
    {kSelectionHandlers, &FactoryNames<SelectionHandlerBase>},
    {kEditorTools, &FactoryNames<EditorTool>},
    // No action registers: a tool makes the registry empty on first use.
    {kGizmoActions, &FactoryNames<GizmoAction>},
};

// Checks the direction from table to program: what is listed must be registered. By the time a
// test body runs, the static initialisers of the linked files have done their work, so no setup is
// needed.
TEST(GameRegistrations, EveryRegistrationTheGameReliesOnIsLinkedIn)
{
    // EXPECT rather than ASSERT lets the loop go on after a failure, so one run names all the
    // missing registrations, for example "Shader factory: SkyShader".
    for (const Registration& registration : kRegistrations)
        EXPECT_TRUE(registration.isRegistered(registration.name)) << registration.family << ": " << registration.name;
}

// Checks the other direction as well: what is registered must be listed. If a new shader class
// registers itself without getting a row, its name is in the registry's set but not in the listed
// one, and the test fails until the row is added.
TEST(GameRegistrations, TheTableListsEveryClassOfEachFactoryFamily)
{
    for (const FactoryFamily& family : kFactoryFamilies)
    {
        // Starts empty for each family, so names cannot carry over from the one before.
        std::set<std::string> listed;
        // The string_view makes this a comparison of text. Two bare const char pointers would be
        // compared by address, and equal literals need not share one.
        for (const Registration& registration : kRegistrations)
            if (std::string_view(registration.family) == family.family)
                listed.insert(registration.name);
        // Set equality fails for a surplus name on either side, and the message shows both sets.
        // For the gizmo actions both sides are empty, which counts as a match.
        EXPECT_EQ(family.registeredNames(), listed) << family.family;
    }
}
} // namespace
