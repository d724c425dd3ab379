#pragma once
#include <vector>

#include "platform/scene/behaviour.h"

namespace cl {

// The progress store: named accessors over the level-progress keys, the first-run set-up and the debug keys.
// It holds no state of its own; every accessor reads or writes the preferences store.
class My_GameManager : public Behaviour {
    CL_BEHAVIOUR(My_GameManager)
public:
    static inline Ref<My_GameManager> instance;

    std::vector<Ref<GameObject>>
        LevelsContenu;  // only its length is used: the upper bound of the debug key N

    int getLevel() const;
    void setLevel(int nbr);
    int getLevelno() const;
    void setLevelno(int nbr);
    int getlive() const;
    void setlive(int nbr);
    int getcoin() const;
    void setcoin(int nbr);
    int getcountActive() const;
    void setcountActive(int nbr);
    int getplayerCounter() const;
    void setplayerCounter(int nbr);
    int getMenuActive() const;
    void setMenuActive(int nbr);
    int getpourcentage() const;
    void setpourcentage(int pourcentage);
    int getactivSkin() const;
    void setactivSkin(int activSkin);
    int getskin(int numSkin) const;
    void setskin(int numSkin, int active);

    void onstartfirsttime();
    void resetall();
    void LevelToLoad();

    void describe(Fields& f) override;
    void awake() override;
    void update() override;

private:
    int get(const char* key) const;
    void set(const char* key, int value);
};

}  // namespace cl
