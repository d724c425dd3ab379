/*
 * Gives each frame's time to either the ad networks or the engine, never to both.
 */
#include "app/app_frame.h"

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

}  // namespace cl
