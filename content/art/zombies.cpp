/*
 * Paints zombie sprites seen from above out of layered shapes and registers them as recipes. A
 * ZombieLook holds what differs between zombies; drawZombie takes unscaled joints from the pose,
 * multiplies them by the look's size and lays the parts down from the bottom up: shadow, torso,
 * shirt, stains, arms, sleeves, hands, head, hair, wound. Later layers hide what lies beneath
 * them, so the order of calls is part of the picture. All randomness comes from the look's seed,
 * so a look redraws with the same tears, stains and hair.
 */
#include "content/art/kit/noise.h"
#include "content/art/kit/palette.h"
#include "content/art/kit/style.h"
#include "content/art/recipe.h"

namespace content::art {

namespace {

struct ZombieLook {
  Color skin = palette::rotGreen;
  Color shirt = palette::ragBlue;
  Color hair = palette::ragBrown;
  /// How much of the scalp still has hair, 0..1.
  float hairCover = 0.5f;
  /// Holes torn in the shirt.
  int tears = 3;
  bool stripes = false;
  /// The brute: broader, heavier, arms like logs.
  bool brute = false;
  // Lengths are multiplied by this and noise frequencies divided by it, so a bigger zombie keeps
  // the same pattern over its body instead of gaining more, smaller patches.
  float size = 1;
  uint32_t seed = 1;
};

struct Pose {
  Vec2 leftShoulder, leftElbow, leftHand;
  Vec2 rightShoulder, rightElbow, rightHand;
  float armRadius;
  Vec2 head;
  float headRadius;
  Vec2 torsoRadii;
};

// Joints are relative to the body's centre for a size of 1, with +y pointing where the face looks.
// The two sides differ slightly, so the stance isn't mirrored.
Pose poseFor(const ZombieLook& look) {
  if (look.brute) {
    return {{-0.29f, 0.0f}, {-0.28f, 0.17f}, {-0.19f, 0.32f}, {0.29f, 0.0f}, {0.29f, 0.16f}, {0.2f, 0.33f},
            0.1f,           {0, 0.08f},      0.13f,           {0.4f, 0.2f}};
  }
  return {{-0.22f, 0.0f}, {-0.2f, 0.23f}, {-0.13f, 0.43f}, {0.22f, 0.0f}, {0.22f, 0.21f},
          {0.16f, 0.41f}, 0.068f,         {0.0f, 0.09f},   0.135f,        {0.3f, 0.16f}};
}

Shape arm(Vec2 shoulder, Vec2 elbow, Vec2 hand, float r) {
  return taperedCapsule(shoulder, r * 1.15f, elbow, r) | taperedCapsule(elbow, r, hand, r * 0.82f);
}

Paint skinPaint(const ZombieLook& look) {
  return Paint([look](Vec2 p) {
    float n = fractalNoise(p * (12.0f / look.size), 2, look.seed + 3);
    Color c = toned(look.skin, (n - 0.5f) * 0.2f);
    // Bruised, livid patches.
    float b = valueNoise(p * (7.0f / look.size), look.seed + 9);
    // The blend starts from nothing at 0.72, so patches have soft edges, and stops growing at
    // 0.45, reached when b is 0.87.
    if (b > 0.72f) c = engine::lerp(c, Color::hex(0x77708a), std::min((b - 0.72f) * 3, 0.45f));
    return c;
  });
}

Paint clothPaint(const ZombieLook& look) {
  return Paint([look](Vec2 p) {
    Vec2 q = p / look.size;
    Color c = look.shirt;
    // Diagonal bands, each 1/14 wide in x + y. The floor keeps them even across zero: sums of 0.05
    // and -0.05 give 0 and -1, where a plain cast would give 0 for both and double the middle
    // band.
    if (look.stripes && static_cast<int>(std::floor((q.x + q.y) * 14)) % 2 == 0) c = darker(c, 0.3f);
    float grime = fractalNoise(q * 7.0f, 3, look.seed + 17);
    return toned(c, (grime - 0.55f) * 0.5f);
  });
}

/// Blood soaked into cloth: dark blotches that stay inside the part they stain.
void stains(Canvas& c, const Shape& cloth, const ZombieLook& look, int count) {
  // A generator of its own keeps the draws here from shifting the tears and the gash in
  // drawZombie.
  Dice dice(look.seed * 31 + 7);
  Bounds b = cloth.bounds();
  for (int i = 0; i < count; ++i) {
    Vec2 at{dice.range(b.min.x, b.max.x), dice.range(b.min.y, b.max.y)};
    Shape blot =
        circle(at, dice.range(0.03f, 0.07f) * look.size).roughened(0.02f * look.size, 18, look.seed + i);
    c.fill(blot & cloth.grown(-c.pixel()), palette::bloodDark, 0.55f);
  }
}

void hand(Canvas& c, Vec2 at, Vec2 forward, float r, const Paint& skin) {
  // forward must have length 1, since the finger lengths are multiples of r along it; side is the
  // same vector turned a quarter.
  Vec2 side{forward.y, -forward.x};
  Shape fingers = taperedCapsule(at, r * 0.5f, at + forward * r * 1.7f + side * r * 0.55f, r * 0.3f) |
                  taperedCapsule(at, r * 0.5f, at + forward * r * 1.9f, r * 0.3f) |
                  taperedCapsule(at, r * 0.5f, at + forward * r * 1.7f - side * r * 0.55f, r * 0.3f);
  part(c, fingers | circle(at, r), skin, {.depth = 0.03f});
}

void drawZombie(Canvas& c, const ZombieLook& look) {
  Pose pose = poseFor(look);
  const float s = look.size;
  auto at = [s](Vec2 v) { return v * s; };
  Shape torso = ellipse(at({0, -0.05f}), pose.torsoRadii * s);
  Shape leftArm = arm(at(pose.leftShoulder), at(pose.leftElbow), at(pose.leftHand), pose.armRadius * s);
  Shape rightArm = arm(at(pose.rightShoulder), at(pose.rightElbow), at(pose.rightHand), pose.armRadius * s);
  dropShadow(c, torso | leftArm | rightArm, 1, s);

  Paint skin = skinPaint(look);
  Paint cloth = clothPaint(look);

  // Skin first, then the torn shirt over it, so every hole shows flesh.
  part(c, torso, skin);
  Shape shirt = torso.roughened(0.018f * s, 16 / s, look.seed);
  // The tears take three draws each and the gash on the head uses the draws that follow, so
  // changing the number of tears also moves the gash.
  Dice dice(look.seed);
  for (int i = 0; i < look.tears; ++i) {
    Vec2 hole{dice.range(-0.26f, 0.26f) * s, dice.range(-0.17f, 0.05f) * s};
    shirt = shirt - circle(hole, dice.range(0.035f, 0.07f) * s).roughened(0.025f * s, 20 / s, look.seed + i);
  }
  if (look.brute) shirt = shirt & box(at({0, -0.06f}), at({0.26f, 0.3f}), 0.1f * s);  // a torn vest
  part(c, shirt, cloth, {.outline = 0.7f});
  stains(c, shirt, look, 4);

  for (const Shape* limb : {&leftArm, &rightArm}) {
    part(c, *limb, skin);
  }
  // Sleeves end in rags above the elbow.
  if (!look.brute) {
    for (auto [shoulder, elbow] :
         {std::pair{pose.leftShoulder, pose.leftElbow}, std::pair{pose.rightShoulder, pose.rightElbow}}) {
      Vec2 cuff = lerp(shoulder, elbow, 0.6f);
      // At the cuff the arm has narrowed to 1.06 of armRadius (1.15 less 0.6 of 0.15), so 1.1
      // still covers it before the edge is roughened.
      Shape sleeve =
          taperedCapsule(at(shoulder), pose.armRadius * 1.3f * s, at(cuff), pose.armRadius * 1.1f * s)
              .roughened(0.015f * s, 24 / s, look.seed + 5);
      part(c, sleeve, cloth, {.outline = 0.7f});
    }
  }
  Vec2 leftForward = (pose.leftHand - pose.leftElbow).normalized();
  Vec2 rightForward = (pose.rightHand - pose.rightElbow).normalized();
  hand(c, at(pose.leftHand), leftForward, pose.armRadius * 0.85f * s, skin);
  hand(c, at(pose.rightHand), rightForward, pose.armRadius * 0.85f * s, skin);

  // Head, seen from above: ears and a nose give its facing, matted hair covers the crown, a gash shows bone.
  Vec2 head = at(pose.head);
  float hr = pose.headRadius * s;
  for (float side : {-1.0f, 1.0f})
    part(c, ellipse(head + Vec2{0.95f * side, 0.05f} * hr, Vec2{0.2f, 0.3f} * hr), skin);
  part(c, ellipse(head + Vec2{0, 0.92f} * hr, Vec2{0.28f, 0.32f} * hr), skin, {.outline = 0.8f});
  Shape skull = circle(head, hr);
  part(c, skull, skin, {.gloss = 0.2f});
  // Shifted back by a quarter of the head's radius, the crown ends 0.67 of a radius in front of
  // the centre and leaves the brow bare.
  Shape crown = (circle(head + Vec2{0, -0.25f} * hr, hr * 0.92f) & skull.grown(-c.pixel() * 1.5f))
                    .roughened(0.1f * hr, 5.0f / hr, look.seed + 21);
  Shape hair = Shape(
      [crown, look, head, hr](Vec2 p) {
        float bald = valueNoise((p - head) * (2.2f / hr), look.seed + 22);
        // The larger of two distances is an intersection: hair grows inside the crown where the
        // noise is below hairCover. This can only shrink the crown, so the crown's bounds still
        // hold.
        return std::max(crown.distance(p), (bald - look.hairCover) * 0.4f * hr);
      },
      crown.bounds());
  part(c, hair, Paint([look](Vec2 p) {
         float strand = valueNoise({p.x * 90 / look.size, p.y * 30 / look.size}, look.seed + 23);
         return toned(look.hair, (strand - 0.5f) * 0.5f);
       }),
       {.outline = 0, .bevel = 0.6f});
  Vec2 gash = head + Vec2{dice.range(-0.4f, 0.4f), dice.range(-0.5f, 0.2f)} * hr;
  Shape wound = ellipse(gash, Vec2{0.24f, 0.11f} * hr).rotated(dice.range(0, 180), gash);
  c.fill(wound.grown(0.1f * hr) & skull, Color::hex(0xd8cdb0), 0.9f);  // bone at the edge
  c.fill(wound & skull, palette::wound);
}

}  // namespace

void addZombies(Recipes& out) {
  const ZombieLook walkers[] = {
      {.skin = palette::rotGreen,
       .shirt = palette::ragBlue,
       .hair = Color::hex(0x4a3a2a),
       .hairCover = 0.6f,
       .seed = 101},
      {.skin = palette::rotGrey,
       .shirt = palette::ragPlaid,
       .hair = Color::hex(0x2d2a26),
       .hairCover = 0.3f,
       .tears = 4,
       .stripes = true,
       .seed = 202},
      {.skin = palette::rotPale,
       .shirt = palette::ragWhite,
       .hair = Color::hex(0x8a7a5a),
       .hairCover = 0.45f,
       .tears = 5,
       .seed = 303},
      {.skin = palette::rotDark,
       .shirt = palette::ragBrown,
       .hair = Color::hex(0x3a3a30),
       .hairCover = 0.7f,
       .tears = 2,
       .seed = 404},
  };
  int number = 1;
  for (const ZombieLook& look : walkers) {
    // The name comes from the position in the array, so inserting a walker renames those after it.
    // The look is captured by value because the array ends with this function.
    out.push_back(recipe("zombie_" + std::to_string(number++), {.width = 80, .height = 80},
                         [look](Canvas& c) { drawZombie(c, look); }));
  }
  ZombieLook brute{.skin = Color::hex(0x8a9a74),
                   .shirt = Color::hex(0x4d4a44),
                   .hair = palette::black,
                   .hairCover = 0.25f,
                   .tears = 3,
                   .brute = true,
                   .size = 1.5f,
                   .seed = 505};
  out.push_back(
      recipe("zombie_big", {.width = 128, .height = 128}, [brute](Canvas& c) { drawZombie(c, brute); }));
}

}  // namespace content::art
