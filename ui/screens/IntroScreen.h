#pragma once

#include "foundation/core/NonCopyable.h"
#include "foundation/text/String.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class IntroScreenInfo;
class UiAssetRequestList;
class UiCamera;
class UiCharacter;
class VoiceApparatus;
struct PlayerListEntry;

// The start of a show: every member of both sides stands in a row on the side's half of the stage (the
// positions of IntroScreenInfo), the moderator stands ready, the audience claps and cheers, the camera
// flies along "[CP]/Cameras/Game_Intro_Cam.gr2" and the moderator announces the show (ID_INTRO_SHOW)
// through the intro's own VoiceApparatus. The intro ends END_DELAY seconds after both the camera flight
// and the announcement (with VOICE_TAIL after it) have finished, or END_DELAY seconds after the player
// skips. The minigame manager creates it, updates and renders it every frame until Update answers true,
// and deletes it. It draws no Flash movie. Main thread only.
//
//   IntroScreen intro;                  // builds the scene
//   while (!intro.Update(dt)) intro.Render();
//
// A side's member that has the side character's id and outfit is shown by the side character itself
// (once; it plays "idleStanding" like every member); other members get characters of their own, owned
// by the intro. A side whose members never use the side character shows it as well, playing
// "standWin". The layout holds SIDE_POSITIONS characters per side: further ones stand at the side's
// last position (logged).
class IntroScreen : public NonCopyable
{
public:
    static constexpr const char* STAGE = "MainStage";
    static constexpr const char* SIDE_STAGE = "StageMinigame";
    static constexpr const char* CAMERA_FILE = "[CP]/Cameras/Game_Intro_Cam.gr2";
    static constexpr const char* VOICE_TABLE = "[PP]/Common/MiniGames/Common/General.csv";
    static constexpr const char* VOICE_FOLDER = "[PP]/Common/MiniGames/Common/VoiceOvers";
    static constexpr const char* MODERATOR_ANIMATIONS = "[CHARP]/Animation/Moderator/General";
    static constexpr const char* MEMBER_ANIMATIONS = "[CHARP]/Animation/Tamo/Generic";
    static constexpr const char* MODEL_FORMAT = "[CHARP]/%s/%s.gr2";
    static constexpr const char* VARIATION_FORMAT = "Variation%d";
    static constexpr const char* MODERATOR_ANIMATION = "ready";
    static constexpr const char* MEMBER_ANIMATION = "idleStanding";
    static constexpr const char* SIDE_CHARACTER_ANIMATION = "standWin";
    static constexpr const char* AUDIENCE_SOUND = "clap_big_loop";
    static constexpr float CHEER_PROBABILITY = 1.0f;
    static constexpr float CHEER_EXCITEMENT = 16.8f;
    // The game action that skips the intro, asked for any player.
    static constexpr std::uint32_t SKIP_ACTION = 0x40574002;
    static constexpr std::int32_t ANY_PLAYER = -1;
    static constexpr float END_DELAY = 2.0f;
    static constexpr float VOICE_TAIL = 1.0f;
    static constexpr std::int32_t SIDE_COUNT = 2;
    static constexpr std::int32_t SIDE_POSITIONS = 4;

    // Builds the scene from the minigame framework's player lists, moderator and camera. It takes no
    // minigame manager: this library lies below the minigame framework and reaches the manager's data
    // through the services the framework installs (UiMiniGames, ScreenWorld, UiGameWorld); a show only
    // starts once they are installed, with its moderator, game camera and both sides' characters.
    IntroScreen();
    // Tears the scene down: the camera file and events, the audience, the voice-overs, the characters
    // made for the intro and the layout's data set.
    ~IntroScreen() override;

    // True once the intro has ended.
    bool Update(float dt);
    // The stage with its audience, the moderator and both sides.
    void Render();

    // The characters of side 0 (left) or 1 (right), in their order on the stage.
    std::vector<UiCharacter*> GetCharacters(std::int32_t side) const;
    bool IsCameraDone() const { return m_cameraDone; }
    bool IsVoiceDone() const { return m_voiceDone; }

private:
    struct Placed
    {
        UiCharacter* character;
        // Made for the intro (else it belongs to a player).
        std::unique_ptr<UiCharacter> owned;
    };

    void AddSide(std::int32_t side, UiCharacter& sideCharacter, const std::vector<PlayerListEntry>& members);
    void PlaceCharacters();
    void StopAudience();
    void OnCameraFinished();
    void OnVoiceFinished();

    // The left and the right characters, indexed by side (0 left, 1 right) so that one placing serves both.
    std::array<std::vector<Placed>, SIDE_COUNT> m_sides;
    UiCharacter* m_moderator = nullptr;
    UiCamera* m_camera = nullptr;
    std::unique_ptr<UiAssetRequestList> m_cameraFile;
    std::unique_ptr<VoiceApparatus> m_voice;
    IntroScreenInfo* m_info = nullptr;
    float m_remainingTime = END_DELAY;
    bool m_cameraDone = false;
    bool m_voiceDone = false;
};
