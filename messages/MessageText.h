#pragma once
// The texts that the message functions put into the journal.

#include "messages/MessageValue.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace messages {

// The UTF-8 format with each conversion filled by the next value. A conversion is "%", flags out of "-+ #0", a
// width, a precision, length letters out of "hlLjzt" (accepted and ignored: the value's own type counts) and one
// of the letters "cCdiouxX" (integer), "eEfgG" (real) or "sS" (text); "%%" is a percent sign. A value of another
// kind than its conversion is printed as what it is, with the conversion's flags and width, so that a wrong
// letter never loses or garbles it. A conversion without a value left stays as written, values left over after
// the format are appended, each after a blank, and anything else after a "%" is copied as it stands: a format
// never steers more than the printing of one value.
std::string FormatMessageText(std::string_view format, std::span<const MessageValue> values);

// A value printed alone: an integer in decimal, a real as "%g" prints it, a text as it is.
std::string ValueText(const MessageValue& value);

// The text of an event whose dictionary text is not at hand: "Событие 5 словаря 1", then the values after ": ",
// separated by ", ".
std::string EventFallbackText(std::int32_t dictionary, std::int32_t event, std::span<const MessageValue> values);

} // namespace messages
