// The ads as the player sees them: banners at their screen positions and the full-screen ad as a card
// with the network's name, its countdown and, once that ends, a close button.
#include <cmath>
#include <string>

#include "platform/render/painter.h"
#include "platform/services/ad_networks.h"

namespace cl {

namespace {

// Families without a case of their own, such as interstitials, get the general text.
const char* kind_text(AdFamily f) {
    switch (f) {
        case AdFamily::Rewarded:
            return "REWARDED VIDEO";
        case AdFamily::AppOpen:
            return "WELCOME AD";
        default:
            return "ADVERTISEMENT";
    }
}

Painter::Rect rect_of(AdRect a) {
    return {a.x, a.y, a.w, a.h};
}

}  // namespace

// Draws back to front: banners, then views, then the full-screen ad, so the card covers the rest.
// It only reads state; tick and the calls on AdNetworks change it.
void AdNetworks::paint(Painter& p) const {
    const glm::vec4 ink{0.12f, 0.12f, 0.16f, 1.0f};
    auto placard = [&](const std::string& slot, AdRect a, const std::string& network, bool medium) {
        const Painter::Rect r = rect_of(a);
        p.fill(r, {1, 1, 1, 1}, 0.0f, 1.0f);
        const Painter::Rect tag{r.x + r.w - 64, r.y + 8, 56, 34};
        p.fill(tag, {0.98f, 0.78f, 0.2f, 1.0f}, 6, 1.0f);
        p.text(slot + "/tag", "AD", tag, 24, ink);
        // On a medium rectangle the name gets a middle strip: at 500 high it starts 175 down and
        // is 150 tall. On a wide banner it gets the full height.
        p.text(slot + "/name", network,
               {r.x, r.y + (medium ? r.h * 0.35f : 0.0f), r.w, medium ? r.h * 0.3f : r.h},
               medium ? 46.0f : 42.0f, ink);
    };
    for (const auto& [unit, b] : banners())
        if (b.visible && b.loaded)
            placard("banner/" + unit, ad_rect(b.position, b.family == AdFamily::MRec), b.network,
                    b.family == AdFamily::MRec);
    // Views have no visible flag, so one is drawn from its first successful load until it is
    // destroyed.
    for (const auto& v : views())
        if (v.loaded)
            placard("view/" + std::to_string(v.id), ad_rect(v.position, true), "Second network", true);

    const auto& shown = showing();
    if (!shown) return;
    const glm::vec2 screen = p.size();
    p.fill({0, 0, screen.x, screen.y}, {0.02f, 0.02f, 0.05f, 0.94f}, 0.0f, 1.0f);
    const Painter::Rect card{70, 300, 940, 1320};
    p.fill(card, {0.97f, 0.96f, 0.93f, 1.0f}, 36, 1.5f);
    p.text("full/kind", kind_text(shown->family), {card.x, card.y + 60, card.w, 70}, 44,
           {0.45f, 0.45f, 0.5f, 1});
    p.text("full/name", shown->network, {card.x, card.y + 420, card.w, 160}, 96, ink);
    p.text("full/unit", shown->unit, {card.x, card.y + 600, card.w, 60}, 34, {0.45f, 0.45f, 0.5f, 1});
    const Painter::Rect bar{card.x + 120, card.y + 1000, card.w - 240, 24};
    // With a length of 10 s and 4 s remaining, done is 0.6 and fills 420 of the bar's 700 pixels.
    // A zero length counts as finished, which avoids dividing by zero.
    const float done = shown->length > 0 ? static_cast<float>(1.0 - shown->remaining / shown->length) : 1.0f;
    p.fill(bar, {0.85f, 0.85f, 0.88f, 1}, 12, 1.0f);
    p.fill({bar.x, bar.y, bar.w * done, bar.h}, {0.94f, 0.25f, 0.48f, 1}, 12, 1.0f);
    const Painter::Rect count{card.x, card.y + 1060, card.w, 80};
    if (shown->remaining > 0.0) {
        // Rounding up shows 4.2 s as 5 and the last fraction as 1, so the count never reads 0
        // while time is left.
        const std::string left = std::to_string(static_cast<int>(std::ceil(shown->remaining)));
        p.text("full/count", shown->family == AdFamily::Rewarded ? "Reward in " + left + " s" : left + " s",
               count, 52, ink);
    } else {
        p.text("full/count", shown->family == AdFamily::Rewarded ? "Reward earned" : "Thanks for watching",
               count, 52, ink);
        // Reached when the ad outlasts its countdown, as with auto_close off; with it on, tick
        // removes the ad in the step that reaches zero.
        const Painter::Rect x = rect_of(kCloseButton);
        p.fill(x, {0.1f, 0.1f, 0.14f, 1}, x.w * 0.5f, 1.5f);
        p.text("full/close", "X", x, 60, {1, 1, 1, 1});
    }
}

}  // namespace cl
