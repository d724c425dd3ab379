#pragma once
#include "platform/scene/behaviour.h"

namespace cl {

class Label;

// A label that shows the wallet.
class CoinsManager : public Behaviour {
    CL_BEHAVIOUR(CoinsManager)
public:
    static inline Ref<CoinsManager> instance;
    Ref<Label> coinstext;

    void describe(Fields& f) override;
    void awake() override;
    void on_enable() override;
    void start() override;

private:
    void show_wallet();
};

}  // namespace cl
