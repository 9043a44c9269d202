// The zombie look variants are the zombie in other clothes: below their looks they have the same objects,
// components, hit zones and collider shapes as prefabs/zombie, and their looks load as posed pieces.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "zombies/InputDamage.h"
#include "zombies/LimbSwing.h"

namespace grim::test {
namespace {

// Every object that is not a look, with its components and the shapes of its colliders and zones, one
// line each, in order.
void describe(const GameObject& o, const std::string& path, std::ostringstream& out) {
    // Returning here leaves out the look's children as well, so a variant may build its clothes
    // from any number of pieces without changing the text.
    if (o.name == "Look") return;
    out << path << " [" << o.tag << "/" << o.layer << "]";
    for (const auto& c : o.components()) {
        out << " " << c->type().name;
        // Components of other kinds add only their type name, so a difference in their fields does
        // not show in the comparison.
        if (auto* box = dynamic_cast<const BoxCollider*>(c.get()))
            out << "(" << box->size.x << "," << box->size.y << "," << box->size.z << " @" << box->center.x
                << "," << box->center.y << "," << box->center.z << ")";
        if (auto* sphere = dynamic_cast<const SphereCollider*>(c.get())) out << "(" << sphere->radius << ")";
        if (auto* capsule = dynamic_cast<const CapsuleCollider*>(c.get()))
            out << "(" << capsule->radius << "," << capsule->height << ")";
        if (auto* zone = dynamic_cast<const InputDamage*>(c.get())) out << "(x" << zone->multipler << ")";
    }
    // Only the position is written; rotation and scale are not part of what is compared.
    out << " at " << o.transform().localPosition.x << "," << o.transform().localPosition.y << ","
        << o.transform().localPosition.z << "\n";
    // Children are written in their stored order, so the same objects in another order give a
    // different text. The root is passed as ".", which keeps its own name out: a head is "./Head"
    // in every variant.
    for (const auto& child : o.children())
        describe(*child, path + "/" + child->name, out);
}

// No systems are added and no frame is run: the tests look at objects just as the templates build
// them. The scene comes last because it holds pointers to the members before it.
class ZombieLooks : public ::testing::TestWithParam<const char*> {
  protected:
    MemoryLogger log;
    PreferenceStore prefs;
    TemplateLibrary templates{std::filesystem::path(GRIM_CONTENT_DIR) / "templates", log};
    Scene scene{"Looks", SceneServices{.log = &log, .prefs = &prefs, .templates = &templates}};

    // Every copy is placed at the origin, so the root's line has the same position for each
    // template. A failed load is reported with EXPECT because ASSERT needs a function returning
    // void; the empty text then goes back to the caller.
    std::string body(const char* id) {
        GameObject* copy = scene.instantiateTemplate(id, {}, Quat{});
        EXPECT_TRUE(copy) << id;
        if (!copy) return {};
        std::ostringstream out;
        describe(*copy, ".", out);
        return out.str();
    }
};

TEST_P(ZombieLooks, KeepTheZombiesBodyAndPoseTheirLooks) {
    const std::string zombie = body("prefabs/zombie");
    // Guards the comparison below: if describe stopped writing hit zones, two texts without them
    // could still be equal.
    ASSERT_NE(zombie.find("InputDamage(x4)"), std::string::npos) << "the head's zone is described:\n"
                                                                 << zombie;
    EXPECT_EQ(body(GetParam()), zombie) << "only the looks differ";
    // body() returns only text, so a second copy is made to look at the objects themselves.
    GameObject* copy = scene.instantiateTemplate(GetParam(), {}, Quat{});
    ASSERT_TRUE(copy);
    for (const char* part :
         {".", "Head", "LeftArm", "RightArm", "LeftThigh", "RightThigh", "LeftShin", "RightShin"}) {
        // "." stands for the root, whose look is its direct child "Look"; "Head" gives the path
        // "Head/Look".
        GameObject* look = copy->findChild(std::string(part) == "." ? "Look" : std::string(part) + "/Look");
        ASSERT_TRUE(look) << part;
        EXPECT_TRUE(look->getComponent<LimbSwing>()) << part << ": posed by the animator";
        EXPECT_GE(look->getComponentsInChildren<MeshRenderer>().size(), 1u) << part;
    }
}

// "prefabs/zombie_" is 15 characters, so substr(15) turns "prefabs/zombie_nurse" into "nurse" and
// drops the slash a test name may not have. A new variant needs the same prefix.
INSTANTIATE_TEST_SUITE_P(Variants, ZombieLooks,
                         ::testing::Values("prefabs/zombie_worker", "prefabs/zombie_nurse",
                                           "prefabs/zombie_soldier"),
                         [](const auto& info) { return std::string(info.param).substr(15); });

} // namespace
} // namespace grim::test
