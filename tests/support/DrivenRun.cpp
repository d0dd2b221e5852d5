/*
 * Turns a test's arguments and script into a headless command line, plays the run through
 * PlayToEnd and packs its status and printed text into a Result, whose lines Summaries parses on
 * request.
 */
#include "support/DrivenRun.h"

#include "app/Headless.h"

#include <gtest/gtest.h>
#include <sstream>

namespace vorrowdun::testing {

std::vector<engine::Json> Result::Summaries() const {
    std::vector<engine::Json> all;
    // The prefix and its space are 8 characters, so "summary {...}" leaves just the JSON after
    // substr(8).
    for (const std::string& line : lines)
        if (line.rfind("summary ", 0) == 0) all.push_back(engine::Json::parse(line.substr(8)));
    return all;
}

Result Drive(const TempFolder& temp, std::vector<std::string> args, const std::string& script,
             const std::function<void()>& atEnd, World world) {
    args.insert(args.begin(), {"--headless", "--data-dir", (temp.Path() / "data").string()});
    if (!script.empty()) {
        temp.Put("script.txt", script);
        args.insert(args.end(), {"--input", (temp.Path() / "script.txt").string()});
    }
    const app::ParseResult parsed = app::ParseOptions(args);
    EXPECT_EQ(parsed.error, "");
    std::ostringstream out, err;
    Result             r;
    {
        app::HeadlessRun run(parsed.options, out, err);
        r.status = PlayToEnd(run, world, atEnd);
    }
    // Read after the block has destroyed the run, so anything printed during its destruction is
    // included.
    r.out = out.str();
    r.err = err.str();
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) r.lines.push_back(line);
    return r;
}

} // namespace vorrowdun::testing
