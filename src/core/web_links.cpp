/*
 * Loads the page addresses from the settings and opens pages in the browser. A SettingsError ends
 * as a log line and empty addresses, a page that will not open as a notice to the player.
 */
#include "core/web_links.h"

#include <vector>

#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/services/web_pages.h"
#include "platform/settings/settings.h"
#include "ui_utils/notice.h"

namespace cl {

PageAddresses load_page_addresses(Engine& engine) {
    try {
        // a bad key of the player's own file costs that key only
        std::vector<std::string> dropped;
        const GameSettings s =
            Settings::load(engine.config().assets_dir, Settings::default_config_dir(), &dropped);
        for (const std::string& e : dropped) log::error("Left out of the settings: " + e);
        // Filled by position, so this order has to match the members of PageAddresses.
        return {s.developer_page_url, s.privacy_page_url, s.store_page_url};
    } catch (const SettingsError& e) {
        log::error(std::string("Page links are off: ") + e.what());
        return {};
    }
}

bool open_page_or_say_why(Engine& engine, const std::string& url) {
    if (open_web_page(engine, url)) return true;
    Notice::show_if_present(engine, "No web browser could open the page");
    return false;
}

}  // namespace cl
