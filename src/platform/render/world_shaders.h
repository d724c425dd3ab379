#pragma once

namespace cl {

// GLSL of the world pass. The lit sources have no #version line, so each variant is built with its own
// defines.
extern const char* const kWorldFarLight;  // shared by both lit stages, after the defines
extern const char* const kWorldLitVs;
extern const char* const kWorldLitFs;
extern const char* const kWorldSkyVs;
extern const char* const kWorldSkyFs;

}  // namespace cl
