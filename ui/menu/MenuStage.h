#pragma once

#include "foundation/core/AsyncCaller.h"
#include "foundation/math/Vector2.h"
#include "foundation/math/Vector3.h"
#include "foundation/text/String.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

class MainMenuInfo;
class UiCamera;
class UiCharacter;
class UiLightShaft;

// The main menu's stage: seven character slots (the host Tamo, five player characters, the moderator)
// placed by the menu layout, the host loaded on a loader thread of its own once the profile has
// unlocked it, the selection light and the hover light that mark characters, and picking a character
// by a point on the screen. These are the menu's own operations on its characters (the screens and the
// game state reach them as MainMenu::GetStage().PickCharacter and so on, the moderator as GetModerator):
// they live here, not on MainMenu, because each of our classes keeps one job, and the menu already has
// its screens, camera flights, voice-overs and saves to run.
//
//   MenuStage stage(camera);
//   stage.LoadLayout();
//   stage.LoadCharacters(variations);
//   stage.CreateLights();
//   const std::int32_t slot = stage.PickCharacter(x, y);    // MenuStage::NO_SLOT when none
//   stage.Unload();
//
// Everything runs on the main thread except the host's loader.
class MenuStage
{
public:
    static constexpr std::int32_t SLOT_COUNT = 7;
    static constexpr std::int32_t TAMO_SLOT = 0;
    static constexpr std::int32_t MODERATOR_SLOT = 6;
    static constexpr std::int32_t NO_SLOT = -1;

    // A point projected to the 1280 x 720 screen.
    struct ScreenPoint
    {
        Vector2 position;
        bool behindCamera;
    };

    // The camera is not owned; it projects the characters for picking.
    explicit MenuStage(UiCamera& camera);
    // Waits for the host loader and deletes the characters.
    ~MenuStage();
    MenuStage(const MenuStage&) = delete;
    MenuStage& operator=(const MenuStage&) = delete;

    // Reads the layout of the slots and the selection light.
    void LoadLayout();
    // The host (when unlocked, in its first bought outfit) and the other six in their outfits.
    void LoadCharacters(const std::array<std::int32_t, SLOT_COUNT>& variations);
    void CreateLights();
    // Every character but the one being redressed.
    void UpdateCharacters(float dt);
    // The visible characters but the one being redressed and a host players may not pick.
    void DrawCharacters();
    // Releases the lights, the characters and the layout.
    void Unload();

    // Reads whether the profile has unlocked the host; true when it has.
    bool ReadHostUnlock();
    // Loads the host on the loader thread unless a load has started.
    void LoadHostAsync();
    // After the shop: the host appears once unlocked and players may pick it then.
    void RefreshTamo();
    bool IsTamoSelectable() const { return m_hostSelectable; }
    void SetTamoSelectable(bool selectable) { m_hostSelectable = selectable; }
    void RestoreTamoSelectable() { m_hostSelectable = m_hostUnlocked; }

    // The slot's character, null while it has none.
    UiCharacter* GetCharacter(std::int32_t slot) const;
    String GetCharacterId(std::int32_t slot) const;
    // The moderator, who speaks the menu's voice-overs (null while not loaded).
    UiCharacter* GetModerator() const { return GetCharacter(MODERATOR_SLOT); }
    // A new character of the id for the slot in the outfit, set up as the stage's characters are (its
    // state graph, standing idle where the layout puts the slot); null when the world cannot create it.
    // Safe on a loader thread once the layout has loaded: it changes nothing of the stage.
    std::unique_ptr<UiCharacter> BuildCharacter(const String& id, std::int32_t slot, std::int32_t variation) const;
    // Puts the character into the slot in place of the one there (which is deleted), wearing the outfit.
    void ReplaceCharacter(std::int32_t slot, std::unique_ptr<UiCharacter> character, std::int32_t variation);
    std::int32_t GetVariation(std::int32_t slot) const;
    void SetVariation(std::int32_t slot, std::int32_t variation);

    // The slot whose character is under the point (1280 x 720 space), or NO_SLOT; never the moderator,
    // the highlighted slot or a host players may not pick.
    std::int32_t PickCharacter(float x, float y);
    // The lights exist from CreateLights on; the hover and select calls come after it.
    // The hover light over the slot's character, with the roll-over sound when it moves there. The slot is
    // one that PickCharacter returned, so it holds a character.
    void HoverCharacter(std::int32_t slot);
    // Highlights the slot's character with the selection light and hides the hover light; a slot without a
    // character (or outside the seven) is ignored.
    void SelectCharacter(std::int32_t slot);
    void SetHoverLightVisible(bool visible);
    std::int32_t GetHighlightedSlot() const { return m_highlightedSlot; }
    void SetHighlightedSlot(std::int32_t slot) { m_highlightedSlot = slot; }
    // The slot whose character is being redressed is neither updated nor drawn (NO_SLOT for none).
    void SetRedressedSlot(std::int32_t slot) { m_redressedSlot = slot; }
    const UiLightShaft* GetSelectionLight() const { return m_selectionLight.get(); }
    const UiLightShaft* GetHoverLight() const { return m_hoverLight.get(); }

    ScreenPoint ProjectToScreen(const Vector3& point) const;

private:
    struct Slot
    {
        // Published by the thread that loaded the character, once it is fully set up.
        std::atomic<UiCharacter*> model{nullptr};
        std::int32_t variation = 0;
    };

    void LoadCharacter(const String& id, std::int32_t slot, std::int32_t variation);
    void LoadTamoCharacter();
    void LoadTamoOnLoader(void*);
    bool HitsCharacter(std::int32_t slot, const Vector2& point) const;
    void DeleteCharacters();

    UiCamera& m_camera;
    std::array<Slot, SLOT_COUNT> m_slots;
    std::unique_ptr<MainMenuInfo> m_layout;
    std::unique_ptr<UiLightShaft> m_selectionLight;
    std::unique_ptr<UiLightShaft> m_hoverLight;
    AsyncCaller m_hostLoader;
    bool m_hostSelectable = false;
    bool m_hostUnlocked = false;
    std::atomic<bool> m_hostLoadStarted{false};
    std::int32_t m_highlightedSlot = NO_SLOT;
    std::int32_t m_redressedSlot = NO_SLOT;
};
