#include "callscope/FormatSpecScanner.h"

#include "common/PrintfConversion.h"

namespace callscope {

void FormatSpecScanner::First() {
    Find(0);
}

void FormatSpecScanner::Next() {
    if (!AtEnd()) {
        Find(position_ + 1);
    }
}

int FormatSpecScanner::TypeOfLetter(char letter) {
    switch (common::KindOfConversion(letter)) {
    case common::ConversionKind::Integer:
        return Integer;
    case common::ConversionKind::Real:
        return Real;
    case common::ConversionKind::Text:
        return String;
    case common::ConversionKind::None:
        break;
    }
    return 0;
}

void FormatSpecScanner::Find(std::size_t from) {
    // A conversion is read loosely here, from a "%" to the next conversion letter whatever lies between, where the
    // printers of these texts (common/EventJournal, messages/MessageText) copy a malformed conversion as text: a
    // call's values are checked against every conversion its text may hold.
    std::size_t percent = text_.find('%', from);
    while (percent != std::string::npos && percent + 1 < text_.size() && text_[percent + 1] == '%') {
        percent = text_.find('%', percent + 2);
    }
    position_ = percent == std::string::npos ? percent : text_.find_first_of(common::ConversionLetters, percent + 1);
    type_ = AtEnd() ? 0 : TypeOfLetter(text_[position_]);
}

} // namespace callscope
