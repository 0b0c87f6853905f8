#include "common/EventJournal.h"

#include "common/PrintfConversion.h"
#include "platform/win/LittleEndian.h"

#include <bit>
#include <string_view>

namespace common {

namespace {

// Flags, and the digits and points of width and precision, in any order.
constexpr std::string_view FlagCharacters = "-+ #0123456789.";
// Each printed piece holds at most this many characters.
constexpr std::size_t PieceLimit = 1024;

bool IsIn(std::string_view set, char c) {
    return set.find(c) != std::string_view::npos;
}

// `format` is "%", flags and width, precision and the conversion letter, nothing else.
void AppendArgument(std::string& out, std::string format, const EventDictRolMsg::Argument& argument) {
    const char conversion = format.back();
    const ConversionKind kind = KindOfConversion(conversion);
    if (kind == ConversionKind::Integer) {
        if (conversion == 'C') {
            format.back() = 'c';
        }
        if (argument.type == EventDictRolMsg::ByteArgument) {
            out += PrintedConversion<PieceLimit>(format, int{argument.value[0]});
        } else if (argument.type == EventDictRolMsg::WordArgument) {
            out += PrintedConversion<PieceLimit>(
                "%5d", int{static_cast<std::int16_t>(win::LoadLittleEndian<std::uint16_t>(argument.value.data()))});
        }
    } else if (kind == ConversionKind::Real) {
        if (argument.type == EventDictRolMsg::FloatArgument) {
            out += PrintedConversion<PieceLimit>(
                format, double{std::bit_cast<float>(win::LoadLittleEndian<std::uint32_t>(argument.value.data()))});
        }
    } else if (argument.type == EventDictRolMsg::TextArgument) {
        format.back() = 's';
        out += PrintedConversion<PieceLimit>(format, reinterpret_cast<const char*>(argument.value.data()));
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
    // An event text is walked as the journal of the controller's events prints it, looser than the message
    // functions' formats (messages/MessageText): flags, digits, points and length letters in any order,
    // and a conversion still open at the end of the text dropped.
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
        if (KindOfConversion(c) != ConversionKind::None) {
            if (nextArgument < message.ArgumentCount()) {
                AppendArgument(out, passed + c, message.GetArgument(nextArgument++));
            }
            format.clear();
        } else if (c == '%' && format == "%%") {
            out += '%';
            format.clear();
        } else if (IsIn(FlagCharacters, c)) {
            passed += c;
        } else if (!IsIn(LengthLetters, c)) {
            out += format;
            format.clear();
        }
    }
}

} // namespace common
