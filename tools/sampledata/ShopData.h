#pragma once

class SampleFolder;

// The shop's data: its four movies with their vocabulary, the price table with a few prices of its own,
// and some of its pictures and clips. The declarations and the table are also what the shop's tests and
// fuzz targets load.
namespace ShopData
{
// The categories: six buttons; "triggerCategory1" to "6" and back.
constexpr const char* CATEGORIES_MOVIE = R"(swfdecl 1
var swfOverride bool false
function Init emits "RegisterHotspot:200;200" "RegisterHotspot:640;200" "RegisterHotspot:1080;200" "RegisterHotspot:200;500" "RegisterHotspot:640;500" "RegisterHotspot:1080;500"
function UpdateMenuElement
function pickMinigames emits "triggerCategory1"
function pickOutfits emits "triggerCategory2"
function pickArtwork emits "triggerCategory3"
function pickFacts emits "triggerCategory4"
function pickClips emits "triggerCategory5"
function pickPhotos emits "triggerCategory6"
function pickBack emits "playOnClickSfx" "triggerBack"
)";
// The item grid of one category with its popup (buy, show) and the facts popup.
constexpr const char* DETAILS_MOVIE = R"(swfdecl 1
var swfOverride bool false
var moneyAvailable s32 0
var category s32 1
var itemId s32 0
var buttonIdPopupRight s32 27
var buttonIdPopupMiddle s32 28
var currentItemId s32 1
array itemPrices s32 26
array itemStates bool 26
array itemAvailable bool 26
array buttonIndexOffset s32 6 1 1 1 1 1 1
function Init emits "RegisterHotspot:100;100" "RegisterHotspot:300;100" "RegisterHotspot:500;100"
function UpdateMenuElement
function ClosePopup emits "closePopup"
function CloseFactsPopup emits "closePopup"
function pickItem emits "openPopup"
function pickBuy emits "buyItem1"
function pickShow emits "triggerItem1"
function pickFacts emits "showFacts1"
function pickBack emits "triggerBack"
)";
// The full-screen viewer: the picture is the bitmap "artwork-texture".
constexpr const char* FULLSCREEN_MOVIE = R"(swfdecl 1
var swfOverride bool false
var showCopyright bool false
function Init emits "RegisterHotspot:100;360" "RegisterHotspot:1180;360"
function UpdateMenuElement
function ReplaceTexture
function ClearTexture
function pickLeft emits "triggerLeft"
function pickRight emits "triggerRight"
function pickBack emits "triggerBack"
bitmap artwork-texture
)";
constexpr const char* BACKGROUND_MOVIE = R"(swfdecl 1
function Init
)";

// The price table: the first and seventh minigame (the spaghetti duel and the slingshot), the fourth artwork
// and the last photo at prices of their own, and the second, third, fourth, sixth, eighth, ninth and tenth
// minigame (the licence-plate quiz, the map quiz, the spot-the-difference game, the toy railway, the candle
// lighting, the card duel and air hockey) free, so that a new profile can unlock them in the shop and
// practise them (the program's sample script does). The first, fifth (the answer-picking quiz, at the
// default price) and seventh minigame together cost the 100,000 a team game pays (the practice script
// buys them with it).
constexpr const char* PRICE_TABLE = R"(<?xml version="1.0" encoding="utf-8"?>
<Root><Section id="Cast"><Section id="CastManager">
<Section id="Cast_0"><T id="Name" val="UnlockablesMenuState"/><I id="CastType" val="1"/>
<Section id="Cast"><Section id="UnlockablesMenuState">
<Section id="Member_0"><T id="Name" val="Unlockables Info"/><T id="Type" val="UnlockablesInfo"/><I id="MemberType" val="0"/>
<Section id="Object">
<UInt32 id="Minigame 1 cost" val="25000"/>
<UInt32 id="Minigame 2 cost" val="0"/>
<UInt32 id="Minigame 3 cost" val="0"/>
<UInt32 id="Minigame 4 cost" val="0"/>
<UInt32 id="Minigame 6 cost" val="0"/>
<UInt32 id="Minigame 7 cost" val="25000"/>
<UInt32 id="Minigame 8 cost" val="0"/>
<UInt32 id="Minigame 9 cost" val="0"/>
<UInt32 id="Minigame 10 cost" val="0"/>
<UInt32 id="Artwork 4 cost" val="12500"/>
<UInt32 id="Foto 5 cost" val="75000"/>
</Section></Section>
</Section></Section></Section>
</Section></Section></Root>
)";
} // namespace ShopData

bool WriteShopData(const SampleFolder& folder);
