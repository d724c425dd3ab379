// The ads as the player sees them: banners at their screen positions and the full-screen ad as a card
// with the network's name, its countdown and, once that ends, a close button.
#include <cmath>

#include "platform/render/ui_renderer.h"
#include "platform/scene/engine.h"
#include "platform/services/ad_networks.h"
#include "platform/ui/label.h"

namespace cl {

namespace {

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

}  // namespace

// Keeps one Label per slot because draw_label() caches by label address; a new Label each frame
// would render its text anew. Slots must differ between texts drawn in the same frame, or they
// would overwrite each other's cached texture.
void UiRenderer::ad_text(const std::string& slot, const std::string& text, Rect r, float size,
                         glm::vec4 color) {
    auto& l = ad_labels_[slot];
    if (!l) l = std::make_unique<Label>();
    l->text = text;
    l->font_size = size;
    l->color = color;
    l->outline = false;
    draw_label(*l, r);
}

void UiRenderer::draw_ads(Engine& engine) {
    const AdNetworks* ads = engine.system<AdNetworks>();
    if (!ads) return;
    const float s = scale_;
    auto scaled = [s](AdRect a) { return Rect{a.x * s, a.y * s, a.w * s, a.h * s}; };
    const glm::vec4 ink{0.12f, 0.12f, 0.16f, 1.0f};
    // The name is centred over the full height of a plain banner, but in a medium one it sits in
    // the band from 35% to 65% of the height.
    auto placard = [&](const std::string& slot, AdRect a, const std::string& network, bool medium) {
        const Rect r = scaled(a);
        rect(r, {1, 1, 1, 1}, 0.0f, 1.0f);
        rect({r.x + r.w - 64 * s, r.y + 8 * s, 56 * s, 34 * s}, {0.98f, 0.78f, 0.2f, 1.0f}, 6 * s, 1.0f);
        ad_text(slot + "/tag", "AD", {r.x + r.w - 64 * s, r.y + 8 * s, 56 * s, 34 * s}, 24, ink);
        ad_text(slot + "/name", network,
                {r.x, r.y + (medium ? r.h * 0.35f : 0.0f), r.w, medium ? r.h * 0.3f : r.h},
                medium ? 46.0f : 42.0f, ink);
    };
    // The slot prefixes keep a banner's unit and a view's id from sharing a label.
    for (const auto& [unit, b] : ads->banners())
        if (b.visible && b.loaded)
            placard("banner/" + unit, ad_rect(b.position, b.family == AdFamily::MRec), b.network,
                    b.family == AdFamily::MRec);
    for (const auto& v : ads->views())
        if (v.loaded)
            placard("view/" + std::to_string(v.id), ad_rect(v.position, true), "Second network", true);

    const auto& shown = ads->showing();
    if (!shown) return;
    // The shade covers the viewport in real pixels, whatever its aspect ratio, and being drawn
    // after the banners it dims them too.
    rect({0, 0, width_, height_}, {0.02f, 0.02f, 0.05f, 0.94f}, 0.0f, 1.0f);
    // Centred in the reference screen: 70 + 940 + 70 = 1080 and 300 + 1320 + 300 = 1920.
    const Rect card{70 * s, 300 * s, 940 * s, 1320 * s};
    rect(card, {0.97f, 0.96f, 0.93f, 1.0f}, 36 * s, 1.5f);
    ad_text("full/kind", kind_text(shown->family), {card.x, card.y + 60 * s, card.w, 70 * s}, 44,
            {0.45f, 0.45f, 0.5f, 1});
    ad_text("full/name", shown->network, {card.x, card.y + 420 * s, card.w, 160 * s}, 96, ink);
    ad_text("full/unit", shown->unit, {card.x, card.y + 600 * s, card.w, 60 * s}, 34,
            {0.45f, 0.45f, 0.5f, 1});
    const Rect bar{card.x + 120 * s, card.y + 1000 * s, card.w - 240 * s, 24 * s};
    // With a length of 30 and 12 remaining, 0.6 of the bar is filled. A zero length counts as
    // finished and avoids the division.
    const float done = shown->length > 0 ? static_cast<float>(1.0 - shown->remaining / shown->length) : 1.0f;
    rect(bar, {0.85f, 0.85f, 0.88f, 1}, 12 * s, 1.0f);
    rect({bar.x, bar.y, bar.w * done, bar.h}, {0.94f, 0.25f, 0.48f, 1}, 12 * s, 1.0f);
    if (shown->remaining > 0.0) {
        // Rounding up means 0.2 seconds left still reads as 1, so the countdown does not show 0
        // while the ad is running.
        const std::string left = std::to_string(static_cast<int>(std::ceil(shown->remaining)));
        ad_text("full/count", shown->family == AdFamily::Rewarded ? "Reward in " + left + " s" : left + " s",
                {card.x, card.y + 1060 * s, card.w, 80 * s}, 52, ink);
    } else {
        ad_text("full/count", shown->family == AdFamily::Rewarded ? "Reward earned" : "Thanks for watching",
                {card.x, card.y + 1060 * s, card.w, 80 * s}, 52, ink);
        // The close button is drawn only once the countdown has ended; half its width as radius
        // rounds it off.
        const Rect x = scaled(kCloseButton);
        rect(x, {0.1f, 0.1f, 0.14f, 1}, x.w * 0.5f, 1.5f);
        ad_text("full/close", "X", x, 60, {1, 1, 1, 1});
    }
}

}  // namespace cl
