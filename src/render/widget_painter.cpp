#include "render/widget_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/touch_panel.h"
#include "engine/ui/widget_roster.h"
#include "engine/ui/widget_words.h"

namespace zw::render {
namespace {

constexpr Color panel_back{0.07f, 0.08f, 0.10f, 0.88f};
constexpr Color button_top{0.96f, 0.52f, 0.16f, 0.97f};
constexpr Color button_bottom{0.78f, 0.30f, 0.08f, 0.97f};
constexpr Color button_idle{0.33f, 0.34f, 0.37f, 0.92f};
constexpr Color outline_colour{1.0f, 1.0f, 1.0f, 0.45f};
constexpr Color label_colour{0.97f, 0.96f, 0.92f, 1.0f};
constexpr Color hint_colour{0.80f, 0.80f, 0.76f, 1.0f};
constexpr Color gold{1.0f, 0.82f, 0.25f, 1.0f};
constexpr float rounding = 10.0f;
// Words this tall or taller are set in the title face.
constexpr float title_from = 44.0f;
// A button's words are at most this tall, however large the button.
constexpr float button_words = 34.0f;

// Gives null both for a missing component and for one that is not shown, so callers need a single
// test.
template <class Widget>
const Widget* shown(const GameObject& object) {
    const Widget* widget = object.get_component<Widget>();
    return widget != nullptr && is_shown(*widget) ? widget : nullptr;
}

// Takes the margin off all four sides: 100 by 40 with a margin of 6 leaves 88 by 28.
ScreenRect inset(const ScreenRect& r, float by) { return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by}; }

std::string replaced(std::string text, std::string_view mark, const std::string& with) {
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + with.size())) {
        text.replace(at, mark.size(), with);
    }
    return text;
}

// Any float a bar may hold, written as a whole number: a figure past what an
// integer holds (a stand-in that may not fall) must not wrap to a negative
// one, and a small negative one reads 0, not "-0".
std::string whole(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(std::round(value)) + 0.0);
    return text;
}

// An icon's own colour, so that a heart is red and a coin gold wherever they show.
Color colour_of(Icon icon) {
    switch (icon) {
        case Icon::Heart: return {0.95f, 0.25f, 0.25f, 1.0f};
        case Icon::Star: return {0.45f, 0.75f, 1.0f, 1.0f};
        case Icon::Fire: return {1.0f, 0.55f, 0.15f, 1.0f};
        case Icon::Skull: return {0.85f, 0.85f, 0.85f, 1.0f};
        case Icon::Film: return {0.55f, 0.95f, 0.55f, 1.0f};
        default: return gold;
    }
}

TextStyle style_of(const WidgetWords& words, const ScreenRect& rect, TextAlign align = TextAlign::Centre) {
    TextStyle style;
    style.align = align;
    style.icon = words.icon;
    style.icon_colour = colour_of(words.icon);
    style.largest = std::max(30.0f, rect.height * 0.62f);
    style.title = rect.height * 0.62f >= title_from;
    return style;
}

// A label with a hint takes the top of its rectangle and leaves the hint the bottom.
void paint_words(const WidgetWords& words, const std::string& text, const ScreenRect& rect, Color colour,
                 OverlayCanvas& canvas, TextAlign align = TextAlign::Centre) {
    if (words.hint.empty()) {
        canvas.text(rect, text, colour, style_of(words, rect, align));
        return;
    }
    const ScreenRect top{rect.x, rect.y, rect.width, rect.height * 0.62f};
    const ScreenRect bottom{rect.x, rect.y + rect.height * 0.56f, rect.width, rect.height * 0.38f};
    canvas.text(top, text, colour, style_of(words, top, align));
    TextStyle hint;
    hint.align = align;
    canvas.text(bottom, words.hint, hint_colour, hint);
}

// A button with texts of its own (a shop card's price) sets its words at
// the left; a picture with a caption leaves its name to the caption.
template <class Widget>
bool has_child_with(const GameObject& object) {
    for (const Transform* child : object.transform().children()) {
        if (child->game_object().get_component<Widget>() != nullptr) return true;
    }
    return false;
}

// A picture on a button (a shop card's) leaves its name to the button.
bool on_a_button(const GameObject& object) {
    const Transform* parent = object.transform().parent();
    return parent != nullptr && parent->game_object().get_component<Button>() != nullptr;
}

const PictureWords* picture_words(const GameObject& object, const Image& image) {
    const WidgetRoster* roster = WidgetRoster::find(object.world());
    return roster != nullptr ? roster->picture(image.sprite) : nullptr;
}

// A picture's plain ground: the card, lighter towards its foot.
void paint_card(const Image& image, const ScreenRect& rect, OverlayCanvas& canvas) {
    const Color colour = image.color == Color{} ? Color{0.16f, 0.18f, 0.22f, 0.95f} : image.color;
    canvas.fill(rect, colour, rounding);
    const Color floor{std::min(colour.r + 0.16f, 1.0f), std::min(colour.g + 0.16f, 1.0f),
                      std::min(colour.b + 0.16f, 1.0f), colour.a};
    canvas.fill_shaded(ScreenRect{rect.x + rounding / 2, rect.y + rect.height * 0.45f, rect.width - rounding,
                                  rect.height * 0.55f - rounding / 2},
                       colour, floor);
    canvas.outline(rect, outline_colour, rounding);
}

// The picture's square, as large as lets the figure in its middle fit `room`.
ScreenRect square_for(const Picture& picture, const ScreenRect& room) {
    const float side = std::min(room.width / std::max(picture.width_share, 0.05f),
                                room.height / std::max(picture.height_share, 0.05f));
    return {room.x + (room.width - side) / 2.0f, room.y + (room.height - side) / 2.0f, side, side};
}

// A picture drawn from its model, or, without one, the picture's icon large
// in its middle; its name below, unless a caption of its own says it.
// `on_card`: on a card of its own; else on its button's face (a perk's).
void paint_picture(const GameObject& object, const Image& image, const ScreenRect& rect, const Picture& picture,
                   bool on_card, OverlayCanvas& canvas) {
    if (on_card) paint_card(image, rect, canvas);
    const PictureWords* words = picture_words(object, image);
    const std::string name = words != nullptr ? words->label : std::string();
    const bool captioned = has_child_with<Text>(object) || on_a_button(object);
    TextStyle icon;
    icon.icon = words != nullptr ? words->icon : Icon::None;
    icon.icon_colour = colour_of(icon.icon);
    icon.title = true;
    if (rect.width > 2.5f * rect.height) {
        // A strip (the weapon in hand): the picture at the left, then the name.
        const ScreenRect square{rect.x + 4.0f, rect.y, rect.height * 1.6f, rect.height};
        const ScreenRect room{square.x + square.width, rect.y, rect.x + rect.width - square.x - square.width, rect.height};
        if (picture.texture != 0) {
            canvas.image(square_for(picture, inset(square, 4.0f)), picture.texture);
            canvas.text(inset(room, 4.0f), name, label_colour, TextAlign::Left, rect.height * 0.6f);
        } else {
            icon.largest = rect.height * 0.6f;
            canvas.text(inset(rect, 6.0f), name, label_colour, icon);
        }
        return;
    }
    // On a button the picture has its card to itself; a caption below takes a share.
    const float picture_share = on_a_button(object) ? 1.0f : captioned ? 0.62f : 0.72f;
    const ScreenRect top{rect.x, rect.y, rect.width, rect.height * picture_share};
    if (picture.texture != 0) {
        canvas.image(square_for(picture, inset(top, 6.0f)), picture.texture);
    } else if (words != nullptr) {
        icon.largest = top.height * 0.62f;
        canvas.text(top, "", label_colour, icon);
    }
    if (!captioned && !name.empty()) {
        const ScreenRect below{rect.x + 8.0f, rect.y + rect.height * 0.72f, rect.width - 16.0f, rect.height * 0.24f};
        canvas.text(below, name, label_colour);
    }
}

void paint_image(const GameObject& object, const Image& image, const ScreenRect& rect, const PictureBook* pictures,
                 bool on_card, OverlayCanvas& canvas) {
    if (image.color.a <= 0.0f && image.sprite.empty()) return;
    if (!image.sprite.empty()) {
        const Picture picture = pictures != nullptr ? pictures->find(image.sprite) : Picture{};
        paint_picture(object, image, rect, picture, on_card, canvas);
        return;
    }
    ScreenRect filled = rect;
    filled.width *= std::clamp(image.fill_amount(), 0.0f, 1.0f);
    canvas.fill(filled, image.color);
}

Color bar_colour(const WidgetWords* words, float fraction) {
    const Icon icon = words != nullptr ? words->icon : Icon::None;
    if (icon == Icon::Heart) return {0.85f, 0.18f, 0.18f, 1.0f};
    if (icon == Icon::Star) return {0.25f, 0.55f, 0.95f, 1.0f};
    // Heat runs from yellow to red as it climbs.
    if (icon == Icon::Fire) return {1.0f, 0.75f - 0.6f * fraction, 0.1f, 1.0f};
    return {0.30f, 0.78f, 0.35f, 1.0f};
}

void paint_bar(const GameObject& object, const ProgressBar& bar, const ScreenRect& rect, OverlayCanvas& canvas) {
    const WidgetWords* words = object.get_component<WidgetWords>();
    canvas.fill(rect, panel_back, rect.height / 2.0f);
    ScreenRect filled = inset(rect, 3.0f);
    filled.width *= bar.fraction();
    const Color fill = bar.fill_color.a > 0.0f ? bar.fill_color : bar_colour(words, bar.fraction());
    if (filled.width > 0.5f) canvas.fill(filled, fill, filled.height / 2.0f);
    canvas.outline(rect, outline_colour, rect.height / 2.0f, 1.5f);
    if (words != nullptr) paint_words(*words, shown_words(object), inset(rect, 2.0f), label_colour, canvas);
}

void paint_text(const GameObject& object, const Text& text, const ScreenRect& rect, OverlayCanvas& canvas) {
    const WidgetWords* words = object.get_component<WidgetWords>();
    const Color colour = text.color == Color{} ? label_colour : text.color;
    if (words != nullptr) {
        paint_words(*words, shown_words(object), rect, colour, canvas);
    } else {
        canvas.text(rect, text.text, colour);
    }
}

void paint_button(const GameObject& object, const Button& button, const ScreenRect& rect, OverlayCanvas& canvas) {
    if (button.interactable) {
        canvas.fill(rect, button_top, rounding);
        canvas.fill_shaded(ScreenRect{rect.x + rounding / 2, rect.y + rect.height * 0.5f, rect.width - rounding,
                                      rect.height * 0.5f - rounding / 2},
                           button_top, button_bottom);
    } else {
        canvas.fill(rect, button_idle, rounding);
    }
    // The game grows the open tab; a thicker, brighter edge says which it is.
    const bool grown = object.transform().local_scale().x > 1.01f;
    canvas.outline(rect, grown ? label_colour : outline_colour, rounding, grown ? 4.0f : 2.0f);
    if (const WidgetWords* words = object.get_component<WidgetWords>()) {
        const TextAlign align = has_child_with<Text>(object) ? TextAlign::Left : TextAlign::Centre;
        ScreenRect room = inset(rect, 6.0f);
        // A picture at the button's left comes before its words.
        if (has_child_with<Image>(object)) {
            room.x += rect.height * 1.3f;
            room.width -= rect.height * 1.3f;
        }
        TextStyle style = style_of(*words, room, align);
        style.largest = std::min(style.largest, button_words);
        style.title = false;
        if (words->hint.empty()) {
            canvas.text(room, shown_words(object), label_colour, style);
        } else {
            paint_words(*words, shown_words(object), room, label_colour, canvas, align);
        }
    }
}

void paint_toggle(const GameObject& object, const Toggle& toggle, const ScreenRect& rect, OverlayCanvas& canvas) {
    canvas.fill(rect, panel_back, rounding);
    const float side = rect.height * 0.6f;
    const ScreenRect box{rect.x + rect.width - side - rect.height * 0.2f, rect.y + rect.height * 0.2f, side, side};
    canvas.outline(box, label_colour, 4.0f);
    if (toggle.is_on()) canvas.fill(inset(box, side * 0.2f), button_top, 3.0f);
    const WidgetWords* words = object.get_component<WidgetWords>();
    if (words == nullptr) return;
    WidgetWords shown_now = *words;
    if (shown_now.icon == Icon::SoundOn && !toggle.is_on()) shown_now.icon = Icon::SoundOff;
    const ScreenRect room{rect.x + 6.0f, rect.y, box.x - rect.x - 10.0f, rect.height};
    paint_words(shown_now, shown_words(object), room, label_colour, canvas, TextAlign::Left);
}

void paint_slider(const GameObject& object, const Slider& slider, const ScreenRect& rect, OverlayCanvas& canvas) {
    canvas.fill(rect, panel_back, rounding);
    const float span = slider.max_value() - slider.min_value();
    const float share = span > 0.0f ? (slider.value() - slider.min_value()) / span : 0.0f;
    const ScreenRect track{rect.x + 12.0f, rect.y + rect.height * 0.70f, rect.width - 24.0f, rect.height * 0.12f};
    canvas.fill(track, button_idle, 3.0f);
    canvas.fill(ScreenRect{track.x, track.y, track.width * share, track.height}, button_top, 3.0f);
    canvas.disc(Vector2{track.x + track.width * share, track.y + track.height / 2.0f}, rect.height * 0.16f, label_colour);
    const ScreenRect top{rect.x + 6.0f, rect.y, rect.width - 12.0f, rect.height * 0.6f};
    if (const WidgetWords* words = object.get_component<WidgetWords>()) {
        canvas.text(top, shown_words(object), label_colour, style_of(*words, top, TextAlign::Left));
    }
    canvas.text(top, whole(slider.value()), hint_colour, TextAlign::Right, 22.0f);
}

void paint_dropdown(const GameObject& object, const Dropdown& dropdown, const ScreenRect& rect, bool open,
                    OverlayCanvas& canvas) {
    canvas.fill(rect, panel_back, rounding);
    canvas.outline(rect, outline_colour, rounding);
    const std::size_t at = static_cast<std::size_t>(dropdown.value());
    const std::string current = at < dropdown.options.size() ? dropdown.options[at] : std::string();
    const std::string label = shown_words(object);
    const std::string line = label.empty() ? current : label + ":  " + current;
    // The icon font's caret up and down, which the letters' face lacks.
    canvas.text(inset(rect, 6.0f), line + (open ? "  \xef\x83\x98" : "  \xef\x83\x97"), label_colour);
    if (!open) return;
    const std::vector<ScreenRect> options = WidgetPointer::option_rects(rect, dropdown.options.size());
    for (std::size_t i = 0; i < options.size(); ++i) {
        canvas.fill(options[i], i == at ? button_top : Color{0.15f, 0.16f, 0.2f, 0.95f});
        canvas.text(inset(options[i], 6.0f), dropdown.options[i], label_colour);
    }
}

// Faint until a finger or the mouse is on it.
void paint_touch_panel(const TouchPanel& panel, const ScreenRect& rect, OverlayCanvas& canvas) {
    const float alpha = panel.is_pointer_inside() ? 0.40f : 0.10f;
    canvas.fill(rect, Color{1.0f, 0.35f, 0.2f, alpha}, rect.height / 2.0f);
    canvas.outline(rect, Color{1.0f, 1.0f, 1.0f, alpha + 0.15f}, rect.height / 2.0f);
    TextStyle style;
    style.icon = Icon::Crosshair;
    style.icon_colour = Color{1.0f, 1.0f, 1.0f, alpha + 0.3f};
    style.largest = rect.height * 0.5f;
    canvas.text(rect, "", label_colour, style);
}

}  // namespace

std::string shown_words(const GameObject& object) {
    const WidgetWords* words = object.get_component<WidgetWords>();
    if (words == nullptr) return {};
    if (words->value.empty()) return words->label;
    std::string out = words->value;
    if (const Text* text = object.get_component<Text>()) {
        // A text the game has not set yet says nothing, rather than "Wave " alone.
        if (text->text.empty() && out.find("{}") != std::string::npos) return {};
        out = replaced(out, "{}", text->text);
    }
    if (const ProgressBar* bar = object.get_component<ProgressBar>()) {
        out = replaced(out, "{current}", whole(std::max(bar->current, 0.0f)));
        out = replaced(out, "{maximum}", whole(bar->maximum));
    }
    return out;
}

void paint_widgets(const std::vector<PlacedWidget>& placed, const WidgetPointer& pointer, const ScreenRect& area,
                   OverlayCanvas& canvas, const PictureBook* pictures) {
    const GameObject* open_list = pointer.open_dropdown() ? &pointer.open_dropdown()->game_object() : nullptr;
    const PlacedWidget* open_placed = nullptr;
    // The lowest canvas shown is the screen's own (the HUD, the main menu);
    // a panel over it dims what lies below.
    int dimmed_up_to = placed.empty() ? 0 : placed.front().sort_order;
    for (const PlacedWidget& widget : placed) {
        if (widget.sort_order > dimmed_up_to) {
            canvas.fill(area, Color{0.0f, 0.0f, 0.0f, 0.45f});
            dimmed_up_to = widget.sort_order;
        }
        const GameObject& object = *widget.object;
        const ScreenRect& rect = widget.rect;
        if (widget.backing) {
            canvas.fill(rect, panel_back, 2.0f * rounding);
            canvas.outline(rect, outline_colour, 2.0f * rounding);
            continue;
        }
        const Image* image = shown<Image>(object);
        const Button* button = shown<Button>(object);
        // A button's own picture lies on its face, over it.
        if (image != nullptr && button == nullptr) paint_image(object, *image, rect, pictures, true, canvas);
        if (const ProgressBar* bar = shown<ProgressBar>(object)) paint_bar(object, *bar, rect, canvas);
        if (button != nullptr) {
            paint_button(object, *button, rect, canvas);
            if (image != nullptr) paint_image(object, *image, rect, pictures, false, canvas);
        }
        if (const Toggle* toggle = shown<Toggle>(object)) paint_toggle(object, *toggle, rect, canvas);
        if (const Slider* slider = shown<Slider>(object)) paint_slider(object, *slider, rect, canvas);
        if (const TouchPanel* panel = shown<TouchPanel>(object)) paint_touch_panel(*panel, rect, canvas);
        if (const Dropdown* dropdown = shown<Dropdown>(object)) {
            if (&object == open_list) {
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
