/*
 * Parses the arguments after the program name, then either prints the refusal (exit code 2) or the
 * help (0), or hands the options to Run.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Runner.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const engine::Parsed<app::Options> parsed = app::ParseCommandLine(args);
    if (!parsed) {
        std::fprintf(stderr, "munchlane: %s\n", parsed.error().text().c_str());
        return 2;
    }
    if (parsed->help) {
        std::fputs(app::UsageText().c_str(), stdout);
        return 0;
    }
    return app::Run(*parsed);
}
