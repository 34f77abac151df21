#include "app/GameRenderer.h"

namespace mk {

GameRenderer::GameRenderer(RenderCanvas& canvas, const std::filesystem::path& resources)
    : book(resources / "art"),
      renderer(
          canvas, [this](std::string_view name) { return book.Svg(name); }, resources / kFontFile) {
}

} // namespace mk
