/*
 * Checks component lookup by type on one object and through the object tree. Small class
 * hierarchies are attached to objects, and lookups are compared with the address of the component
 * they should find, so a right type at a wrong place also fails. Attach order decides which of
 * several matches on an object comes first, and inactive children count only on request.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Runtime.hpp"

using engine::Behaviour;
using engine::Component;
using engine::GameObject;
using engine::Runtime;

namespace {

struct Shape : Behaviour {};
struct Box : Shape {};
struct Circle : Shape {};
struct RoundBox : Box {};
struct Plain : Component {};  // a component that is not a behaviour
// Not a component itself, so a lookup for it can only match through a component that also inherits
// it, as Button does.
struct Listener {
    virtual ~Listener() = default;
};
struct Button : Behaviour, Listener {};

// The lookups by class id must answer exactly as dynamic_cast does, for every pair, asked more than once (the
// second answer comes from what the first one learnt).
TEST(ComponentLookup, FindsTheClassAndEveryBaseAndNothingElse) {
    Runtime rt;
    auto& go = GameObject::Create("parts");
    auto& plain = go.AddComponent<Plain>();
    auto& box = go.AddComponent<RoundBox>();
    auto& circle = go.AddComponent<Circle>();
    auto& button = go.AddComponent<Button>();
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(go.GetComponent<RoundBox>(), &box);
        EXPECT_EQ(go.GetComponent<Box>(), &box);
        EXPECT_EQ(go.GetComponent<Shape>(), &box) << "the first shape in attach order";
        EXPECT_EQ(go.GetComponent<Circle>(), &circle);
        EXPECT_EQ(go.GetComponent<Behaviour>(), &box) << "any behaviour; the plain component is not one";
        EXPECT_EQ(go.GetComponent<Component>(), &plain);
        EXPECT_EQ(go.GetComponent<Plain>(), &plain);
        EXPECT_EQ(go.GetComponent<Button>(), &button);
        // The cast moves the pointer to the Listener part of the button, which need not share the
        // button's address, so the lookup must return the adjusted pointer.
        EXPECT_EQ(go.GetComponent<Listener>(), static_cast<Listener*>(&button));
        EXPECT_EQ(go.GetComponents<Shape>(), (std::vector<Shape*>{&box, &circle}));
        EXPECT_EQ(go.GetComponents<Behaviour>(), (std::vector<Behaviour*>{&box, &circle, &button}));
        EXPECT_EQ(box.GetComponent<Circle>(), &circle);
        EXPECT_TRUE(plain.As<Shape>() == nullptr);
        EXPECT_EQ(circle.As<Shape>(), static_cast<Shape*>(&circle));
    }
    auto& other = GameObject::Create("other");
    other.AddComponent<Box>();
    EXPECT_EQ(other.GetComponent<RoundBox>(), nullptr) << "a base is not taken for a derived class";
    EXPECT_NE(other.GetComponent<Shape>(), nullptr);
}

TEST(ComponentLookup, InChildrenAndInParentWalkTheTree) {
    Runtime rt;
    auto& root = GameObject::Create("root");
    auto& child = GameObject::Create("child");
    child.transform().SetParent(&root.transform());
    auto& box = child.AddComponent<Box>();
    auto& circle = root.AddComponent<Circle>();
    EXPECT_EQ(root.GetComponentInChildren<Box>(), &box);
    // The object's own components come before those of its children, hence the circle first though
    // the box was attached earlier.
    EXPECT_EQ(root.GetComponentsInChildren<Shape>(), (std::vector<Shape*>{&circle, &box}));
    EXPECT_EQ(child.GetComponentInParent<Circle>(), &circle);
    child.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Box>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Box>(true), &box);
}

}  // namespace
