#pragma once
#include <string>

#include "platform/scene/behaviour.h"
#include "platform/scene/fields.h"

namespace cl {

enum class glass_type { true_glass = 0, wrong_glass = 1 };

// One glass panel of the bridge: safe or breaking, selectable while its pair is offered.
class Level_4_Glass : public Behaviour {
    CL_BEHAVIOUR(Level_4_Glass)
public:
    glass_type type = glass_type::true_glass;  // drawn by the hint at level start
    bool is_active = false;                    // its pair is offered and it may be chosen
    TemplateRef pref_glass;                    // the shattered panel, stored inactive
    TemplateRef pref_pos_jump;                 // an empty landing marker
    Ref<GameObject> break_glass;               // this panel's copies of the two templates
    Ref<GameObject> pos_jumping;

    // the panel bursts: its shattered copy shows, the whole panel is gone for sight and taps
    void instantiate_breakGlass();

    void describe(Fields& f) override;
    std::string check_links() const override;
    void start() override;
};

template <>
struct FieldTraits<glass_type> {
    static void read(const json& j, glass_type& v, const FieldContext&) {
        if (j == "true_glass" || j == 0)
            v = glass_type::true_glass;
        else if (j == "wrong_glass" || j == 1)
            v = glass_type::wrong_glass;
        else
            detail::expected("\"true_glass\" or \"wrong_glass\"", j);
    }
    static json write(const glass_type& v) {
        return v == glass_type::true_glass ? "true_glass" : "wrong_glass";
    }
    static void copy(const glass_type& s, glass_type& d, const FieldContext&) { d = s; }
};

}  // namespace cl
