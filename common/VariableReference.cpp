/*
 * Recognises a watched variable with a state machine that reads the name byte by byte and never
 * goes back. ParseWatchVariableName turns the text into lower-case code page bytes and feeds them
 * and a closing zero to Step, which collects the parts in a Scan until it reports an end or an
 * error. The state in which the scan ends decides the kind of reference and which parts are copied
 * to it. For example, "ва12.а5" passes from the letter в to the database prefix ва, the number 12,
 * the dot and the attribute 5.
 */
#include "common/VariableReference.h"

#include "common/DbVarKind.h"
#include "platform/win/AnsiCase.h"
#include "platform/win/CodePage.h"

#include <climits>
#include <cstdlib>

namespace common {

namespace {

// The lower-case Cyrillic letters of code page 1251 that the prefixes are made of.
constexpr unsigned char A = 0xE0, V = 0xE2, D = 0xE4, L = 0xEB, M = 0xEC, P = 0xEF, R = 0xF0, S = 0xF1, T = 0xF2,
                        Ts = 0xF6, Ch = 0xF7;

// The names are lower-cased first; ё (0xB8) is a letter of the language's names like а to я.
bool IsLetter(unsigned char c) {
    return c >= 0xE0 || c == 0xB8 || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

bool IsAttributeLetter(unsigned char c) {
    // The Latin and the Cyrillic letter look alike but have different bytes, so either one is
    // accepted.
    return c == 'a' || c == A;
}

int ToInt(const std::string& digits) {
    // No digits give 0. strtol stops at the largest long, so with the limit below an overlong
    // number becomes INT_MAX instead of wrapping.
    const long value = std::strtol(digits.c_str(), nullptr, 10);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// The two-letter prefixes of system variables and their type codes.
struct Prefix {
    unsigned char first;
    unsigned char second;
    DbVarKind code;
    // Decides the path after the prefix: an internal variable ends with its number, while a
    // database variable may go on with an attribute.
    bool internal;
};
constexpr Prefix Prefixes[] = {
    {P, V, 160, true},
    {P, Ts, 162, true},
    {P, L, 161, true},
    {T, S, 240, true},
    {T, M, 241, true},
    {T, Ch, 242, true},
    {V, A, DbVarAnalogInput, false},
    {V, D, DbVarDiscreteInput, false},
    {A, V, DbVarAnalogOutput, false},
    {D, V, DbVarDiscreteOutput, false},
    {R, V, DbVarManualInput, false},
};

const Prefix* FindPrefix(unsigned char first, unsigned char second) {
    for (const Prefix& prefix : Prefixes) {
        if (prefix.first == first && prefix.second == second) {
            return &prefix;
        }
    }
    return nullptr;
}

enum State {
    Start = 0,
    // The states from here to AfterR have read one letter that can begin a prefix. It is kept in
    // Scan::name, where Step takes it from to look up the pair.
    AfterP = 1,
    AfterT = 2,
    AfterV = 3,
    AfterA = 4,
    AfterD = 5,
    AfterR = 6,
    InternalPrefix = 7,
    DatabasePrefix = 8,
    AfterDot = 9,
    AfterNameBracket = 10,
    InternalNumber = 11,
    DatabaseNumber = 12,
    Attribute = 13,
    Name = 14,
    ConstantIndex = 15,
    VariableIndex = 16,
    InternalBracket = 17,
    InternalIndex = 18,
    DatabaseBracket = 19,
    DatabaseIndex = 20,
    AfterDatabaseIndex = 21,
    AfterIndexDot = 22,
    IndexAttribute = 23,
    Error = -1,
};

struct Scan {
    State state = Start;
    int typeCode = 0;
    std::string name, number, index, indexName, attribute;
};

// One step of the scan; end is the terminating zero. Returns true when the scan is complete.
bool Step(Scan& scan, unsigned char c, bool& done) {
    // Moves to the next state and stores the character if a text is given. A code of 0 leaves the
    // type code as it was, so the code found with the prefix lasts through the later steps.
    const auto to = [&scan](State next, std::string* text, unsigned char appended, int code = 0) {
        scan.state = next;
        if (text != nullptr) {
            text->push_back(static_cast<char>(appended));
        }
        if (code != 0) {
            scan.typeCode = code;
        }
        return true;
    };
    const bool end = c == '\0';
    done = false;
    switch (scan.state) {
    case Start:
        if (c == P)
            return to(AfterP, &scan.name, c);
        if (c == T)
            return to(AfterT, &scan.name, c);
        if (c == V)
            return to(AfterV, &scan.name, c);
        if (c == A)
            return to(AfterA, &scan.name, c);
        if (c == D)
            return to(AfterD, &scan.name, c);
        if (c == R)
            return to(AfterR, &scan.name, c);
        if (IsLetter(c))
            return to(Name, &scan.name, c);
        break;
    case AfterP:
    case AfterT:
    case AfterV:
    case AfterA:
    case AfterD:
    case AfterR:
        if (const Prefix* prefix = FindPrefix(static_cast<unsigned char>(scan.name.front()), c)) {
            return to(prefix->internal ? InternalPrefix : DatabasePrefix, &scan.name, c, prefix->code);
        }
        if (scan.state == AfterP && c == '[')
            return to(AfterNameBracket, nullptr, c);
        if (IsLetter(c) || IsDigit(c))
            return to(Name, &scan.name, c);
        if (end) {
            // A single letter such as "в" is a plain name. The state has to change because the
            // caller reads the kind from it.
            scan.state = Name;
            done = true;
            return true;
        }
        break;
    case InternalPrefix:
        if (IsDigit(c))
            return to(InternalNumber, &scan.number, c);
        if (c == '[')
            return to(InternalBracket, nullptr, c);
        if (IsLetter(c))
            return to(Name, &scan.name, c);
        break;
    case DatabasePrefix:
        if (IsDigit(c))
            return to(DatabaseNumber, &scan.number, c);
        // A prefix followed by another letter is an ordinary name: "вал" merely starts like ва.
        // The type code already set is not copied for a plain name.
        if (IsLetter(c))
            return to(Name, &scan.name, c);
        if (c == '[')
            return to(DatabaseBracket, nullptr, c);
        break;
    case AfterDot:
        if (IsAttributeLetter(c))
            return to(Attribute, nullptr, c);
        break;
    case AfterNameBracket:
        if (IsDigit(c))
            return to(ConstantIndex, &scan.index, c);
        if (IsLetter(c))
            return to(VariableIndex, &scan.indexName, c);
        break;
    case InternalNumber:
        if (IsDigit(c))
            return to(InternalNumber, &scan.number, c);
        break;
    case DatabaseNumber:
        if (IsDigit(c))
            return to(DatabaseNumber, &scan.number, c);
        if (c == '.')
            return to(AfterDot, nullptr, c);
        break;
    case Attribute:
    case IndexAttribute:
        // The attribute letter without digits is accepted too; ToInt then makes the attribute 0.
        if (IsDigit(c))
            return to(scan.state, &scan.attribute, c);
        break;
    case Name:
        if (IsLetter(c) || IsDigit(c))
            return to(Name, &scan.name, c);
        if (c == '[')
            return to(AfterNameBracket, nullptr, c);
        break;
    case ConstantIndex:
        if (IsDigit(c))
            return to(ConstantIndex, &scan.index, c);
        // The scan ends here without a closing zero, and the state stays as it is for the caller.
        // "x[3]abc" is thus read as "x[3]".
        if (c == ']')
            return done = true;
        break;
    case VariableIndex:
    case InternalIndex:
        if (IsLetter(c) || IsDigit(c))
            return to(scan.state, &scan.indexName, c);
        if (c == ']')
            return done = true;
        break;
    case InternalBracket:
        // Only a variable can stand in the brackets of a prefix: "пв[3]" is refused, while "пв3"
        // is accepted.
        if (IsLetter(c))
            return to(InternalIndex, &scan.indexName, c);
        break;
    case DatabaseBracket:
        if (IsLetter(c))
            return to(DatabaseIndex, &scan.indexName, c);
        break;
    case DatabaseIndex:
        if (IsLetter(c) || IsDigit(c))
            return to(DatabaseIndex, &scan.indexName, c);
        // This bracket does not finish the scan, since an attribute may follow: "ва[k].а2" goes
        // on, "ва[k]" is accepted at the closing zero and "ва[k]x" is refused.
        if (c == ']')
            return to(AfterDatabaseIndex, nullptr, c);
        break;
    case AfterDatabaseIndex:
        if (c == '.')
            return to(AfterIndexDot, nullptr, c);
        break;
    case AfterIndexDot:
        if (IsAttributeLetter(c))
            return to(IndexAttribute, nullptr, c);
        break;
    case Error:
        break;
    }
    // The numbers, names and attributes that may end the text.
    if (end && (scan.state == InternalNumber || scan.state == DatabaseNumber || scan.state == Attribute ||
                scan.state == Name || scan.state == AfterDatabaseIndex || scan.state == IndexAttribute)) {
        done = true;
        return true;
    }
    // A character that fits no transition ends up here, and so does a text that stops too early:
    // "пв" lacks its number, "x[" its index and "ва12." its attribute letter.
    scan.state = Error;
    return false;
}

} // namespace

bool ParseWatchVariableName(std::string_view name, VariableReference& reference) {
    // Step compares single bytes with lower-case letters, so both conversions come before the
    // scan. Names in the result are therefore lower-case, whatever the user typed.
    std::string ansi = win::Utf8ToAnsi(name);
    win::CharLowerAnsiInPlace(ansi);
    Scan scan;
    bool done = false;
    // Runs one step past the last character, so that Step sees the zero that ends a number or a
    // name.
    for (std::size_t i = 0; i <= ansi.size() && !done; ++i) {
        const auto c = static_cast<unsigned char>(i < ansi.size() ? ansi[i] : '\0');
        if (!Step(scan, c, done) || (c == '\0' && !done)) {
            return false;
        }
    }
    if (!done) {
        return false;
    }
    const auto text = [](const std::string& ansiText) { return win::AnsiToUtf8(ansiText); };
    // Only fields of the recognised kind are written; the others keep what the caller's reference
    // held.
    switch (scan.state) {
    case InternalNumber:
        reference.kind = VariableReference::InternalVariable;
        reference.typeCode = scan.typeCode;
        reference.number = ToInt(scan.number);
        return true;
    case DatabaseNumber:
    case Attribute:
        reference.kind = VariableReference::DatabaseVariable;
        reference.typeCode = scan.typeCode;
        reference.number = ToInt(scan.number);
        // The -1 tells "ва12" from "ва12.а0", whose attribute is 0.
        reference.attribute = scan.state == Attribute ? ToInt(scan.attribute) : -1;
        return true;
    case Name:
        reference.kind = VariableReference::PlainName;
        reference.name = text(scan.name);
        return true;
    case ConstantIndex:
        reference.kind = VariableReference::ArrayElement;
        reference.name = text(scan.name);
        reference.index = ToInt(scan.index);
        return true;
    case VariableIndex:
        reference.kind = VariableReference::ArrayElementByVariable;
        reference.name = text(scan.name);
        reference.indexName = text(scan.indexName);
        return true;
    case InternalIndex:
        reference.kind = VariableReference::InternalVariableByVariable;
        reference.name = text(scan.name);
        reference.typeCode = scan.typeCode;
        reference.indexName = text(scan.indexName);
        return true;
    case AfterDatabaseIndex:
    case IndexAttribute:
        reference.kind = VariableReference::DatabaseVariableByVariable;
        reference.name = text(scan.name);
        reference.typeCode = scan.typeCode;
        reference.indexName = text(scan.indexName);
        reference.attribute = scan.state == IndexAttribute ? ToInt(scan.attribute) : -1;
        return true;
    default:
        return false;
    }
}

} // namespace common
