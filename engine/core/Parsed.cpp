/*
 * Turns a reader's fault into a place in its text and then into a log entry. At finds line and
 * column from a byte offset, text joins source, place and message, and LogParseError adds the
 * caller's lead and follow-up and picks the log call by level.
 */
#include "engine/core/Parsed.h"

#include <algorithm>

#include "engine/core/Quote.h"

namespace engine {

ParseError ParseError::At(std::string_view text, std::int64_t offset, std::string source,
                          std::string message) {
    ParseError error{std::move(message), std::move(source)};
    error.offset = offset;
    if (offset < 0) return error;
    error.line = 1;
    error.column = 1;
    const std::int64_t end = std::min<std::int64_t>(offset, static_cast<std::int64_t>(text.size()));
    for (std::int64_t i = 0; i < end; ++i) {
        if (text[static_cast<size_t>(i)] == '\n') {
            ++error.line;
            error.column = 1;
        } else {
            ++error.column;
        }
    }
    return error;
}

std::string ParseError::text() const {
    std::string out;
    if (!source.empty()) {
        // Quote is used for its escapes only. Its result has at least the two outer quotes, so
        // cutting them off cannot underflow.
        const std::string quoted = Quote(source);
        out.append(quoted, 1, quoted.size() - 2);
    }
    if (line > 0) {
        out.append(source.empty() ? "line " : ":").append(std::to_string(line));
        if (column > 0) out.append(source.empty() ? ", column " : ":").append(std::to_string(column));
    }
    if (!out.empty()) out.append(": ");
    out.append(message);
    if (line <= 0 && offset >= 0) out.append(" at offset ").append(std::to_string(offset));
    return out;
}

void LogParseError(const ParseError& error, std::string_view lead, std::string_view then,
                   Debug::Level level) {
    std::string line = std::string(lead) + error.text();
    if (!then.empty()) line.append("; ").append(then);
    switch (level) {
        case Debug::Level::Info:
            Debug::Log(line);
            break;
        case Debug::Level::Warning:
            Debug::LogWarning(line);
            break;
        case Debug::Level::Error:
            Debug::LogError(line);
            break;
    }
}

}  // namespace engine
