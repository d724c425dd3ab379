#pragma once

namespace cl {

struct GameOptions;

// --autoplay: a fresh install played by the bots through the menus and `cycles` rounds of the level
// slots; one line per slot and a summary on standard output. 0 when nothing failed.
int run_autoplay(const GameOptions& options);

}  // namespace cl
