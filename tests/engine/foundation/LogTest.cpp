/*
 * engine::log writes a printf-style line with a newline to standard output and engine::logError
 * does the same to standard error; both cut the text at kMaxLogLength, and the tests capture the
 * streams through gtest to check the exact text. A console keeps copies of logged lines only while
 * its "debugmsg" command has switched forwarding on. Logging must never create a Director: not
 * before one exists, and not during or after its teardown, when the console is already gone. Each
 * test that creates a director ends by purging it, after which getInstanceIfCreated returns null
 * again.
 */
#include "engine/foundation/Log.h"

#include "engine/foundation/AutoreleasePool.h"
#include "engine/foundation/Console.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/EventDispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Director;

// The message goes through "%s", so any percent sign in it is printed as is rather than read as a
// format directive.
std::string captureLog(const std::string& message) {
    testing::internal::CaptureStdout();
    engine::log("%s", message.c_str());
    return testing::internal::GetCapturedStdout();
}

// end followed by one mainLoop pass tears the director down; the last test checks that
// getInstanceIfCreated is null afterwards.
void purge(Director* director) {
    director->end();
    director->mainLoop();
}

void setForwarding(engine::Console* console, const char* onOrOff) {
    // Switching is silent, so no reply descriptor is needed.
    console->getCommands().at("debugmsg").callback(-1, onOrOff);
}

TEST(Log, WritesFormattedLineWithNewline) {
    testing::internal::CaptureStdout();
    engine::log("%d", 5);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "5\n");
}

TEST(Log, OrdinaryLinesGoToStandardOutputErrorsToStandardError) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    engine::log("report %d", 1);
    engine::logError("failure %d", 2);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "report 1\n");
    EXPECT_EQ(errors, "failure 2\n");
}

TEST(Log, CutsLongMessageAtLimit) {
    const std::string out = captureLog(std::string(20000, 'x'));
    // Whatever the limit, the line keeps kMaxLogLength - 1 characters and then the newline.
    EXPECT_EQ(out, std::string(engine::kMaxLogLength - 1, 'x') + "\n");
}

TEST(Log, LineWithoutADirectorBuildsNone) {
    // Holds only while every test run before this one has purged the director it made.
    ASSERT_EQ(Director::getInstanceIfCreated(), nullptr);
    captureLog("before any director");
    EXPECT_EQ(Director::getInstanceIfCreated(), nullptr);
}

TEST(Log, ConsoleKeepsLinesOnlyWhileForwardingIsOn) {
    Director* director = Director::getInstance();
    engine::Console* console = director->getConsole();

    // Logged before forwarding is switched on, so the console must not keep it.
    captureLog("not kept");
    setForwarding(console, "on");
    testing::internal::CaptureStdout();
    engine::log("kept %d", 1);
    engine::log("kept %d", 2);
    // The text is dropped; capturing only keeps these lines out of the test output.
    testing::internal::GetCapturedStdout();
    setForwarding(console, "off");
    captureLog("not kept either");

    // The kept strings include the newline that log appends.
    EXPECT_EQ(console->getDebugStrings(), (std::vector<std::string>{"kept 1\n", "kept 2\n"}));
    purge(director);
}

// Writes a log line when destroyed and notes whether a console could have received it.
struct TeardownWitness {
    TeardownWitness(bool* logged, bool* consoleGone) : logged(logged), consoleGone(consoleGone) {}
    ~TeardownWitness() {
        engine::log("torn down");
        // getInstanceIfCreated is used so that the check itself cannot build a director.
        Director* director = Director::getInstanceIfCreated();
        *consoleGone = director == nullptr || director->getConsole() == nullptr;
        *logged = true;
    }
    bool* logged;
    bool* consoleGone;
};

TEST(Log, LinesDuringAndAfterThePurgeReachNoDeletedConsoleAndBuildNoDirector) {
    Director* director = Director::getInstance();
    setForwarding(director->getConsole(), "on");

    // A listener of an internal event lives as long as the dispatcher, which the director's
    // destructor releases after it has deleted the console.
    bool logged = false;
    bool consoleGone = false;
    // The lambda's capture becomes a second owner of the witness, which ties its destruction to
    // the listener's life.
    auto witness = std::make_shared<TeardownWitness>(&logged, &consoleGone);
    director->getEventDispatcher()->addCustomEventListener("event_come_to_background",
                                                           [witness](engine::EventCustom*) {});
    // Dropping the test's own owner leaves the captured copy as the only one.
    witness.reset();
    // As at the end of a frame: the dispatcher now holds the listener's only reference.
    engine::PoolManager::getInstance()->getCurrentPool()->clear();

    testing::internal::CaptureStdout();
    purge(director);
    // Only presence is checked, since the teardown may log other lines into the same capture.
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("torn down\n") != std::string::npos, true);
    ASSERT_TRUE(logged);
    EXPECT_TRUE(consoleGone);

    // The purge leaves no director behind, and a line logged afterwards must not create one.
    EXPECT_EQ(Director::getInstanceIfCreated(), nullptr);
    captureLog("after the purge");
    EXPECT_EQ(Director::getInstanceIfCreated(), nullptr);
}

} // namespace
