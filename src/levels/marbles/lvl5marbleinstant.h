#pragma once
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/fields.h"

namespace cl {

// The marble spawner at the throwing spot: places the five marbles one after another and holds the
// level's result flags.
class lvl5marbleinstant : public Behaviour {
    CL_BEHAVIOUR(lvl5marbleinstant)
public:
    static constexpr int kMarbles = 5;

    TemplateRef mrbl;                     // the marble template
    std::vector<Ref<GameObject>> mrbimg;  // icon k hides when marble k + 1 is placed
    int i = 0;                            // marbles placed so far
    bool insmarble = false;               // a marble is in play
    bool lose = false;
    bool win = false;
    bool onetime = false;    // the lose routine was started
    Ref<GameObject> placed;  // the marble placed last; empty until the first

    // the marble placed last while it still waits at the spot to be thrown, else nullptr
    GameObject* waiting_marble() const;

    Routine dieplayer();

    void describe(Fields& f) override;
    std::string check_links() const override;
    void start() override;
    void update() override;

private:
    void place_marble();
};

}  // namespace cl
