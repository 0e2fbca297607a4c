/*
 * Defines the shared colours as compile-time constants that drawing code names instead of
 * repeating hex values. Each is an inline constant, so the header can be included in many source
 * files, and changing a value recolours whatever refers to it. Related colours are stepped in
 * brightness or share a dominant channel, so a change to one is best checked against its
 * neighbours.
 */
#pragma once

#include "engine/core/color.h"

/// The game's colours in one place, so every family of sprites shares one look: warm light, cool shade,
/// muted materials, and saturated colour kept for what the player must notice (danger, pickups, controls).
namespace content::art::palette {

using engine::Color;

// Not pure black: blue is the highest channel here and in the shadow colour below, which keeps
// dark areas cool.
inline constexpr Color outline = Color::hex(0x1b1820);
inline constexpr Color shadow = Color::hex(0x0b0a12);

// Skin
inline constexpr Color skinLight = Color::hex(0xf0c39a);
// The skin tones step from light to dark with red above green above blue in all four.
inline constexpr Color skinTan = Color::hex(0xd39a6e);
inline constexpr Color skinBrown = Color::hex(0x9a6444);
inline constexpr Color skinDark = Color::hex(0x6e4530);

// Cloth and gear
inline constexpr Color olive = Color::hex(0x5d6b38);
// About 0.72 times olive in each channel, so it is darker with nearly the same hue.
inline constexpr Color oliveDark = Color::hex(0x434f28);
inline constexpr Color khaki = Color::hex(0xb59d6a);
inline constexpr Color tan = Color::hex(0x9c8354);
inline constexpr Color forest = Color::hex(0x3f5a3a);
// From here to fogGrey the greys get lighter and lean towards blue; offWhite leans warm instead.
inline constexpr Color charcoal = Color::hex(0x2e3238);
inline constexpr Color slate = Color::hex(0x4a5058);
inline constexpr Color steelGrey = Color::hex(0x6c737b);
inline constexpr Color fogGrey = Color::hex(0x9aa0a6);
inline constexpr Color offWhite = Color::hex(0xe6e4dc);
inline constexpr Color leather = Color::hex(0x6b4a32);
// Kept above zero so that darker() still has channels to scale down.
inline constexpr Color black = Color::hex(0x23252a);

// Hostile colours
inline constexpr Color hostileRed = Color::hex(0xb8352e);
inline constexpr Color maroon = Color::hex(0x7a2228);
inline constexpr Color rust = Color::hex(0x9a4a2a);

// Zombies
inline constexpr Color rotGreen = Color::hex(0x8ea27a);
// Green is the strongest channel in all four rot tones, which sets them apart from the skin
// colours, where red is.
inline constexpr Color rotGrey = Color::hex(0x9aa391);
inline constexpr Color rotPale = Color::hex(0xb3b99a);
inline constexpr Color rotDark = Color::hex(0x6c7d5c);
inline constexpr Color wound = Color::hex(0x6e1d22);
inline constexpr Color ragBlue = Color::hex(0x4d6178);
inline constexpr Color ragBrown = Color::hex(0x6d5846);
inline constexpr Color ragWhite = Color::hex(0xb7b2a0);
inline constexpr Color ragPlaid = Color::hex(0x7d3a34);

// Metal, wood, stone
inline constexpr Color gunmetal = Color::hex(0x363b42);
inline constexpr Color steel = Color::hex(0x5f6770);
inline constexpr Color chrome = Color::hex(0xa8b1ba);
inline constexpr Color brass = Color::hex(0xd6a640);
inline constexpr Color gold = Color::hex(0xf2c14a);
// Blue drops faster than red compared with gold, to 0.57 against 0.76, so this shade looks richer
// and not just dimmer.
inline constexpr Color goldDark = Color::hex(0xb9862a);
inline constexpr Color wood = Color::hex(0x946339);
inline constexpr Color woodLight = Color::hex(0xb98048);
inline constexpr Color woodDark = Color::hex(0x6a4326);
inline constexpr Color concrete = Color::hex(0x8d8c86);
inline constexpr Color brick = Color::hex(0x9c4f3c);
inline constexpr Color mortar = Color::hex(0x8c8478);
inline constexpr Color stone = Color::hex(0x7b7770);
inline constexpr Color grass = Color::hex(0x5a8a3a);
inline constexpr Color dirt = Color::hex(0x8a6a47);

// Energy and effects
inline constexpr Color fireCore = Color::hex(0xfff3b0);
// The fire colours cool outward from the core as green falls from 0xf3 through 0xcf and 0x8a to
// 0x40.
inline constexpr Color fireYellow = Color::hex(0xffcf4a);
inline constexpr Color fireOrange = Color::hex(0xff8a2a);
inline constexpr Color fireRed = Color::hex(0xd8401e);
inline constexpr Color smoke = Color::hex(0x6f6b68);
inline constexpr Color blood = Color::hex(0x8e1a1c);
inline constexpr Color bloodDark = Color::hex(0x5a0e12);
inline constexpr Color beamCyan = Color::hex(0x59e6ff);
inline constexpr Color laserRed = Color::hex(0xff3b3b);
inline constexpr Color healGreen = Color::hex(0x5cf08a);
inline constexpr Color tracerPlayer = Color::hex(0xffe27a);
// Both tracers have full red; green, 0x5a here against 0xe2 for the player's, is what tells them
// apart.
inline constexpr Color tracerEnemy = Color::hex(0xff5a3c);

// Interface
inline constexpr Color uiInk = Color::hex(0xf6f1e6);
inline constexpr Color uiPanel = Color::hex(0x1d2330);
// Roughly twice the panel colour in each channel, so the border stands out from the fill.
inline constexpr Color uiPanelEdge = Color::hex(0x3b4659);
inline constexpr Color uiAmber = Color::hex(0xf2b233);
inline constexpr Color uiTeal = Color::hex(0x3fc1b4);
inline constexpr Color uiRed = Color::hex(0xe0463c);
inline constexpr Color uiGreen = Color::hex(0x62c96a);
inline constexpr Color uiBlue = Color::hex(0x4d8fe0);
inline constexpr Color uiViolet = Color::hex(0x8a5cd6);
// Close to uiRed but a separate constant, so either can be changed without affecting the other.
inline constexpr Color medicRed = Color::hex(0xd43a3a);

}  // namespace content::art::palette
