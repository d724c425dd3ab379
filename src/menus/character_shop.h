#pragma once
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/fields.h"

namespace cl {

class Button;
class Label;

// What both character screens share: paging through the five characters, prices, buying and starting
// the game. The two screens differ in their music, their rewarded unlock and where the levels start.
class CharacterShop : public Behaviour {
public:
    std::vector<Ref<GameObject>> characters;  // one display model per character; exactly one is shown
    Ref<GameObject> characters_parent;
    Ref<Label> priceText;
    Ref<GameObject> price_;
    Ref<Label> coinText;
    Ref<Button> nextButton, previousButton, buyButton, PlayButton;
    Ref<GameObject> notenoughcoins;
    Ref<GameObject> Loading;
    int currentCharacterIndex = 0;
    int playerCoins = 0;
    std::vector<int> characterPrices{0, 50, 100, 150, 200};
    std::vector<bool> isCharacterOwned = std::vector<bool>(5, false);

    void NextCharacter();
    void PreviousCharacter();
    void BuyCharacter();
    void SelectCharacterAndStartGame();
    void GoBack();
    // the not-enough-coins panel's close button: the display models and the price come back
    void CloseNotEnoughCoins();

    void LoadData();
    void SaveData();
    void UpdateUI();
    void LoadNextScene();

    void describe(Fields& f) override;
    void start() override;

protected:
    virtual void UpdateRewardButtons() {}
    virtual void first_frame_music() = 0;
    virtual void start_game_music() = 0;
    virtual int level_scene_build_index(int level) const = 0;
    void refresh();

private:
    Routine nextscene();
    Routine Loading_(std::string scene);
};

// vector<bool> has no element references: read, print and copy it as a whole
template <>
struct FieldTraits<std::vector<bool>> {
    static void read(const json& j, std::vector<bool>& v, const FieldContext&) {
        if (!j.is_array()) detail::expected("an array of true or false", j);
        v.clear();
        for (const json& e : j) {
            if (!e.is_boolean()) detail::expected("true or false", e);
            v.push_back(e.get<bool>());
        }
    }
    static json write(const std::vector<bool>& v) {
        json a = json::array();
        for (bool b : v) a.push_back(b);
        return a;
    }
    static void copy(const std::vector<bool>& s, std::vector<bool>& d, const FieldContext&) { d = s; }
};

}  // namespace cl
