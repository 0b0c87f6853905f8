#include "common/EventJournal.h"

#include "platform/win/LittleEndian.h"

#include <array>
#include <bit>
#include <cstdio>
#include <string_view>

namespace common {

namespace {

constexpr std::string_view IntegerConversions = "CXcdiorux";
constexpr std::string_view RealConversions = "EGefg";
constexpr std::string_view TextConversions = "Ss";
constexpr std::string_view FlagCharacters = "-+ #0123456789.";
// Accepted in a conversion but not passed on: the value's own type decides the argument.
constexpr std::string_view LengthCharacters = "hlLjzt";
// Each printed piece holds at most this many characters.
constexpr std::size_t PieceLimit = 1024;

bool IsIn(std::string_view set, char c) {
    return set.find(c) != std::string_view::npos;
}

template <class Value> void AppendFormatted(std::string& out, const std::string& format, Value value) {
    std::array<char, PieceLimit + 1> piece{};
    const int length = std::snprintf(piece.data(), piece.size(), format.c_str(), value);
    if (length > 0) {
        out.append(piece.data(), std::min<std::size_t>(static_cast<std::size_t>(length), PieceLimit));
    }
}

// `format` is "%", flags and width, precision and the conversion letter, nothing else.
void AppendArgument(std::string& out, std::string format, const EventDictRolMsg::Argument& argument) {
    const char conversion = format.back();
    if (IsIn(IntegerConversions, conversion)) {
        if (conversion == 'C') {
            format.back() = 'c';
        }
        if (argument.type == EventDictRolMsg::ByteArgument) {
            AppendFormatted(out, format, int{argument.value[0]});
        } else if (argument.type == EventDictRolMsg::WordArgument) {
            AppendFormatted(out, "%5d",
                            int{static_cast<std::int16_t>(win::LoadLittleEndian<std::uint16_t>(argument.value.data()))});
        }
    } else if (IsIn(RealConversions, conversion)) {
        if (argument.type == EventDictRolMsg::FloatArgument) {
            AppendFormatted(out, format,
                            double{std::bit_cast<float>(win::LoadLittleEndian<std::uint32_t>(argument.value.data()))});
        }
    } else if (argument.type == EventDictRolMsg::TextArgument) {
        format.back() = 's';
        AppendFormatted(out, format, reinterpret_cast<const char*>(argument.value.data()));
    }
}

} // namespace

void EventJournal::Post(const EventDictRolMsg& message) {
    const std::lock_guard guard(lock_);
    messages_.push_back(message);
}

bool EventJournal::HasMessages() const {
    const std::lock_guard guard(lock_);
    return !messages_.empty();
}

const EventDictRolMsg* EventJournal::Oldest() const {
    const std::lock_guard guard(lock_);
    return messages_.empty() ? nullptr : &messages_.front();
}

void EventJournal::RemoveOldest() {
    const std::lock_guard guard(lock_);
    if (!messages_.empty()) {
        messages_.pop_front();
    }
}

void EventJournal::FormatText(const EventDictRolMsg& message, std::string& out) const {
    if (!dictionaries_) {
        throw CntrEventDictHlp::DictionaryNotFound(message.Dictionary());
    }
    const auto event = dictionaries_->FindDictionary(message.Dictionary()).FindEvent(message.Event());
    const std::string_view text = CntrEventDictHlp::Dictionary::Text(event);
    std::size_t nextArgument = 0;
    std::string format; // "%" and what followed it so far; empty outside a conversion
    std::string passed; // the same without length characters
    for (const char c : text) {
        if (format.empty()) {
            if (c == '%') {
                format = passed = "%";
            } else {
                out += c;
            }
            continue;
        }
        format += c;
        if (IsIn(IntegerConversions, c) || IsIn(RealConversions, c) || IsIn(TextConversions, c)) {
            if (nextArgument < message.ArgumentCount()) {
                AppendArgument(out, passed + c, message.GetArgument(nextArgument++));
            }
            format.clear();
        } else if (c == '%' && format == "%%") {
            out += '%';
            format.clear();
        } else if (IsIn(FlagCharacters, c)) {
            passed += c;
        } else if (!IsIn(LengthCharacters, c)) {
            out += format;
            format.clear();
        }
    }
}

} // namespace common
