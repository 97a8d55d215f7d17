/*
 * Covers how SystemEvents passes events to listeners and what happens to exceptions thrown by
 * listeners or loop callbacks. Adding a listener returns a handle that ends the listening when
 * reset, so the tests keep each handle in a variable. Errors go to the error listeners and to a
 * separate echo, and one failing callback must not stop the others.
 */
#include "engine/system/SystemEvents.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using engine::SystemEventType;

TEST(SystemEvents, listenersHearEventsInOrderAndALateListenerWaitsForTheNext) {
    engine::Loop loop;
    engine::SystemEvents events(loop);
    std::vector<std::string> heard;
    // Declared outside the callback that fills it, so the late listener stays subscribed after
    // that callback returns.
    engine::Subscription late;
    auto first = events.addListener([&](const engine::SystemEvent& e) {
        heard.push_back(std::string("first:") + engine::toString(e.type));
        // True only during the first event, when one entry has been written; at the second event
        // the list already holds two, so the late listener is added once.
        if (heard.size() == 1)
            late = events.addListener([&](const engine::SystemEvent& l) {
                heard.push_back(std::string("late:") + engine::toString(l.type));
            });
    });
    auto second = events.addListener(
        [&](const engine::SystemEvent& e) { heard.push_back(std::string("second:") + engine::toString(e.type)); });
    events.dispatch(SystemEventType::applicationStart);
    second.reset();
    events.dispatch(SystemEventType::applicationSuspend);
    EXPECT_EQ(heard, (std::vector<std::string>{"first:applicationStart", "second:applicationStart",
                                               "first:applicationSuspend", "late:applicationSuspend"}));
}

TEST(SystemEvents, aThrowingListenerIsReportedAndTheOthersStillHear) {
    engine::Loop loop;
    engine::SystemEvents events(loop);
    std::vector<std::string> errors;
    std::vector<std::string> echoed;
    events.setErrorEcho([&](const engine::UnhandledError& e) { echoed.push_back(e.message); });
    auto hook = events.addErrorListener([&](const engine::UnhandledError& e) { errors.push_back(e.message); });
    // Subscribed before the good listener, so delivery has to carry on past the exception to reach
    // it.
    auto bad = events.addListener([](const engine::SystemEvent&) { throw std::runtime_error("listener broke"); });
    int heard = 0;
    auto good = events.addListener([&](const engine::SystemEvent&) { ++heard; });
    events.dispatch(SystemEventType::applicationResume);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(errors, std::vector<std::string>{"listener broke"});
    EXPECT_EQ(echoed, std::vector<std::string>{"listener broke"});
}

TEST(SystemEvents, errorsFromAnyLoopCallbackReachTheGamesHook) {
    engine::Loop loop;
    engine::SystemEvents events(loop);
    // Without an echo the error listeners must still be told.
    events.setErrorEcho(nullptr);
    std::vector<std::string> errors;
    auto hook = events.addErrorListener([&](const engine::UnhandledError& e) {
        // The message is stored before the throw, so a second run of the hook would show up as an
        // extra entry.
        errors.push_back(e.message);
        throw std::runtime_error("the hook itself fails");  // must not loop back into the hook
    });
    loop.after(10, [] { throw std::runtime_error("timer broke"); });
    loop.advance(20);
    EXPECT_EQ(errors, std::vector<std::string>{"timer broke"});
    hook.reset();
    // With the hook gone the error must neither reach it nor escape from advance; the count stays
    // at 1.
    loop.after(10, [] { throw std::runtime_error("again"); });
    loop.advance(20);
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
