/*
 * Pins down the order in which a game, its states, their next-state rules and its listeners call
 * one another. The game, states, rules and recorders write to one shared log, so most tests
 * compare that log with an exact sequence. Three states form a ring, A to B to C and back to A,
 * and a state moves on when it calls Finish. Further tests cover pauses that hold a move back,
 * rejected commands, listener changes during a notification, and exceptions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "game/fsm/BaseGame.h"
#include "game/fsm/BaseState.h"

using namespace Fundamental::Game;

namespace {

using Log = std::vector<std::string>;

// Opens the base class's pause bookkeeping to the tests and carries the shared log.
class TestGame : public BaseGame {
public:
    Log log;
    // True while a state has finished but a pause still holds back the move to the next one.
    bool Owed() const { return _requestWhenUnpaused; }
    const std::vector<std::string>& PausedKeys() const { return _pausedKeys; }
};

// Shares the base class but is not a TestGame, so a TestState cannot run in it.
class OtherGame : public BaseGame {};

// Its two flags steer the state: accept decides whether IsValidate lets it through, finish whether
// Execute ends the state.
class Go : public BaseCommand<TestGame> {
public:
    bool accept = true;
    bool finish = false;
    void OnExecute(TestGame&) override {}
};

// A command for some other game: the state sees it as none.
class Foreign : public ICommand {};

// Logs each callback and can finish from inside OnEnter or Execute, the two places where a move
// nests within a running call. The separate enter-end entry shows whether that move ran before
// OnEnter returned.
class TestState : public BaseState<TestGame> {
public:
    explicit TestState(std::string n) : name(std::move(n)) {}
    std::string name;
    bool finishOnEnter = false;
    Args finishArgs;
    int enters = 0;
    bool sawNoCommand = false;

    void OnEnter(TestGame& g) override {
        ++enters;
        g.log.push_back(name + ".enter");
        if (finishOnEnter) Finish(finishArgs);
        g.log.push_back(name + ".enter-end");
    }
    void OnUpdate() override {}
    void OnFinish(const Args&) override { game->log.push_back(name + ".finish"); }
    bool IsValidate(TestGame&, BaseCommand<TestGame>* command) override {
        // The pointer is null when the command does not belong to TestGame. The dynamic_cast of a
        // null pointer gives null again, so such a command is refused.
        sawNoCommand = command == nullptr;
        auto* go = dynamic_cast<Go*>(command);
        return go != nullptr && go->accept;
    }
    void Execute(TestGame& g, BaseCommand<TestGame>* command) override {
        g.log.push_back(name + ".execute");
        // The static_cast relies on IsValidate, which accepts nothing but a Go.
        if (static_cast<Go*>(command)->finish) Finish(finishArgs);
    }
};

// Logs when it is asked, and what it was handed.
class LoggedNext : public BaseNextState<TestGame> {
public:
    explicit LoggedNext(IState* target) : _target(target) {}
    // The first argument, if there is one, must be an int, or any_cast throws; the recorder below
    // has the same rule.
    IState* GetNextState(TestGame& g, const Args& args) override {
        g.log.push_back("rule" + (args.empty() ? std::string() : " " + std::to_string(std::any_cast<int>(args[0]))));
        return _target;
    }

private:
    IState* _target;
};

const std::string& NameOf(IState& state) { return dynamic_cast<TestState&>(state).name; }

// Writes its entry before running the hook, so the log shows the notification even when the hook
// pauses, changes listeners or throws.
class Recorder : public IGameListener {
public:
    Recorder(std::string n, Log& log) : name(std::move(n)), _log(log) {}
    std::string name;
    std::function<void(IState&)> onEnter;
    std::function<void(IState&)> onFinish;

    void OnInitialized(IGame&) override { _log.push_back(name + ".initialized"); }
    void OnStateEnter(IGame&, IState& state) override {
        _log.push_back(name + " hears enter " + NameOf(state));
        if (onEnter) onEnter(state);
    }
    void OnStateUpdate(IGame&, IState&) override {}
    void OnStateFinish(IGame&, IState& state, const Args& args) override {
        _log.push_back(name + " hears finish " + NameOf(state) +
                       (args.empty() ? std::string() : " " + std::to_string(std::any_cast<int>(args[0]))));
        if (onFinish) onFinish(state);
    }
    void OnExecute(IGame&, ICommand&) override { _log.push_back(name + " hears execute"); }

private:
    Log& _log;
};

// A -> B -> C -> A; nobody pauses unless a test says so.
class BaseGameTest : public testing::Test {
protected:
    BaseGameTest() {
        a.SetNextState(std::make_shared<LoggedNext>(&b));
        b.SetNextState(std::make_shared<LoggedNext>(&c));
        // C uses the plain NextState rule, which adds no log entry of its own.
        c.SetNextState(std::make_shared<NextState>(&a));
        game.AddListener(&listener);
    }

    // Enters A and forgets the log of doing so.
    void EnterA() {
        game.NextState(&a);
        ASSERT_EQ(game.CurrentState(), &a);
        game.log.clear();
    }

    // The game has to be declared before the listener, which takes a reference to its log on
    // construction.
    TestGame game;
    TestState a{"A"}, b{"B"}, c{"C"};
    Recorder listener{"L", game.log};
};

}  // namespace

// A finishes inside its own OnEnter, so the entire move to B runs within that call and A.enter-end
// comes last. The argument 7 reaches both the listeners and the rule. Listeners hear of an entry
// before the state's OnEnter, but of a finish after its OnFinish.
TEST_F(BaseGameTest, FinishInsideEnterNestsTheNextMove) {
    a.finishOnEnter = true;
    a.finishArgs = {7};
    game.NextState(&a);
    const Log expected = {
        "L hears enter A", "A.enter", "A.finish",    "L hears finish A 7", "rule 7",
        "L hears enter B", "B.enter", "B.enter-end", "A.enter-end",
    };
    EXPECT_EQ(game.log, expected);
    EXPECT_EQ(game.CurrentState(), &b);
    EXPECT_FALSE(game.Owed());
}

TEST_F(BaseGameTest, FixedRuleAnswersItsState) {
    b.finishOnEnter = true;
    c.finishOnEnter = true;
    EnterA();
    a.Finish({});
    // B and C finish at once; C's plain rule leads back to A, which waits.
    EXPECT_EQ(game.CurrentState(), &a);
    // Once from EnterA and once when the ring closes.
    EXPECT_EQ(a.enters, 2);
    EXPECT_EQ(c.enters, 1);
}

// Each case finishes A while paused, then releases keys one at a time. Keys are counted, not
// merged: after "v" is paused twice, the first UnPause leaves one "v" and the move waits for the
// second. Releasing "w", which was never paused, removes nothing.
TEST_F(BaseGameTest, FinishDuringPausesMovesOnlyWhenTheLastPauseEnds) {
    struct Case {
        const char* name;
        std::vector<std::string> pauses;
        std::vector<std::string> unpauses;
        std::size_t movesAfter;  // index into unpauses
    };
    const Case cases[] = {
        {"one pause", {"PAUSE_BY_STATE_VIEW"}, {"PAUSE_BY_STATE_VIEW"}, 0},
        {"same key twice", {"v", "v"}, {"v", "v"}, 1},
        {"two keys out of order", {"a", "b"}, {"b", "a"}, 1},
        {"a key never paused first", {"v"}, {"w", "v"}, 1},
    };
    for (const Case& c_ : cases) {
        SCOPED_TRACE(c_.name);
        TestGame g;
        TestState first{"A"}, second{"B"};
        first.SetNextState(std::make_shared<LoggedNext>(&second));
        Recorder pauser{"P", g.log};
        // Pauses only on entering A, so B's entry adds no key and the game ends up unpaused.
        pauser.onEnter = [&](IState& s) {
            if (&s == &first)
                for (const std::string& key : c_.pauses) g.Pause(key);
        };
        g.AddListener(&pauser);
        g.NextState(&first);
        EXPECT_TRUE(g.Paused());

        first.Finish({});
        EXPECT_EQ(g.CurrentState(), &first);
        EXPECT_TRUE(g.Owed());
        for (std::size_t i = 0; i < c_.unpauses.size(); ++i) {
            g.UnPause(c_.unpauses[i]);
            // For pauses "a", "b" released as "b", "a", movesAfter is 1: after i = 0 the key "a"
            // still holds the move, and after i = 1 B is entered.
            const bool moved = i >= c_.movesAfter;
            EXPECT_EQ(second.enters, moved ? 1 : 0) << "after UnPause " << i;
            EXPECT_EQ(g.Paused(), !moved);
        }
        EXPECT_EQ(g.CurrentState(), &second);
        EXPECT_FALSE(g.Owed());
        EXPECT_EQ(first.enters, 1);
    }
}

// With no move owed, releasing the last key must not start one; the later Finish finds no pause
// and moves at once.
TEST_F(BaseGameTest, UnPauseBeforeTheFinishOnlyDropsTheKey) {
    listener.onEnter = [&](IState& s) {
        if (&s == &a) game.Pause("v");
    };
    EnterA();
    game.UnPause("v");
    EXPECT_FALSE(game.Paused());
    EXPECT_EQ(game.CurrentState(), &a);
    EXPECT_TRUE(game.log.empty());

    a.Finish({});
    EXPECT_EQ(game.CurrentState(), &b);
}

TEST_F(BaseGameTest, UnPauseOfAnUnknownKeyChangesNothing) {
    EnterA();
    game.UnPause("never");
    EXPECT_TRUE(game.log.empty());
    EXPECT_EQ(a.enters, 1);

    game.Pause("v");
    game.UnPause("never");
    // The key that was really paused must survive the release of another.
    EXPECT_EQ(game.PausedKeys(), std::vector<std::string>{"v"});
    EXPECT_FALSE(game.Owed());
    EXPECT_TRUE(game.log.empty());
    EXPECT_EQ(game.CurrentState(), &a);
}

TEST_F(BaseGameTest, RejectedCommandReachesNeitherStateNorListeners) {
    Go refused;
    refused.accept = false;
    Foreign foreign;
    game.Execute(refused);  // no state yet
    EnterA();
    game.Execute(refused);
    game.Execute(foreign);
    // The flag is overwritten at each validation, so the foreign command has to be the last one
    // executed before this check.
    EXPECT_TRUE(a.sawNoCommand);
    EXPECT_TRUE(game.log.empty());
    EXPECT_FALSE(game.IsValidate(foreign));
    EXPECT_EQ(game.CurrentState(), &a);
}

TEST_F(BaseGameTest, AcceptedCommandRunsTheStateThenTheListeners) {
    EnterA();
    Go plain;
    game.Execute(plain);
    EXPECT_EQ(game.log, (Log{"A.execute", "L hears execute"}));

    // A finish inside Execute moves within the call; listeners hear the command afterwards.
    game.log.clear();
    // B is already the current state when the listener hears the command, because listeners are
    // told only after Execute has returned.
    Go finishing;
    finishing.finish = true;
    game.Execute(finishing);
    const Log expected = {"A.execute",       "A.finish", "L hears finish A", "rule",
                          "L hears enter B", "B.enter",  "B.enter-end",      "L hears execute"};
    EXPECT_EQ(game.log, expected);
}

TEST_F(BaseGameTest, CommandWhileAMoveIsOwedGoesToTheFinishedState) {
    listener.onEnter = [&](IState& s) {
        if (&s == &a) game.Pause("v");
    };
    EnterA();
    a.Finish({});
    // Drops the entries of entering and finishing A, leaving just what the command causes.
    game.log.clear();
    Go plain;
    game.Execute(plain);
    EXPECT_EQ(game.log, (Log{"A.execute", "L hears execute"}));
    EXPECT_EQ(b.enters, 0);
}

TEST_F(BaseGameTest, ListenersAreKeptOnceInTheOrderAdded) {
    Recorder second{"M", game.log};
    game.AddListener(&second);
    // Adding the listener again neither doubles it nor moves it behind M.
    game.AddListener(&listener);
    game.AddListener(&second);
    game.Initialized();
    EXPECT_EQ(game.log, (Log{"L.initialized", "M.initialized"}));

    game.log.clear();
    game.RemoveListener(&listener);
    // Removing a listener that is already gone has no effect.
    game.RemoveListener(&listener);
    game.Initialized();
    EXPECT_EQ(game.log, (Log{"M.initialized"}));
}

// The finish of A goes to the listeners registered when it began: D still hears it although
// removed meanwhile, and N does not. Entering B is the next notification, so there N is heard and
// D is not.
TEST_F(BaseGameTest, ListenerChangesDuringFinishTakeEffectFromTheNextNotification) {
    Recorder late{"N", game.log}, dropped{"D", game.log};
    game.AddListener(&dropped);
    listener.onFinish = [&](IState&) {
        game.AddListener(&late);
        game.RemoveListener(&dropped);
    };
    EnterA();
    a.Finish({});
    const Log expected = {"A.finish",        "L hears finish A", "D hears finish A", "rule",
                          "L hears enter B", "N hears enter B",  "B.enter",          "B.enter-end"};
    EXPECT_EQ(game.log, expected);
}

TEST_F(BaseGameTest, FailuresAreNotCaughtAndLeaveTheGameWhereItWas) {
    listener.onFinish = [](IState& s) {
        if (NameOf(s) == "A") throw std::runtime_error("finish");
    };
    EnterA();
    // The throw comes before the rule is asked, so A stays current and can be finished again
    // below. Its OnFinish has already run by then and runs a second time.
    EXPECT_THROW(a.Finish({}), std::runtime_error);
    EXPECT_EQ(game.CurrentState(), &a);
    EXPECT_EQ(game.log, (Log{"A.finish", "L hears finish A"}));

    // Thrown while hearing of the new state: the game already names it, but it never ran.
    listener.onFinish = nullptr;
    listener.onEnter = [](IState& s) {
        if (NameOf(s) == "B") throw std::runtime_error("enter");
    };
    EXPECT_THROW(a.Finish({}), std::runtime_error);
    EXPECT_EQ(game.CurrentState(), &b);
    EXPECT_EQ(b.enters, 0);
}

// The cast to TestGame fails before OnEnter is reached, so the entry count stays 0.
TEST_F(BaseGameTest, StateEnteredByAnotherGameTypeIsABadCast) {
    OtherGame other;
    EXPECT_THROW(other.NextState(&a), std::bad_cast);
    EXPECT_EQ(a.enters, 0);
}
