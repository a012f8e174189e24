// The menu's small panels: the rate prompt, the thank-you panel after
// rating and the warning. All start switched off.
#include "menu/menu_script.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "scenes/menu_builders.h"

namespace zw {
namespace {

// Shared by the three panels, and lower than the gift canvas's 40.
constexpr int panel_sort_order = 30;

// The message's words come from the text table, like every widget's.
GameObject& build_panel(World& world, const char* name) {
    GameObject& panel = world.create_object(name);
    panel.add_component<Canvas>().sort_order = panel_sort_order;
    add_widget<Text>(world, "Message", panel.transform());
    return panel;
}

}  // namespace

void build_menu_panels(World& world, MenuScript& menu) {
    GameObject& prompt = build_panel(world, "Rate prompt");
    bound_button<MenuScript>(world, "Rate now button", prompt.transform(), menu, [](MenuScript& m) {
        m.RateButton();
        if (m.rate_panel) m.CloseIT(*m.rate_panel);
    });
    bound_button<MenuScript>(world, "Later button", prompt.transform(), menu, [](MenuScript& m) {
        if (m.rate_panel) m.CloseIT(*m.rate_panel);
    });
    menu.rate_panel = prompt;

    GameObject& thanks = build_panel(world, "Thanks for rating");
    bound_button<MenuScript>(world, "Thanks ok button", thanks.transform(), menu, [](MenuScript& m) {
        if (m.thanks_for_rate) m.CloseThanksForRate(*m.thanks_for_rate);
    });
    menu.thanks_for_rate = thanks;

    GameObject& warning = build_panel(world, "Warning");
    bound_button<MenuScript>(world, "Warning close button", warning.transform(), menu,
                             [](MenuScript& m) { m.OpenCloseWarning(false); });
    menu.warning = warning;

    prompt.set_active(false);
    thanks.set_active(false);
    warning.set_active(false);
}

}  // namespace zw
