#pragma once

// Declarations of the movies the Flash tests make with the movie tool: a strict movie that declares a
// variable and an array of every kind, a nested object, functions that emit callback strings, root
// methods, a bitmap and text fields, and a permissive movie that declares nothing but what it is given.
namespace FlashTestMovies
{
constexpr const char* STRICT = R"(swfdecl 1
mode strict
var flag bool false
var points s32 0
var count u32 0
var scale f32 0
var title string ""
var swfOverride bool false
array flags bool 3
array values s32 5 1 2 3 4 5
array counts u32 3
array scales f32 3
array titles string 3
object messageBox.messageWindow
var messageBox.messageWindow.visible bool false
function UpdateHudElement
function Hover emits "playOnOverSfx"
function Init emits "RegisterHotspot:100;200" "playOnClickSfx"
method enableInput
method disableInput
bitmap img
)";

constexpr const char* PERMISSIVE = R"(swfdecl 1
mode permissive
function Hover emits "playOnOverSfx"
)";
} // namespace FlashTestMovies
