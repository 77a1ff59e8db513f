// A value or the reason it could not be made: the return type of I/O and parsing.
// The reason is an error message unless the operation names another type, such as
// a list of every problem found.
#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace engine {

struct Error {
    std::string message;
};

template <typename T, typename E = Error>
class [[nodiscard]] Result {
    static_assert(!std::is_same_v<T, E>, "a value and its error must be told apart by type");

public:
    Result(T value) : content_(std::move(value)) {}
    Result(E error) : content_(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(content_); }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<T>(content_); }
    const T& value() const { return std::get<T>(content_); }
    const E& error() const { return std::get<E>(content_); }

private:
    std::variant<T, E> content_;
};

// The result of an operation that returns nothing but can fail.
template <typename E>
class [[nodiscard]] Result<void, E> {
public:
    Result() = default;
    Result(E error) : error_(std::move(error)) {}

    bool ok() const { return !error_.has_value(); }
    explicit operator bool() const { return ok(); }
    const E& error() const { return error_.value(); }

private:
    std::optional<E> error_;
};

}  // namespace engine
