/*
 * Decides whether a frame advances the game or the ad covering it, and paces the return of free
 * heap pages.
 */
#include "app/app_frame.h"

#include "platform/core/process_memory.h"
#include "platform/scene/engine.h"
#include "platform/services/ad_networks.h"

namespace cl {

void app_frame(Engine& engine, double real_dt) {
    AdNetworks* ads = engine.system<AdNetworks>();
    if (ads && ads->suspends_game())
        ads->advance(real_dt);
    else
        engine.step(real_dt);
}

void FreePageRelease::after_frame(Engine& engine, double real_seconds) {
    const unsigned loads = engine.scenes().loads_completed();
    // A changed load count passes at once; otherwise a release at 12.0 s holds back the next until
    // 17.0 s.
    if (loads == loads_seen_ && real_seconds - last_ < kEverySeconds) return;
    loads_seen_ = loads;
    last_ = real_seconds;
    release_free_memory();
}

}  // namespace cl
