/*
 * Feeds whole scripts as text to ParseInputScript and inspects the ScriptParse it returns, without
 * running a step. A parse ends in one of two ways: an empty error with the steps filled in, or an
 * error that begins with a line number and an empty step list. One test reads a valid script step
 * by step, the other goes through a table of malformed ones.
 */
#include "app/InputScript.h"

#include <gtest/gtest.h>

namespace vorrowdun::app {
namespace {

using Kind = ScriptStep::Kind;

TEST(InputScript, EachCommandIsReadWithItsTimeAndEchoedAsWritten) {
    const ScriptParse parsed = ParseInputScript("# a comment line\n"
                                                "\n"
                                                "0 wait-for \"scene 3 loaded\"\n"
                                                "+6   key w down   # trailing comment\n"
                                                "8.5 key Escape up\n"
                                                "+0 touch 2 100 1080 move\n"
                                                "10 press Canvas/PauseButton\n"
                                                "+1 release /Canvas/PauseButton\n"
                                                "12 click \"Canvas/A B\"\n"
                                                "13 hold Canvas/ActionButton 1.5\n"
                                                "14 drag Canvas/Slot0 Canvas/Slot7\n"
                                                "15 wait-for \"say \\\"hi\\\" # not a comment\" 2\n"
                                                "16 summary\n"
                                                "17 quit");
    ASSERT_EQ(parsed.error, "");
    // The script has fourteen lines, and the comment and the blank line at its head make no step,
    // which leaves twelve. A wrong count must stop the test here, since the checks below index up
    // to s[11].
    ASSERT_EQ(parsed.steps.size(), 12u);
    const auto& s = parsed.steps;
    EXPECT_EQ(s[0].line, 3);
    EXPECT_EQ(s[0].kind, Kind::WaitFor);
    EXPECT_EQ(s[0].awaited, "scene 3 loaded");
    EXPECT_EQ(s[0].seconds, 60.0) << "the default limit";
    // The plus sign is kept as a flag beside the number; 8.5 in the next step has none and is not
    // relative.
    EXPECT_TRUE(s[1].relative);
    EXPECT_EQ(s[1].time, 6.0);
    EXPECT_EQ(s[1].key, engine::KeyCode::W);
    EXPECT_EQ(s[1].phase, ScriptStep::Phase::Down);
    // The echoed text is the command without its time, padding and trailing comment. Quotes stay
    // in it, as s[6] shows, though they are removed from the path.
    EXPECT_EQ(s[1].text, "key w down");
    EXPECT_FALSE(s[2].relative);
    EXPECT_EQ(s[2].phase, ScriptStep::Phase::Up);
    EXPECT_EQ(s[3].finger, 2);
    EXPECT_EQ(s[3].point, (engine::Vector2{100.0f, 1080.0f}));
    EXPECT_EQ(s[3].phase, ScriptStep::Phase::Move);
    EXPECT_EQ(s[4].kind, Kind::Press);
    EXPECT_EQ(s[5].path, "/Canvas/PauseButton");
    EXPECT_EQ(s[6].path, "Canvas/A B");
    EXPECT_EQ(s[6].text, "click \"Canvas/A B\"");
    EXPECT_EQ(s[7].kind, Kind::Hold);
    EXPECT_EQ(s[7].seconds, 1.5);
    EXPECT_EQ(s[8].toPath, "Canvas/Slot7");
    // Within quotes a backslash keeps the quote mark as text and # starts no comment, so the 2
    // after the closing quote is still read as the limit.
    EXPECT_EQ(s[9].awaited, "say \"hi\" # not a comment");
    EXPECT_EQ(s[9].seconds, 2.0);
    EXPECT_EQ(s[10].kind, Kind::Summary);
    EXPECT_EQ(s[11].kind, Kind::Quit);
    EXPECT_EQ(s[11].line, 14);
}

TEST(InputScript, AMalformedLineIsNamedByItsNumber) {
    const struct {
        const char* script;
        const char* error; // its beginning
    } cases[] = {
        {"0 key W down\nkey W up", "line 2: the time must be"},
        {"-1 summary", "line 1: the time must be"},
        {"+x summary", "line 1: the time must be"},
        {"1e999 summary", "line 1: the time must be"},
        {"\n\n5", "line 3: a time needs a command"},
        {"0 jump", "line 1: unknown command 'jump'"},
        {"0 key Q down", "line 1: key needs NAME down|up"},
        {"0 key W pressed", "line 1: key needs"},
        {"0 touch 10 5 5 down", "line 1: touch needs"},
        {"0 touch 0 1921 5 down", "line 1: touch needs"},
        {"0 touch 0 5 -1 down", "line 1: touch needs"},
        {"0 touch 0.5 5 5 down", "line 1: touch needs"},
        {"0 click", "line 1: click needs PATH"},
        {"0 click A B", "line 1: click needs PATH"},
        {"0 hold A", "line 1: hold needs PATH SECONDS"},
        {"0 hold A -2", "line 1: hold needs PATH SECONDS"},
        {"0 drag A", "line 1: drag needs PATH PATH"},
        {"0 wait-for", "line 1: wait-for needs"},
        {"0 wait-for \"\"", "line 1: wait-for needs"},
        {"0 wait-for \"x\" soon", "line 1: wait-for needs"},
        {"0 wait-for \"open", "line 1: a quoted text has no closing quote"},
        {"0 summary now", "line 1: summary takes nothing"},
        {"0 quit 1", "line 1: quit takes nothing"},
    };
    for (const auto& c : cases) {
        const ScriptParse parsed = ParseInputScript(c.script);
        // A search with rfind from position 0 can match only at the start, so this is a prefix
        // test: the wording after the listed beginning may change freely.
        EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << c.script << " gave: " << parsed.error;
        EXPECT_TRUE(parsed.steps.empty()) << c.script;
    }
}

} // namespace
} // namespace vorrowdun::app
