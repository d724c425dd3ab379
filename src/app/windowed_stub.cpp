#include <iostream>

#include "app/game_main.h"

namespace cl {

// Until the window module exists the game plays headless.
int run_windowed(const GameOptions& options) {
    std::cerr << "chalkline: this build has no window yet; run with --headless\n";
    (void)options;
    return 2;
}

}  // namespace cl
