#pragma once

namespace cl {

class Behaviour;

// Shows the level's coin-award effect and counts 50 coins into the wallet, hosted on `host`; nothing
// without a level HUD.
void start_level_coin_award(Behaviour& host);

}  // namespace cl
