#pragma once

#include "content/art/kit/canvas.h"

/// World drawings that the interface reuses for its icons, so a mine on a button is the mine on the floor.
/// Each draws around the canvas origin at one unit per world unit.
namespace content::art {

enum class Coin { Gold, BlackMarket };

void drawFirePit(Canvas& c);
void drawMagnet(Canvas& c);
void drawLandMine(Canvas& c);
void drawGrenade(Canvas& c, bool live);
/// `hostile` draws the enemies' turret: a dark housing, red ring, red eye.
void drawSentryBase(Canvas& c, bool hostile = false);
void drawSentryHead(Canvas& c, bool hostile = false);
/// `lens` tells the damaging laser (red) from the healing one (green).
void drawLaserEmitter(Canvas& c, Color lens);
void drawCoin(Canvas& c, Coin kind);
void drawHealthPack(Canvas& c);

}  // namespace content::art
