/*
 * Builds the overlay screens as trees of UI objects: a root canvas that outlives scene loads, then
 * the shade, the panel, and on the panel the title and the Close button. BuildOverlay leaves Close
 * without an action, and ShowTextScreen adds one that destroys the root. A TextScreen keeps
 * references to the root and its two labels, and these decide whether the next call rewrites the
 * open screen or builds another.
 */
#include "platform/services/overlay.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/resources.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/image.hpp"

namespace engine::services {
namespace {

const Color kShade{0.0f, 0.0f, 0.0f, 0.82f};
const Color kTitle{0.86f, 0.69f, 0.25f, 1.0f};  // the casino's gold
const Color kCaption{0.08f, 0.08f, 0.08f, 1.0f};

GameObject* Place(Engine& engine, GameObject* parent, std::string name, Vec2 position, Vec2 size) {
  GameObject* object = engine.CreateUIObject(std::move(name), parent);
  RectTransform* rect = object->rect_transform();
  rect->anchored_position = position;
  rect->size_delta = size;
  return object;
}

// Headless runs have no art files: the name becomes a handle without pixels.
std::shared_ptr<Sprite> SpriteNamed(Engine& engine, std::string_view name) {
  Resources& resources = engine.resources();
  // Only an unknown name is registered, so art that is already there keeps its entry.
  if (!resources.Has(ResourceKind::kSprite, name))
    resources.Register(ResourceKind::kSprite, std::string(name));
  return resources.LoadSprite(name);
}

}  // namespace

Overlay BuildOverlay(Engine& engine, std::string name, std::string title, Vec2 panel_size) {
  Overlay overlay;
  overlay.root = engine.CreateUIObject(std::move(name), nullptr);
  auto* canvas = overlay.root->AddComponent<Canvas>();
  canvas->sorting_order = kOverlaySortingOrder;
  overlay.root->rect_transform()->size_delta = canvas->reference_resolution;
  engine.DontDestroyOnLoad(overlay.root);

  GameObject* shade = Place(engine, overlay.root, "Shade", {0, 0}, canvas->reference_resolution);
  shade->AddComponent<Image>()->set_color(kShade);

  overlay.panel = AddOverlayPicture(engine, overlay.root, "Panel", {0, 0}, panel_size, "popup");
  // Title and Close sit 110 units in from opposite edges of the panel: at a height of 2200 their
  // centres are at 990 and -990.
  overlay.title = AddOverlayText(engine, overlay.panel, "Title", {0, panel_size.y / 2 - 110},
                                 {panel_size.x - 80, 100}, std::move(title), 64.0f);
  overlay.title->set_color(kTitle);
  overlay.title->set_bold(true);

  overlay.close = AddOverlayPicture(engine, overlay.panel, "Close", {0, -panel_size.y / 2 + 110},
                                    {360, 128}, "btn_red");
  overlay.close->AddComponent<Button>();
  AddOverlayText(engine, overlay.close, "CloseCaption", {0, 0}, {360, 128}, "Close", 48.0f)
      ->set_color(kCaption);
  return overlay;
}

Label* AddOverlayText(Engine& engine, GameObject* parent, std::string name, Vec2 position,
                      Vec2 size, std::string text, float font_size, TextAlignment alignment) {
  GameObject* object = Place(engine, parent, std::move(name), position, size);
  auto* label = object->AddComponent<Label>();
  label->set_text(std::move(text));
  label->set_font_size(font_size);
  label->set_alignment(alignment);
  label->set_color(Color::White());
  // Text lets touches through. The Close caption covers its whole button, so it would otherwise
  // take the clicks meant for it.
  label->set_raycast_target(false);
  return label;
}

GameObject* AddOverlayPicture(Engine& engine, GameObject* parent, std::string name, Vec2 position,
                              Vec2 size, std::string_view sprite) {
  GameObject* object = Place(engine, parent, std::move(name), position, size);
  object->AddComponent<Image>()->set_sprite(SpriteNamed(engine, sprite));
  return object;
}

std::string GroupedNumber(long long value) {
  // The sign is dropped in unsigned arithmetic because the magnitude of the smallest long long
  // does not fit in a long long.
  const std::string digits =
      std::to_string(value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                               : static_cast<unsigned long long>(value));
  std::string grouped = value < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: 1234567 gets one with 6 left
    // and one with 3 left. The test on `i` keeps 123456 from starting with a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0)
      grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

}  // namespace engine::services

namespace engine::services {

void ShowTextScreen(Engine& engine, TextScreen& screen, std::string name, std::string title,
                    std::string body, float font_size) {
  // An open screen keeps its name and font size; only the two texts change.
  if (screen.is_open() && screen.title && screen.body) {
    screen.title->set_text(std::move(title));
    screen.body->set_text(std::move(body));
    return;
  }
  Overlay overlay = BuildOverlay(engine, std::move(name), std::move(title), {980, 2200});
  screen.root = overlay.root;
  screen.title = overlay.title;
  // The body spans 900 down to -860, which clears the title (lower edge 940) and the Close button
  // (upper edge -926).
  screen.body = AddOverlayText(engine, overlay.panel, "Body", {0, 20}, {860, 1760}, std::move(body),
                               font_size, TextAlignment::kLeft);
  // The listener holds a reference that can go empty, not a bare pointer, so a click after the
  // root has gone does nothing.
  overlay.close->GetComponent<Button>()->AddListener([root = Ref<GameObject>(overlay.root)] {
    if (GameObject* live = root.get())
      live->engine().Destroy(live);
  });
}

}  // namespace engine::services
