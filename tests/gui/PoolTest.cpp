/*
 * Checks a component that lends out copies of a template and takes them back for reuse. An empty
 * pool makes a whole buffer at once, while a pushed item is hidden and joins the end of the idle
 * queue. The fixture counts the copies made and numbers their names, so a test can tell reuse from
 * creation and see which copy came out.
 */
#include "gui/widgets/Pool.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"

namespace Fundamental::GUI {
namespace {

// Marks the items the container reached.
class Injected : public Engine::Component, public IInjectable {
public:
    using Engine::Component::Component;
    void Inject(Engine::Container&) override { injected = true; }
    bool injected = false;
};

class PoolTest : public ::testing::Test {
protected:
    PoolTest() {
        // The factory captures the fixture and numbers copies from 0, so names follow the order of
        // making: Cell0, Cell1 and so on.
        auto cell = std::make_shared<const Engine::Template>("Cell", [this] {
            auto image = std::make_unique<Engine::Image>("Cell" + std::to_string(made++));
            image->AddComponent<Injected>();
            return image;
        });
        pool = &root.AddComponent<Pool<Engine::Image>>(cell);
        // Injected by hand, as no window does it here. The pool passes the container on to its
        // copies, which the first test checks.
        pool->Inject(container);
    }

    Engine::Container container;
    Engine::Node root{"Pool"};
    Pool<Engine::Image>* pool = nullptr;
    int made = 0;
};

TEST_F(PoolTest, PopOnAnEmptyPoolMakesABufferAndHandsOutTheFirst) {
    Engine::Image* item = pool->Pop();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(made, Pool<Engine::Image>::DEFAULT_BUFFER);
    EXPECT_EQ(item->Name(), "Cell0");
    EXPECT_TRUE(item->ActiveSelf());
    // The buffer is 4, so handing out one leaves 3.
    EXPECT_EQ(pool->IdleCount(), 3);
    for (int i = 0; i < root.ChildCount(); ++i) {
        const Engine::Node& child = root.ChildAt(i);
        EXPECT_EQ(child.ActiveSelf(), &child == item) << child.Name() << ": idle copies start hidden";
        EXPECT_TRUE(child.GetComponent<Injected>()->injected);
    }
}

TEST_F(PoolTest, APushedItemIsHiddenAndHandedOutAgainLast) {
    Engine::Image* first = pool->Pop();
    pool->Push(*first);
    EXPECT_FALSE(first->ActiveSelf());
    // The queue is now Cell1, Cell2, Cell3, Cell0: three pops empty the part ahead of the pushed
    // item and the fourth returns it.
    for (int i = 0; i < 3; ++i) EXPECT_NE(pool->Pop(), first) << "idle ones before it";
    EXPECT_EQ(pool->Pop(), first);
    EXPECT_EQ(made, 4) << "reused, not made again";
}

TEST_F(PoolTest, PushAdoptsAnItemFromElsewhere) {
    Engine::Node other;
    auto& stray = other.AddChild<Engine::Image>("Stray");
    stray.SetLocalPosition({5, 6, 0});
    pool->Push(stray);
    EXPECT_EQ(stray.Parent(), &root);
    EXPECT_FALSE(stray.ActiveSelf());
    EXPECT_EQ(stray.LocalPosition().x, 5) << "local layout kept";
    EXPECT_EQ(pool->Pop(), &stray);
    // The adopted item filled the request, so no buffer was made.
    EXPECT_EQ(made, 0);
}

TEST_F(PoolTest, AnIdleItemDestroyedElsewhereIsNeverHandedOut) {
    pool->Pop();
    // Cell0 is handed out and child 1 is Cell1, an idle copy. Two remain idle, and the next pop
    // must skip to Cell2.
    root.ChildAt(1).Destroy();  // outside a scene: gone at once
    EXPECT_EQ(pool->IdleCount(), 2);
    EXPECT_EQ(pool->Pop()->Name(), "Cell2");
}

}  // namespace
}  // namespace Fundamental::GUI
