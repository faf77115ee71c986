#pragma once

#include "app/ContentPaths.h"
#include "foundation/text/String.h"

// Where the game's data lies. The data roots below name the shipped PC data relative to the current
// folder; Initialize defines the bracketed shortcuts every resource path starts with:
//
//   [PP]   project root "DvdPc\"
//   [CP]   common root "DvdPc\Common\"
//   [SP]   shader root "DvdPc\Common\Shaders\"
//   [MP]   "[CP]/Materials/Definitions"
//   [PFP]  PC platform root "DvdPc\Pc\"
//   [GCP]  game-content root (empty)
//   [SCP]  shader-content root (empty)
//   [UI_BASE]   "Common/UIPath/path" of the settings, else "[PP]/Common/Ui"
//   [ENV_BASE]  "Common/EnvironmentPath/path", else "[PP]/Common/Environments"
//   [CHAR_BASE] and [CHARP]  "Common/CharacterPath/path", else "[PP]/Common/Characters"
//
// and creates the content path resolvers (ContentPaths.h) that the resource managers use; while it runs,
// the problem lines on standard error name a model where the PC data holds it (NameContentFileOnDisk).
// The application's start-up thread initialises it and the application's exit shuts it down.
class GameEnvironment
{
public:
    // The game's title, the name of its folder in the user's documents folder.
    static constexpr const char* TITLE = "Velmora";

    static const String& GetProjectRoot();
    static const String& GetCommonRoot();
    static const String& GetShaderRoot();
    static const String& GetPlatformRoot();
    static const String& GetGameContentRoot();
    static const String& GetShaderContentRoot();
    // Moves the data to another folder: the project root becomes base + "/" and the roots inside it
    // (common, shader, PC platform) move with it. Takes effect at the next Initialize.
    static void SetBaseFolder(const String& base);
    // Gives back every root the program starts with (the shipped ones, empty content roots).
    static void RestoreShippedRoots();
    static void SetGameContentRoot(const String& root);
    // Whether the project root is a folder: the program is started in the folder that holds the data.
    static bool HasDataFolder();

    // Defines the shortcuts, then makes the resolvers (textures, models, sounds, shader binaries).
    void Initialize();
    // Drops the texture, model and shader-binary resolvers and removes the shortcuts "[SCP]", "[GCP]"
    // and "[PFP]". The sound resolver stays valid: the sound engine keeps using it until it shuts
    // down, after the application.
    void Shutdown();

    // The resolvers, bound from Initialize on (empty before); a manager keeps a pointer.
    const PathResolver& GetTexturePathResolver() const { return m_textureResolver; }
    const PathResolver& GetModelPathResolver() const { return m_modelResolver; }
    const PathResolver& GetSoundPathResolver() const { return m_soundResolver; }
    const PathResolver& GetShaderBinaryPathResolver() const { return m_shaderBinaryResolver; }

    // The documents folder + separator + TITLE, created when missing ("" when there is no documents
    // folder; nothing is created then). The display-mode file and the save file live there.
    static String GetUserFolder();

private:
    PathResolver m_textureResolver;
    PathResolver m_modelResolver;
    PathResolver m_soundResolver;
    PathResolver m_shaderBinaryResolver;
};
