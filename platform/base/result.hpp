#pragma once
// A value or the reason there is none. Platform calls hand failures back this way instead of
// throwing, so nothing escapes into a frame.

#include <optional>
#include <string>
#include <utility>

namespace platform {

template <class T>
class Result {
public:
    static Result success(T value) {
        Result r;
        r.value_ = std::move(value);
        return r;
    }
    static Result failure(std::string error) {
        Result r;
        r.error_ = error.empty() ? std::string("unknown error") : std::move(error);
        return r;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    // Only meaningful when ok().
    const T& value() const& { return *value_; }
    T&& value() && { return std::move(*value_); }
    const T& operator*() const& { return *value_; }
    const T* operator->() const { return &*value_; }

    T valueOr(T fallback) const { return value_ ? *value_ : std::move(fallback); }

    // Empty on success.
    const std::string& error() const { return error_; }

private:
    Result() = default;
    std::optional<T> value_;
    std::string error_;
};

}  // namespace platform
