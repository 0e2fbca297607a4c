/*
 * Copies sprite pictures into SDL textures and keeps one entry per sprite id. A lookup whose
 * stored revision matches answers from that entry; otherwise the picture is uploaded and the entry
 * replaced. Failures are kept too, so an unusable picture is tried again only when its revision
 * changes.
 */
#include "app/sprite_textures.h"

#include <string>

#include "engine/core/log.h"
#include "engine/render/sprite_library.h"

namespace app {

TextureHandle uploadImage(SDL_Renderer* renderer, const engine::Sprite& sprite) {
  const engine::Image& image = sprite.image;
  if (image.empty()) return nullptr;
  TextureHandle texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                          image.width, image.height));
  if (!texture) return nullptr;
  // The pitch is in bytes, four per pixel: a picture 10 wide has rows of 40.
  SDL_UpdateTexture(texture.get(), nullptr, image.rgba.data(), image.width * 4);
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  return texture;
}

SDL_Texture* SpriteTextures::textureFor(const engine::Sprite& sprite) {
  auto it = textures_.find(sprite.id);
  if (it != textures_.end() && it->second.revision == sprite.revision)
    return it->second.failed ? nullptr : it->second.texture.get();
  Uploaded uploaded{uploadImage(renderer_, sprite), sprite.revision, false};
  if (!uploaded.texture) {
    uploaded.failed = true;
    if (!sprite.image.empty())
      engine::logWarning("cannot upload sprite \"" + sprite.id + "\": " + SDL_GetError());
  }
  // Taken before the move below empties `uploaded`.
  SDL_Texture* texture = uploaded.texture.get();
  textures_.insert_or_assign(sprite.id, std::move(uploaded));
  return texture;
}

}  // namespace app
