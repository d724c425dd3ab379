// Finding a component by type remembers, per behaviour type, whether it is the type asked for: the answers
// stay dynamic_cast's whatever the order of the questions.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace cl::test {
namespace {

class CastBase : public Behaviour {
public:
    virtual int kind() const = 0;
};
// a base outside the behaviour tree, first in CastB's bases: a CastB's behaviour part is offset
class CastFace {
public:
    virtual ~CastFace() = default;
    virtual int face() const = 0;
};
class CastA : public CastBase {
    CL_BEHAVIOUR(CastA)
public:
    int kind() const override { return 1; }
};
class CastSubA : public CastA {
    CL_BEHAVIOUR(CastSubA)
public:
    int kind() const override { return 3; }
};
class CastB : public CastFace, public CastBase {
    CL_BEHAVIOUR(CastB)
public:
    int kind() const override { return 2; }
    int face() const override { return 20; }
    int pad = 7;
};
// made without type information (a behaviour handed in whole): always asked afresh
class CastLoose : public CastSubA, public CastFace {
public:
    int face() const override { return 40; }
};

template <class T>
T* walked(const GameObject& o) {
    for (auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

class BehaviourCastTest : public EngineTest {};

TEST_F(BehaviourCastTest, ComponentsByTypeAnswerAsDynamicCastInAnyOrderOfQuestions) {
    GameObject* a = engine().create_object("a");
    a->add_component<CastA>();
    GameObject* sub = engine().create_object("sub");
    sub->add_component<CastSubA>();
    GameObject* b = engine().create_object("b");
    b->add_component<CastB>();
    GameObject* loose = engine().create_object("loose");
    loose->add_component(std::make_unique<CastLoose>());
    GameObject* both = engine().create_object("both");
    both->add_component<CastA>();
    both->add_component<CastB>();
    const std::vector<GameObject*> objects = {sub, a, b, loose, both, a, sub, loose, b};
    for (GameObject* o : objects) {
        SCOPED_TRACE(o->name);
        EXPECT_EQ(o->get_component<CastSubA>(), walked<CastSubA>(*o))
            << "a subtype's answer is not its base's";
        EXPECT_EQ(o->get_component<CastA>(), walked<CastA>(*o)) << "a base's answer is not its subtype's";
        EXPECT_EQ(o->get_component<CastBase>(), walked<CastBase>(*o));
        EXPECT_EQ(o->get_component<CastB>(), walked<CastB>(*o));
        EXPECT_EQ(o->get_components<CastBase>().size(), o == both ? 2u : 1u);
    }
    EXPECT_EQ(b->get_component<CastB>()->face(), 20) << "the behaviour part is not first in a CastB";
    EXPECT_EQ(b->get_component<CastB>()->pad, 7);
    EXPECT_EQ(loose->get_component<CastSubA>()->kind(), 3);
    EXPECT_EQ(engine().find_object_of_type<CastB>(), walked<CastB>(*b));
    EXPECT_EQ(both->get_component<CastBase>()->kind(), 1) << "the first component that is one";
}

}  // namespace
}  // namespace cl::test
