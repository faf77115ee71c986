#pragma once

#include "platform/input/DynamicLibrary.h"

#include <cstdint>

class Window;

// The Wintab tablet interface: the records, numbers and entry points of the library "Wintab32" that
// the engine loads at run time. FakeWintab.h provides a library that tests register.

struct WintabContext;
using HCTX = WintabContext*;
// 16.16 fixed point.
using FIX32 = std::uint32_t;

// Information categories and indices of WTInfoA.
constexpr std::uint32_t WTI_INTERFACE = 1;
constexpr std::uint32_t IFC_WINTABID = 1;
constexpr std::uint32_t WTI_DEFSYSCTX = 4;
constexpr std::uint32_t WTI_DEVICES = 100;
constexpr std::uint32_t DVC_X = 12;
constexpr std::uint32_t DVC_Y = 13;
constexpr std::uint32_t DVC_ORIENTATION = 17;
// Extension i is category WTI_EXTENSIONS + i.
constexpr std::uint32_t WTI_EXTENSIONS = 300;
constexpr std::uint32_t EXT_TAG = 2;
constexpr std::uint32_t EXT_MASK = 3;

constexpr std::uint32_t WTX_TOUCHSTRIP = 6;
constexpr std::uint32_t WTX_EXPKEYS2 = 8;

// Context options.
constexpr std::uint32_t CXO_SYSTEM = 0x0001;
constexpr std::uint32_t CXO_MESSAGES = 0x0004;

// Packet fields.
constexpr std::uint32_t PK_STATUS = 0x0002;
constexpr std::uint32_t PK_BUTTONS = 0x0040;
constexpr std::uint32_t PK_X = 0x0080;
constexpr std::uint32_t PK_Y = 0x0100;
constexpr std::uint32_t PK_NORMAL_PRESSURE = 0x0400;
constexpr std::uint32_t PK_ORIENTATION = 0x1000;
constexpr std::uint32_t PK_ROTATION = 0x2000;

// Status bit of a packet: the pen is turned round (the eraser touches).
constexpr std::uint32_t TPS_INVERT = 0x0010;

// Messages, relative to the default message base.
constexpr std::uint32_t WT_PACKET = 0x7FF0;
constexpr std::uint32_t WT_PACKETEXT = 0x7FF8;

// Extension properties of WTExtGet and WTExtSet.
constexpr std::uint16_t TABLET_PROPERTY_CONTROLCOUNT = 0;
constexpr std::uint16_t TABLET_PROPERTY_OVERRIDE = 5;

struct AXIS
{
    std::int32_t axMin = 0;
    std::int32_t axMax = 0;
    std::uint32_t axUnits = 0;
    FIX32 axResolution = 0;
};

struct LOGCONTEXTA
{
    char lcName[40] = {};
    std::uint32_t lcOptions = 0;
    std::uint32_t lcMsgBase = 0;
    std::uint32_t lcDevice = 0;
    std::uint32_t lcPktData = 0;
    std::uint32_t lcPktMode = 0;
    std::uint32_t lcMoveMask = 0;
    std::int32_t lcInOrgX = 0;
    std::int32_t lcInOrgY = 0;
    std::int32_t lcInExtX = 0;
    std::int32_t lcInExtY = 0;
    std::int32_t lcOutOrgX = 0;
    std::int32_t lcOutOrgY = 0;
    std::int32_t lcOutExtX = 0;
    std::int32_t lcOutExtY = 0;
};

struct ORIENTATION
{
    std::int32_t orAzimuth = 0;
    std::int32_t orAltitude = 0;
    std::int32_t orTwist = 0;
};

struct ROTATION
{
    std::int32_t roPitch = 0;
    std::int32_t roRoll = 0;
    std::int32_t roYaw = 0;
};

// The packet of the fields PK_STATUS | PK_BUTTONS | PK_X | PK_Y | PK_NORMAL_PRESSURE | PK_ORIENTATION |
// PK_ROTATION, in that order.
struct PACKET
{
    std::uint32_t pkStatus = 0;
    std::uint32_t pkButtons = 0;
    std::int32_t pkX = 0;
    std::int32_t pkY = 0;
    std::uint32_t pkNormalPressure = 0;
    ORIENTATION pkOrientation;
    ROTATION pkRotation;
};

struct EXPKEYSDATA
{
    std::uint8_t nTablet = 0;
    std::uint8_t nControl = 0;
    std::uint8_t nLocation = 0;
    std::uint8_t nReserved = 0;
    std::uint32_t nState = 0;
};

struct SLIDERDATA
{
    std::uint8_t nTablet = 0;
    std::uint8_t nControl = 0;
    std::uint8_t nMode = 0;
    std::uint8_t nReserved = 0;
    std::uint32_t nPosition = 0;
};

// An extension packet: pkExtension names the extension (WTX_EXPKEYS2 or WTX_TOUCHSTRIP) whose record
// the packet carries.
struct PACKETEXT
{
    std::uint32_t pkExtension = 0;
    EXPKEYSDATA pkExpKeys;
    SLIDERDATA pkTouchStrip;
};

struct EXTPROPERTY
{
    std::uint8_t version = 0;
    std::uint8_t tabletIndex = 0;
    std::uint8_t controlIndex = 0;
    std::uint8_t functionIndex = 0;
    std::uint16_t propertyID = 0;
    std::uint16_t reserved = 0;
    std::uint32_t dataSize = 0;
    std::uint8_t data[4] = {};
};

using WTInfoAFunction = std::uint32_t (*)(std::uint32_t category, std::uint32_t index, void* output);
using WTOpenAFunction = HCTX (*)(Window* window, LOGCONTEXTA* context, bool enable);
using WTExtGetFunction = bool (*)(HCTX context, std::uint32_t extension, void* data);
using WTExtSetFunction = bool (*)(HCTX context, std::uint32_t extension, void* data);
using WTPacketFunction = bool (*)(HCTX context, std::uint32_t serial, void* packet);
using WTCloseFunction = bool (*)(HCTX context);

// The entry points the engine takes from the library.
struct WintabEntryPoints
{
    WTInfoAFunction info = nullptr;
    WTOpenAFunction open = nullptr;
    WTExtGetFunction extGet = nullptr;
    WTExtSetFunction extSet = nullptr;
    WTPacketFunction packet = nullptr;
    WTCloseFunction close = nullptr;
};
