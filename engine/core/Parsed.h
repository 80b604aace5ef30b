#pragma once
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {

// What a reader could not read, and where, as far as that reader knows it: the source (a
// file, resource or setting name), a line and column counted from 1, or a byte offset.
struct ParseError {
    std::string message;
    std::string source;
    int line = 0;              // 0: not known
    int column = 0;            // 0: not known
    std::int64_t offset = -1;  // -1: not known; shown only where there is no line

    // The error at `offset` of `text`, placed by line and column.
    static ParseError At(std::string_view text, std::int64_t offset, std::string source, std::string message);

    // "source:line:column: message", "line N: message" without a source, and
    // "source: message at offset N" where only the offset is known. Control bytes in the
    // source are escaped, so one error stays one line.
    std::string text() const;
};

// Faults a reader went on without: a bad line of a settings file it stepped over, or the rest
// of a language file cut off while the entries before it count. Kept for the caller to log.
class ParseSkips {
  public:
    const std::vector<ParseError>& skipped() const { return skipped_; }
    void Skip(ParseError error) { skipped_.push_back(std::move(error)); }
    void TakeSkips(ParseSkips&& other) {
        for (ParseError& e : other.skipped_) skipped_.push_back(std::move(e));
        other.skipped_.clear();
    }

  private:
    std::vector<ParseError> skipped_;
};

// The result of every reader of outside data: the value read, or the error that stopped the
// reader, with the faults it went on without. Asking an error for its value (or a value for
// its error) is a fault of the caller and throws.
template <class T>
class [[nodiscard]] Parsed : public ParseSkips {
  public:
    Parsed(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Parsed(ParseError error) : state_(std::in_place_index<1>, std::move(error)) {}
    // A result of a narrower type (a derived asset's pointer) as this one.
    template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U, T>) Parsed(Parsed<U>&& other)
        : ParseSkips(std::move(other)),
          state_(other.ok() ? State(std::in_place_index<0>, std::move(other).value())
                            : State(std::in_place_index<1>, other.error())) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    const ParseError& error() const { return std::get<1>(state_); }

    // The value, or `fallback` when there is none (the error is dropped: log it first where
    // it matters).
    T value_or(T fallback) && { return ok() ? std::move(*this).value() : std::move(fallback); }

  private:
    using State = std::variant<T, ParseError>;
    State state_;
};

// For readers that fill in something the caller holds: success, or the error that stopped
// them (what was filled in before it stays).
template <>
class [[nodiscard]] Parsed<void> : public ParseSkips {
  public:
    Parsed() = default;
    Parsed(ParseError error) : error_(std::move(error)) {}

    bool ok() const { return !error_; }
    explicit operator bool() const { return ok(); }
    const ParseError& error() const { return *error_; }

  private:
    std::optional<ParseError> error_;
};

// The one way a caller turns a reader's fault into a log line: `lead` (who is reading, with
// its own separator: "Localization: "), the error's text and, when given, "; " and what
// happens next ("the texts read before stay").
void LogParseError(const ParseError& error, std::string_view lead, std::string_view then = {},
                   Debug::Level level = Debug::Level::Error);

// Logs each skipped part as a warning, then the error that stopped the reader, if any.
template <class T>
void LogParseFaults(const Parsed<T>& parsed, std::string_view lead, std::string_view then = {}) {
    for (const ParseError& e : parsed.skipped()) LogParseError(e, lead, {}, Debug::Level::Warning);
    if (!parsed.ok()) LogParseError(parsed.error(), lead, then);
}

}  // namespace engine
