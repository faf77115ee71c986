#pragma once

// Declarations the seed programs of the Flash player stand-in's fuzz targets write: every kind of entry,
// nested objects, arrays with and without initial values, escapes and both modes.
inline constexpr const char* SWF_SEED_DECLARATIONS[] = {
    "swfdecl 1\n",
    "swfdecl 1\nmode strict\nvar points s32 -5\nvar enabled bool true\nvar ratio f32 0.25\nvar count u32 7\n",
    "swfdecl 1\r\n# a menu\r\nvar messageBox.messageWindow.headline string \"Say \\\"hi\\\"\\n\"\r\n"
    "object answerButtons.correctIcon0\r\n",
    "swfdecl 1\nmode permissive\narray gamesWon u32 15 1 2 3\narray names string 2 \"a\"\narray empty f32 0\n",
    "swfdecl 1\nfunction Init emits \"RegisterHotspot:100;200\" \"playOnClickSfx\"\nfunction UpdateHudElement\n"
    "method enableInput\nmethod disableInput emits \"TriggerNextGame\"\n",
    "swfdecl 1\nbitmap pauseTexture\nbitmap \"tutorial texture\"\ntextfield title.caption \"20310\"\n"
    "textfield hint \"0x10\"\n",
    "swfdecl 1\nscript HudCandle\nvar flame.position f32 0.5\nfunction startFlame emits \"flameArrived\"\n",
};
