#include "callscope/FormatSpecScanner.h"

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
    switch (letter) {
    case 'c':
    case 'C':
    case 'd':
    case 'i':
    case 'o':
    case 'u':
    case 'x':
    case 'X':
        return Integer;
    case 'e':
    case 'E':
    case 'f':
    case 'g':
    case 'G':
        return Real;
    case 's':
    case 'S':
        return String;
    default:
        return 0;
    }
}

void FormatSpecScanner::Find(std::size_t from) {
    std::size_t percent = text_.find('%', from);
    while (percent != std::string::npos && percent + 1 < text_.size() && text_[percent + 1] == '%') {
        percent = text_.find('%', percent + 2);
    }
    position_ = percent == std::string::npos ? percent : text_.find_first_of(Letters, percent + 1);
    type_ = AtEnd() ? 0 : TypeOfLetter(text_[position_]);
}

} // namespace callscope
