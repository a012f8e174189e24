/*
 * Paints placed widgets onto the overlay canvas, one paint function for each kind. paint_widgets
 * walks the list in its given order, dims the screen whenever a higher canvas begins, and calls
 * the painter of each shown component on the object. An open drop-down is held back until the end.
 * Objects' names serve as labels where a widget has no caption of its own, and colour_for_name
 * supplies colours where none was set.
 */
#include "render/widget_painter.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <string>

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/touch_panel.h"

namespace zw::render {
namespace {

constexpr Color panel_back{0.08f, 0.09f, 0.11f, 0.78f};
constexpr Color button_face{0.85f, 0.42f, 0.12f, 0.95f};
constexpr Color button_idle{0.35f, 0.35f, 0.38f, 0.9f};
constexpr Color outline_colour{1.0f, 1.0f, 1.0f, 0.55f};
constexpr Color label_colour{0.95f, 0.95f, 0.92f, 1.0f};
constexpr float rounding = 8.0f;

// Gives null both for a missing component and for one that is not shown, so callers need a single
// test.
template <class Widget>
const Widget* shown(const GameObject& object) {
    const Widget* widget = object.get_component<Widget>();
    return widget != nullptr && is_shown(*widget) ? widget : nullptr;
}

// Looks at direct children only. Such a Text is painted in its own turn, so the parent leaves out
// its name to avoid writing over it.
bool has_caption_child(const GameObject& object) {
    for (const Transform* child : object.transform().children()) {
        if (child->game_object().active_in_hierarchy() && child->game_object().get_component<Text>()) return true;
    }
    return false;
}

// A bare number says little on its own: it is shown under its widget's name.
bool is_bare_number(const std::string& text) {
    if (text.empty()) return false;
    // "-3.5" and "x2" pass, while "3/10" does not because of the slash.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isdigit(c) || c == '-' || c == '+' || c == '.' || c == 'x' || c == ' ';
    });
}

// "weapon_rocket_launcher" reads "weapon rocket launcher".
std::string readable(std::string name) {
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

// Takes the margin off all four sides: 100 by 40 with a margin of 6 leaves 88 by 28.
ScreenRect inset(const ScreenRect& r, float by) { return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by}; }

void paint_image(const GameObject& object, const Image& image, const ScreenRect& rect, OverlayCanvas& canvas) {
    // A fully transparent image draws nothing at all, not even its name.
    if (image.color.a <= 0.0f) return;
    ScreenRect filled = rect;
    // Fills from the left: an amount of 0.25 on a 200 wide image covers 50.
    filled.width *= std::clamp(image.fill_amount(), 0.0f, 1.0f);
    Color colour = image.color;
    // A colour equal to Color's default counts as not set, so a named sprite gets one from its
    // name.
    if (!image.sprite.empty() && colour == Color{}) colour = colour_for_name(image.sprite);
    canvas.fill(filled, colour, image.sprite.empty() ? 0.0f : rounding);
    if (!image.sprite.empty() && !has_caption_child(object)) {
        // Fitted to the whole rectangle, not the filled part, so the name stays put as the fill
        // changes.
        canvas.text(inset(rect, 4.0f), readable(image.sprite), Color{0.05f, 0.05f, 0.05f, 1.0f});
    }
}

void paint_bar(const GameObject& object, const ProgressBar& bar, const ScreenRect& rect, OverlayCanvas& canvas) {
    canvas.fill(rect, panel_back, rounding);
    ScreenRect filled = inset(rect, 3.0f);
    // Scaled after the inset, so a full bar keeps its 3 pixel border: 206 wide leaves 200, and
    // half full draws 100.
    filled.width *= bar.fraction();
    canvas.fill(filled, colour_for_name(object.name()), rounding);
    canvas.text(inset(rect, 3.0f), object.name(), label_colour, TextAlign::Left, 22.0f);
}

void paint_text(const GameObject& object, const Text& text, const ScreenRect& rect, OverlayCanvas& canvas) {
    // On an object called "Score", "120" becomes "Score  120". One called "Caption" is exempt, as
    // that name would tell the player nothing.
    const bool captioned = object.name() != "Caption" && is_bare_number(text.text);
    const std::string shown_text = captioned ? object.name() + "  " + text.text : text.text;
    Color colour = text.color;
    if (colour == Color{}) colour = label_colour;
    canvas.text(rect, shown_text, colour);
}

void paint_button(const GameObject& object, const Button& button, const ScreenRect& rect, OverlayCanvas& canvas) {
    canvas.fill(rect, button.interactable ? button_face : button_idle, rounding);
    canvas.outline(rect, outline_colour, rounding);
    if (!has_caption_child(object)) canvas.text(inset(rect, 6.0f), object.name(), label_colour);
}

void paint_toggle(const GameObject& object, const Toggle& toggle, const ScreenRect& rect, OverlayCanvas& canvas) {
    canvas.fill(rect, panel_back, rounding);
    // The box takes 70% of the height, with 15% left above, below and to its left. At a height of
    // 40 it is 28 wide with margins of 6.
    const float side = rect.height * 0.7f;
    const ScreenRect box{rect.x + rect.height * 0.15f, rect.y + rect.height * 0.15f, side, side};
    canvas.outline(box, label_colour, 4.0f);
    if (toggle.is_on()) canvas.fill(inset(box, side * 0.2f), button_face, 3.0f);
    // The label starts a quarter of a box width after the box and gets whatever width remains.
    const float text_left = box.x + side * 1.25f;
    canvas.text(ScreenRect{text_left, rect.y, rect.x + rect.width - text_left, rect.height}, object.name(), label_colour,
                TextAlign::Left);
}

void paint_slider(const GameObject& object, const Slider& slider, const ScreenRect& rect, OverlayCanvas& canvas) {
    canvas.fill(rect, panel_back, rounding);
    const float span = slider.max_value() - slider.min_value();
    // Value 2.5 between 0 and 10 puts the knob a quarter along. An empty range would divide by
    // zero, so the knob stays at the left.
    const float share = span > 0.0f ? (slider.value() - slider.min_value()) / span : 0.0f;
    const ScreenRect track{rect.x + 8.0f, rect.y + rect.height * 0.72f, rect.width - 16.0f, rect.height * 0.12f};
    canvas.fill(track, button_idle, 3.0f);
    canvas.disc(Vector2{track.x + track.width * share, track.y + track.height / 2.0f}, rect.height * 0.18f, button_face);
    char value[32];
    std::snprintf(value, sizeof value, "  %.0f", slider.value());
    // The label keeps to the upper 62%, clear of the track that starts 72% down.
    canvas.text(ScreenRect{rect.x, rect.y, rect.width, rect.height * 0.62f}, object.name() + value, label_colour,
                TextAlign::Left, 22.0f);
}

void paint_dropdown(const GameObject& object, const Dropdown& dropdown, const ScreenRect& rect, bool open,
                    OverlayCanvas& canvas) {
    canvas.fill(rect, panel_back, rounding);
    canvas.outline(rect, outline_colour, rounding);
    // A negative value becomes a huge unsigned one, so the range check below catches it too and
    // the object's name is shown instead.
    const std::size_t at = static_cast<std::size_t>(dropdown.value());
    const std::string current = at < dropdown.options.size() ? dropdown.options[at] : object.name();
    canvas.text(inset(rect, 6.0f), current + (open ? "  ^" : "  v"), label_colour);
    if (!open) return;
    // The rows come from WidgetPointer instead of being worked out again here, so the drawn list
    // keeps to its geometry.
    const std::vector<ScreenRect> options = WidgetPointer::option_rects(rect, dropdown.options.size());
    for (std::size_t i = 0; i < options.size(); ++i) {
        canvas.fill(options[i], i == at ? button_face : Color{0.15f, 0.16f, 0.2f, 0.95f});
        canvas.text(inset(options[i], 6.0f), dropdown.options[i], label_colour);
    }
}

void paint_touch_panel(const GameObject& object, const TouchPanel& panel, const ScreenRect& rect,
                       OverlayCanvas& canvas) {
    // More opaque while the pointer is inside, as feedback for the touch.
    const Color face{1.0f, 0.3f, 0.2f, panel.is_pointer_inside() ? 0.45f : 0.18f};
    // A radius of half the height rounds the ends fully; a square panel becomes a circle.
    canvas.fill(rect, face, rect.height / 2.0f);
    canvas.outline(rect, outline_colour, rect.height / 2.0f);
    canvas.text(inset(rect, rect.height * 0.2f), object.name(), label_colour);
}

}  // namespace

Color colour_for_name(std::string_view name) {
    static constexpr std::array<Color, 8> palette{{{0.85f, 0.22f, 0.20f, 1.0f},
                                                   {0.25f, 0.70f, 0.30f, 1.0f},
                                                   {0.95f, 0.70f, 0.15f, 1.0f},
                                                   {0.25f, 0.55f, 0.90f, 1.0f},
                                                   {0.70f, 0.35f, 0.85f, 1.0f},
                                                   {0.20f, 0.80f, 0.80f, 1.0f},
                                                   {0.95f, 0.45f, 0.65f, 1.0f},
                                                   {0.65f, 0.75f, 0.25f, 1.0f}}};
    // The hash is written out because std::hash promises no fixed result between runs. Unsigned
    // overflow simply wraps. For "a" it is 5381 * 33 + 97 = 177670, which modulo 8 picks entry 6.
    // Reordering or resizing the palette changes the colours names already have.
    std::size_t hash = 5381;
    for (const char c : name) hash = hash * 33 + static_cast<unsigned char>(c);
    return palette[hash % palette.size()];
}

void paint_widgets(const std::vector<PlacedWidget>& placed, const WidgetPointer& pointer, const ScreenRect& area,
                   OverlayCanvas& canvas) {
    // Kept as an object address, to be compared with each placed widget's object below.
    const GameObject* open_list = pointer.open_dropdown() ? &pointer.open_dropdown()->game_object() : nullptr;
    const PlacedWidget* open_placed = nullptr;
    // The lowest canvas shown is the screen's own (the HUD, the main menu);
    // a panel over it dims what lies below.
    int dimmed_up_to = placed.empty() ? 0 : placed.front().sort_order;
    for (const PlacedWidget& widget : placed) {
        // A panel over the HUD dims what lies below it.
        if (widget.sort_order > dimmed_up_to) {
            canvas.fill(area, Color{0.0f, 0.0f, 0.0f, 0.45f});
            dimmed_up_to = widget.sort_order;
        }
        const GameObject& object = *widget.object;
        const ScreenRect& rect = widget.rect;
        if (widget.backing) {
            canvas.fill(rect, panel_back, 2.0f * rounding);
            canvas.outline(rect, outline_colour, 2.0f * rounding);
            // A backing has no widget components, so there is nothing more to paint.
            continue;
        }
        // One object may carry several widgets. They are painted in this fixed order, with text
        // last so that it lies on top.
        if (const Image* image = shown<Image>(object)) paint_image(object, *image, rect, canvas);
        if (const ProgressBar* bar = shown<ProgressBar>(object)) paint_bar(object, *bar, rect, canvas);
        if (const Button* button = shown<Button>(object)) paint_button(object, *button, rect, canvas);
        if (const Toggle* toggle = shown<Toggle>(object)) paint_toggle(object, *toggle, rect, canvas);
        if (const Slider* slider = shown<Slider>(object)) paint_slider(object, *slider, rect, canvas);
        if (const TouchPanel* panel = shown<TouchPanel>(object)) paint_touch_panel(object, *panel, rect, canvas);
        if (const Dropdown* dropdown = shown<Dropdown>(object)) {
            if (&object == open_list) {
                // Only remembered here, as widgets later in the list would otherwise cover its
                // options.
                open_placed = &widget;
            } else {
                paint_dropdown(object, *dropdown, rect, false, canvas);
            }
        }
        if (const Text* text = shown<Text>(object)) paint_text(object, *text, rect, canvas);
    }
    // An open list lies over everything else.
    if (open_placed != nullptr) {
        paint_dropdown(*open_placed->object, *open_placed->object->get_component<Dropdown>(), open_placed->rect, true,
                       canvas);
    }
}

}  // namespace zw::render
