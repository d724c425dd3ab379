/*
 * Lists the sun's and the scene look's adjustable values for Fields under string names.
 */
#include "platform/render/lighting.h"

#include "platform/scene/fields.h"

namespace cl {

void DirectionalLight::describe(Fields& f) {
    f.field("color", color).field("intensity", intensity);
}

// The strings are independent of the members, so renaming a member here does not change the name
// Fields receives.
void RenderSettings::describe(Fields& f) {
    f.field("ambient_sky", ambient_sky)
        .field("ambient_ground", ambient_ground)
        .field("fog_color", fog_color)
        .field("fog_start", fog_start)
        .field("fog_end", fog_end)
        .field("sky_top", sky_top)
        .field("sky_horizon", sky_horizon)
        .field("blob_shadows", blob_shadows)
        .field("shadow_stretch", shadow_stretch);
}

}  // namespace cl
