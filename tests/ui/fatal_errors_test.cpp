/*
 * Checks how FatalErrors::Run deals with what a handler throws: its text is shown once, the
 * failure is remembered and the program ends with ExitStatus. RecordingMessages stands in for the
 * message box, so each text lands in messages.shown. Where the exit status matters, the throw
 * happens inside RunEventLoop, which returns it.
 */
#include "ui/services/fatal_errors.h"

#include "files/data_file_error.h"

#include "tests/support/qt_helpers.h"
#include "tests/support/recorders.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(FatalErrors, ErrorInAHandlerIsShownThenTheProgramEndsWithFailure)
{
    test::RecordingMessages messages;
    FatalErrors fatal(messages);
    const int status = test::RunEventLoop(
        [&] { fatal.Run([] { throw DataFileError("red.bmp is missing: /opt/vantrel/red.bmp was not found."); }); });
    EXPECT_EQ(status, FatalErrors::ExitStatus);
    EXPECT_TRUE(fatal.Failed());
    EXPECT_EQ(messages.shown, std::vector<std::string>{"red.bmp is missing: /opt/vantrel/red.bmp was not found."});
}

// Memory that runs out anywhere else is named as that, not as the library's
// name for the exception.
TEST(FatalErrors, MemoryRunningOutIsNamedAsThat)
{
    test::RecordingMessages messages;
    FatalErrors fatal(messages);
    const int status = test::RunEventLoop([&] { fatal.Run([] { throw std::bad_alloc(); }); });
    EXPECT_EQ(status, FatalErrors::ExitStatus);
    EXPECT_EQ(messages.shown, std::vector<std::string>{"The program ran out of memory."});
}

// What the box needs is given back before the box is shown.
TEST(FatalErrors, PreparesForTheBoxBeforeShowingIt)
{
    test::RecordingMessages messages;
    FatalErrors fatal(messages);
    std::vector<std::string> order;
    // The count is read when the callback runs, so the text proves the order: had the box come
    // first, it would say "1 shown".
    fatal.BeforeReport([&] { order.push_back("prepared with " + std::to_string(messages.shown.size()) + " shown"); });
    test::RunEventLoop([&] { fatal.Run([] { throw std::runtime_error("red.bmp is missing"); }); });
    EXPECT_EQ(order, std::vector<std::string>{"prepared with 0 shown"});
    EXPECT_EQ(messages.shown, std::vector<std::string>{"red.bmp is missing"});
}

TEST(FatalErrors, NoHandlerRunsOnceTheProgramIsEnding)
{
    test::RecordingMessages messages;
    FatalErrors fatal(messages);
    // No event loop runs here, so the second handler is refused by what the object remembers, not
    // because a loop has ended.
    fatal.Run([] { throw std::runtime_error("first"); });
    int later = 0;
    fatal.Run([&] { ++later; });
    EXPECT_EQ(later, 0);
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST(FatalErrors, HandlerWithoutErrorRunsAndNothingIsShown)
{
    test::RecordingMessages messages;
    FatalErrors fatal(messages);
    int runs = 0;
    // Run twice, because a handler that ends without an error must leave the way open for the
    // next.
    const auto handler = [&] { fatal.Run([&] { ++runs; }); };
    handler();
    handler();
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(fatal.Failed());
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
} // namespace vantrel
