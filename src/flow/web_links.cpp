/*
 * Copies the page addresses out of the game settings and opens pages, with a notice in the scene
 * for failures.
 */
#include "flow/web_links.h"

#include <vector>

#include "base/notice.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/services/web_pages.h"
#include "platform/settings/settings_service.h"

namespace cl {

PageAddresses load_page_addresses(Engine& engine) {
    const GameSettings& s = game_settings(engine);
    return {s.developer_page_url, s.privacy_page_url, s.store_page_url};
}

// The caller gets false on a failure even when the notice has told the player.
bool open_page_or_say_why(Engine& engine, const std::string& url) {
    if (open_web_page(engine, url)) return true;
    Notice::show_if_present(engine, "No browser could open the page");
    return false;
}

}  // namespace cl
