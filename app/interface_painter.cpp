#include "app/interface_painter.h"

#include "app/sprite_textures.h"
#include "app/text_painter.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_library.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace app {

void InterfacePainter::draw(engine::Scene& scene, engine::Vec2 screenSize) {
  const auto* ui = scene.findSystem<engine::UiSystem>();
  if (!ui) return;
  for (const engine::UiDrawItem& item : ui->drawList()) {
    if (item.group.alpha <= 0) continue;
    for (const auto& owned : item.entity->behaviours()) {
      if (!owned->enabled()) continue;
      if (const auto* image = dynamic_cast<const engine::UiImage*>(owned.get())) {
        engine::Color color = image->drawnColor(item.group.alpha);
        if (color.a <= 0) continue;
        engine::FillShape shape = image->shapeOnScreen(screenSize);
        engine::UiBox box = engine::uiBoxOnScreen(*item.entity, screenSize);
        if (box.width() <= 0 || box.height() <= 0) continue;
        // The fan's points sit inside the image's box; where they sit there is where they read the picture.
        auto texCoordOf = [&](engine::Vec2 p) {
          return SDL_FPoint{(p.x - box.min.x) / box.width(), (p.y - box.min.y) / box.height()};
        };
        batch_.addFan(shape.centre, shape.rim, toSdlColor(color), texCoordOf);
        batch_.draw(renderer_, textures_->textureFor(library_->get(image->sprite)));
      } else if (const auto* text = dynamic_cast<const engine::Text*>(owned.get())) {
        engine::Color color = text->color;
        color.a *= item.group.alpha;
        texts_->draw(text->text, {text->fontSizeOnScreen(screenSize), text->bold, color, text->alignment},
                     engine::uiBoxOnScreen(*item.entity, screenSize));
      }
    }
  }
}

}  // namespace app
