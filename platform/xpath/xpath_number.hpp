#pragma once
// XPath 1.0 arithmetic: evaluates an expression over the one-element document <r/> and gives its
// number value. Double precision throughout; division by zero gives an infinity or NaN, not an
// error. Only an expression that does not parse is an error.

#include <string_view>

#include "platform/base/result.hpp"

namespace platform {

Result<double> evaluateXPathNumber(std::string_view expression);

}  // namespace platform
