// The command line: arguments are the input split at NUL bytes. Whatever is accepted is in
// range for the run that follows (no endless run, no wrapped number).
#include <climits>
#include <cmath>

#include "app/CommandLine.h"
#include "support/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUp();
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    const engine::Parsed<app::Options> r = app::ParseCommandLine(args);
    if (!r) {
        const std::string error = r.error().text();
        fuzz::Require(!error.empty() && error.find('\n') == std::string::npos, "a refusal is one line");
        return 0;
    }
    const app::Options& o = *r;
    fuzz::Require(std::isfinite(o.frameDt) && o.frameDt >= 1e-4f && o.frameDt <= 1.0f,
                  "the frame step is in range");
    fuzz::Require(!o.seconds || (std::isfinite(*o.seconds) && *o.seconds >= 0 && *o.seconds <= 1e7),
                  "the run length is in range");
    fuzz::Require(o.width >= 16 && o.height >= 16 && o.width <= 8192 && o.height <= 8192,
                  "the size is in range");
    return 0;
}
