/*
 * Pins down how a container maps a class to one service and hands services to the objects it
 * creates. Bind stores either a reference to an instance the caller keeps or a unique_ptr the
 * container then owns, and Resolve looks it up by the class it was bound under. Create uses the
 * same lookup to fill constructor arguments, so a missing binding fails there too. The small
 * structs above each test are the services and receivers.
 */
#include "engine/Container.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Engine {
namespace {

struct IAds {
    virtual ~IAds() = default;
    virtual std::string Name() const = 0;
};
struct DesktopAds : IAds {
    std::string Name() const override { return "desktop"; }
};
struct Sounds {
    int volume = 3;
};

// Gets services through its constructor and through an Inject step.
struct Window {
    Window(IAds& ads, Sounds& sounds) : ads(ads), sounds(sounds) {}
    void Inject(Container& container) { injectedSounds = container.TryResolve<Sounds>(); }
    IAds& ads;
    Sounds& sounds;
    Sounds* injectedSounds = nullptr;
};
// With no service types listed, Create passes the container itself, and the constructor resolves
// what it needs.
struct TakesContainer {
    explicit TakesContainer(Container& container) : sounds(container.Resolve<Sounds>()) {}
    Sounds& sounds;
};

TEST(ContainerTest, ResolvesByTheBoundClassAndRefusesASecondBinding) {
    Container container;
    DesktopAds ads;
    DesktopAds other;
    container.Bind<IAds>(ads);
    EXPECT_EQ(&container.Resolve<IAds>(), &ads);
    EXPECT_EQ(container.TryResolve<DesktopAds>(), nullptr);  // bound under IAds only
    EXPECT_THROW(container.Bind<IAds>(other), std::logic_error);
    // The refused Bind must leave the first binding in place.
    EXPECT_EQ(&container.Resolve<IAds>(), &ads);
    try {
        container.Resolve<Sounds>();
        ADD_FAILURE() << "no throw";
    } catch (const std::out_of_range& ex) {
        // The message gives the bare class name, without its namespaces.
        EXPECT_STREQ(ex.what(), "Container has no binding for Sounds");
    }
    container.Unbind<IAds>();
    EXPECT_FALSE(container.IsBound<IAds>());
}

TEST(ContainerTest, CreateHandsServicesToTheNewObject) {
    Container container;
    DesktopAds ads;
    container.Bind<IAds>(ads);
    Sounds& sounds = container.Bind(std::make_unique<Sounds>());

    auto window = container.Create<Window, IAds, Sounds>();
    EXPECT_EQ(&window->ads, &ads);
    EXPECT_EQ(&window->sounds, &sounds);
    EXPECT_EQ(window->injectedSounds, &sounds);

    auto viaContainer = container.Create<TakesContainer>();
    EXPECT_EQ(&viaContainer->sounds, &sounds);

    container.Unbind<IAds>();
    EXPECT_THROW((container.Create<Window, IAds, Sounds>()), std::out_of_range);
}

// Logs its name on destruction, so the log must outlive the container that owns the object.
struct Tracked {
    Tracked(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    ~Tracked() { log->push_back(name); }
    std::vector<std::string>* log;
    std::string name;
};
// A class can be bound once only, so three owned instances need three distinct types.
struct First : Tracked {
    using Tracked::Tracked;
};
struct Second : Tracked {
    using Tracked::Tracked;
};
struct Third : Tracked {
    using Tracked::Tracked;
};

TEST(ContainerTest, OwnedInstancesGoInReverseOrderOfBindingOrWhenUnbound) {
    std::vector<std::string> destroyed;
    {
        Container container;
        container.Bind(std::make_unique<First>(&destroyed, "first"));
        container.Bind(std::make_unique<Second>(&destroyed, "second"));
        container.Bind(std::make_unique<Third>(&destroyed, "third"));
        // Taken from the middle: it is destroyed at once, and the other two keep their reverse
        // order.
        container.Unbind<Second>();
        EXPECT_EQ(destroyed, std::vector<std::string>({"second"}));
    }
    EXPECT_EQ(destroyed, std::vector<std::string>({"second", "third", "first"}));
}

}  // namespace
}  // namespace Engine
