// Taking objects out of a scene: many at once (closing a level, a frame's removals), in the order asked,
// with removal steps that remove or add objects themselves.
#include <gtest/gtest.h>

#include <functional>

#include "platform/Scene.h"

namespace grim {

// Notes its removal step in a journal shared by all, and may run a reaction there.
class Goner : public Component {
    GRIM_COMPONENT(Goner, Component)
public:
    static inline std::vector<std::string>* journal = nullptr;
    static inline int removed = 0;
    static inline int started = 0;
    std::function<void(Goner&)> onRemoval;
    std::function<void(Goner&)> onUpdate;
    int frames = 0;

    Routine count() {
        for (;;) {
            ++frames;
            co_await nextFrame();
        }
    }

protected:
    void start() override { ++started; }
    void update() override {
        if (onUpdate) onUpdate(*this);
    }
    void onDestroy() override {
        ++removed;
        if (journal) journal->push_back(gameObject().name);
        if (onRemoval) onRemoval(*this);
    }
};
GRIM_REGISTER(Goner) {}

namespace {

constexpr float kFrame = 0.1f;

class Removal : public ::testing::Test {
protected:
    std::vector<std::string> journal;
    Scene scene;

    void SetUp() override {
        Goner::journal = &journal;
        Goner::removed = 0;
        Goner::started = 0;
    }
    void TearDown() override { Goner::journal = nullptr; }

    Goner& goner(const std::string& name, GameObject* parent = nullptr) {
        return scene.createObject(name, parent).addComponent<Goner>();
    }
};

TEST_F(Removal, ClosingASceneOfManyTopLevelObjectsRemovesEachOnce) {
    // Far too many to look each one up in the list of top-level objects (that took minutes); every tenth
    // has a routine running.
    constexpr int kObjects = 200'000;
    Goner::journal = nullptr;
    {
        Scene big;
        for (int i = 0; i < kObjects; ++i) big.createObject("O").addComponent<Goner>();
        big.begin();
        for (int i = 0; i < kObjects; i += 10) {
            auto* g = big.roots()[i]->getComponent<Goner>();
            g->startRoutine("Count", g->count());
        }
        big.frame(kFrame);
        EXPECT_EQ(big.routineCount(), static_cast<std::size_t>(kObjects / 10));
    }
    EXPECT_EQ(Goner::removed, kObjects);
}

TEST_F(Removal, ManyObjectsRemovedInOneFrameLeaveTheRestInOrder) {
    constexpr int kObjects = 100'000;
    std::vector<GameObject*> all;
    for (int i = 0; i < kObjects; ++i) all.push_back(&goner(std::to_string(i)).gameObject());
    scene.frame(kFrame);
    for (int i = 0; i < kObjects; i += 2) scene.destroy(*all[i]);
    scene.frame(kFrame);
    EXPECT_EQ(Goner::removed, kObjects / 2);
    ASSERT_EQ(scene.roots().size(), static_cast<std::size_t>(kObjects / 2));
    for (int i = 0; i < kObjects / 2; ++i) ASSERT_EQ(scene.roots()[i]->name, std::to_string(2 * i + 1));
    // In the order asked for.
    ASSERT_EQ(journal.size(), static_cast<std::size_t>(kObjects / 2));
    EXPECT_EQ(journal.front(), "0");
    EXPECT_EQ(journal.back(), std::to_string(kObjects - 2));
}

struct Asked {
    const char* name;
    float delay;
};

struct DueTogether {
    const char* what;
    std::vector<Asked> asked; // in this order, in the frame before
    std::vector<std::string> removed; // at the end of the next frame, in this order
};

class RemovalsDueTogether : public Removal, public ::testing::WithParamInterface<DueTogether> {};

TEST_P(RemovalsDueTogether, GoInTheOrderFirstAsked) {
    for (const char* name : {"A", "B", "C"}) goner(name);
    scene.frame(kFrame);
    for (const Asked& a : GetParam().asked) scene.destroy(*scene.findPath(a.name), a.delay);
    scene.frame(kFrame);
    EXPECT_EQ(journal, GetParam().removed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RemovalsDueTogether,
    ::testing::Values(DueTogether{"at_once", {{"C", 0}, {"A", 0}, {"B", 0}}, {"C", "A", "B"}},
                      DueTogether{"a_later_one_waits", {{"C", 0}, {"A", 5}, {"B", 0}}, {"C", "B"}},
                      DueTogether{"asked_again_sooner_keeps_its_place", {{"A", 5}, {"B", 0}, {"A", 0}}, {"A", "B"}},
                      DueTogether{"asked_again_later_keeps_its_time", {{"B", 0}, {"B", 5}, {"A", 0}}, {"B", "A"}},
                      DueTogether{"within_the_frame", {{"B", 0.05f}, {"A", 0.1f}}, {"B", "A"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Removal, ParentAndChildRemovedInOneFrameGoOnce) {
    GameObject& parent = goner("Parent").gameObject();
    GameObject& child = goner("Child", &parent).gameObject();
    goner("Grandchild", &child);
    goner("Sibling");
    scene.frame(kFrame);
    scene.destroy(child);
    scene.destroy(parent);
    scene.frame(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"Child", "Grandchild", "Parent"}));
    ASSERT_EQ(scene.roots().size(), 1u);
    EXPECT_EQ(scene.roots()[0]->name, "Sibling");
}

TEST_F(Removal, RemovalStepsMayRemoveAndAddObjects) {
    Goner& first = goner("First");
    goner("Second");
    goner("Third");
    first.onRemoval = [this](Goner&) {
        // Asked during the removals: next frame, not this one.
        scene.destroy(*scene.findPath("Third"));
        goner("Newcomer");
        // One removed in this frame already is no longer found.
        EXPECT_EQ(scene.findPath("Second"), nullptr);
    };
    scene.frame(kFrame);
    scene.destroy(*scene.findPath("Second"));
    scene.destroy(first.gameObject());
    scene.frame(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"Second", "First"}));
    scene.frame(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"Second", "First", "Third"}));
    ASSERT_EQ(scene.roots().size(), 1u);
    EXPECT_EQ(scene.roots()[0]->name, "Newcomer");
}

TEST_F(Removal, AnObjectMadeAndRemovedWithinAFrameNeverStarts) {
    ComponentRef<Goner> made;
    goner("Maker").onUpdate = [&](Goner&) {
        if (made || !journal.empty()) return;
        // After this frame's starts: it would start in the next one, but goes at the end of this one.
        Goner& g = goner("Made");
        made = ComponentRef<Goner>(&g);
        scene.destroy(g.gameObject());
    };
    scene.frame(kFrame);
    EXPECT_FALSE(made);
    EXPECT_EQ(journal, (std::vector<std::string>{"Made"}));
    EXPECT_EQ(Goner::started, 1) << "the maker only";
    scene.frame(kFrame);
    EXPECT_EQ(Goner::started, 1);
}

TEST_F(Removal, RoutinesEndWithTheirComponentOnly) {
    Goner& a = goner("A");
    Goner& b = goner("B");
    scene.begin();
    a.startRoutine("Count", a.count());
    b.startRoutine("Count", b.count());
    b.startRoutine("Again", b.count());
    scene.frame(kFrame);
    scene.destroy(a.gameObject());
    scene.frame(kFrame);
    EXPECT_EQ(scene.routineCount(), 2u);
    const int before = b.frames;
    scene.frame(kFrame);
    EXPECT_EQ(b.frames, before + 2);
    b.stopRoutine("Again");
    scene.frame(kFrame);
    EXPECT_EQ(b.frames, before + 3);
    EXPECT_EQ(scene.routineCount(), 1u);
}

} // namespace
} // namespace grim
