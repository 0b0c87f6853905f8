/*
 * Scans a program text once and collects the units it declares. ParseText loops over a state
 * machine: the state picks ReadKeyword, ReadName or ReadDeclaration, and each of these takes a
 * token from NextToken and sets the next state. A word that does not fit sends the machine back to
 * waiting for a header, so unknown text is skipped without an error. The scanner's position, line
 * number and line-start flag are shared by all of them.
 */
#include "studio/source_text/CStDeclaration.h"

#include "platform/win/AnsiCompare.h"
#include "platform/win/CodePage.h"
#include "platform/win/RegularFile.h"
#include "studio/shell/CKeyWordsStore.h"
#include "studio/source_text/SourceBytes.h"

namespace studio {

namespace {

// Unlike IsNameByte it leaves out digits, so a variable may be called a1 but not 1a.
bool IsNameStart(unsigned char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || byte >= 0xC0 || byte == '_' || byte == ':';
}

// An empty token is refused. A digit may come first here, since only IsNameByte is asked.
bool IsIdentifier(std::string_view token) {
    for (const char byte : token) {
        if (!IsNameByte(static_cast<unsigned char>(byte))) {
            return false;
        }
    }
    return !token.empty();
}

// The token (code page 1251) is the keyword (UTF-8), ignoring case.
bool Is(std::string_view token, std::string_view keyword) {
    return win::lstrcmpiA(win::AnsiToUtf8(token), keyword) == 0;
}

} // namespace

// The store is held by reference and must outlive this object.
CStDeclaration::CStDeclaration(const CKeyWordsStore& keywords) : keywords_(keywords) {}

bool CStDeclaration::AtEnd() const {
    // The size is tested before the byte is read. The scanning loops ask this first, which keeps
    // their indexing inside the view.
    return position_ >= text_.size() || text_[position_] == '\0';
}

void CStDeclaration::SkipBlanks() {
    while (!AtEnd() && IsBlank(text_[position_])) {
        // Lines are counted at CR alone, so a CR LF pair counts once.
        if (text_[position_] == '\r') {
            ++line_;
            atLineStart_ = true;
        }
        ++position_;
    }
}

// To the start of the next line: its CR is counted, an LF after it taken too.
void CStDeclaration::SkipLine() {
    while (!AtEnd() && text_[position_] != '\r') {
        ++position_;
    }
    if (AtEnd()) {
        return;
    }
    ++position_;
    ++line_;
    atLineStart_ = true;
    if (!AtEnd() && text_[position_] == '\n') {
        ++position_;
    }
}

std::string CStDeclaration::NextToken() {
    // True at first only for the text's first token. For later ones it becomes true when a line
    // end is crossed on the way to the token, whether in blanks or in a comment.
    atLineStart_ = firstToken_;
    firstToken_ = false;
    std::string token;
    while (true) {
        SkipBlanks();
        token.clear();
        bool restart = false;
        while (!AtEnd() && !IsBlank(text_[position_])) {
            const char byte = text_[position_];
            const char next = position_ + 1 < text_.size() ? text_[position_ + 1] : '\0';
            // A colon starts a comment that runs to the end of the line. After a comment the token
            // is begun anew, so the caller gets the word behind it.
            if (byte == ':') {
                SkipLine();
                restart = true;
                break;
            }
            if (byte == '(' && next == '*') {
                // A block comment ends at the first "*)" after its opening.
                position_ += 2;
                while (!AtEnd() &&
                       !(text_[position_] == '*' && position_ + 1 < text_.size() && text_[position_ + 1] == ')')) {
                    // Line ends inside a comment must be counted here, or the units after it would
                    // get line numbers that are too low.
                    if (text_[position_] == '\r') {
                        ++line_;
                        atLineStart_ = true;
                    }
                    ++position_;
                }
                // An unclosed comment runs to the end of the text, where there is no closing pair
                // to step over.
                position_ = AtEnd() ? position_ : position_ + 2;
                restart = true;
                break;
            }
            if (byte == '*' && next == ')') {
                position_ += 2;
                restart = true;
                break;
            }
            // A lone bracket or asterisk is dropped from the token, so "(abc" reads as "abc".
            if (byte != '(' && byte != '*') {
                token += byte;
            }
            ++position_;
        }
        if (!restart) {
            break;
        }
    }
    // Also set when the last word touches the end of the text, so a token can come back together
    // with EndOfText.
    if (AtEnd()) {
        state_ = EndOfText;
    }
    return token;
}

void CStDeclaration::ParseText(std::string_view text) {
    programs_.clear();
    procedures_.clear();
    functions_.clear();
    algoblocks_.clear();
    // Only a view is kept and it is read only during this call, so the caller's text need not live
    // longer. ParseFile relies on this with its local string.
    text_ = text;
    position_ = 0;
    line_ = 1;
    atLineStart_ = true;
    firstToken_ = true;
    section_ = 0;
    state_ = WaitHeader;
    // This ends because each pass takes a token, and NextToken either moves forward or reports the
    // end.
    while (state_ != EndOfText) {
        switch (state_) {
        case ProgramName:
        case ProcedureName:
        case FunctionName:
        case AlgoblockName:
            ReadName();
            break;
        case FunctionInputs:
        case FunctionOutputs:
        case AlgoblockInputs:
        case AlgoblockOutputs:
            // Kept apart because the state moves on to the block, which tells a function from an
            // algoblock but not inputs from outputs.
            section_ = state_ == FunctionInputs ? 1 : state_ == FunctionOutputs ? 2 : state_ == AlgoblockInputs ? 3 : 4;
            ReadKeyword();
            break;
        case FunctionBlock:
        case AlgoblockBlock:
            ReadDeclaration();
            break;
        default:
            ReadKeyword();
            break;
        }
    }
}

void CStDeclaration::ReadKeyword() {
    const State before = state_;
    const std::string token = NextToken();
    if (state_ == EndOfText) {
        return;
    }
    // Set before the checks, so a word in mid-line or an unexpected one also breaks off a header.
    // What may follow depends on the state before: for a function the path is name,
    // Входные_Переменные, Начало, declarations, конец, Выходные_Переменные, Начало.
    state_ = WaitHeader;
    if (!atLineStart_) {
        return;
    }
    if (Is(token, "Программа")) {
        state_ = ProgramName;
    } else if (Is(token, "Процедура")) {
        state_ = ProcedureName;
    } else if (Is(token, "Функция")) {
        state_ = FunctionName;
    } else if (Is(token, "алгоблок")) {
        state_ = AlgoblockName;
    } else if (Is(token, "Входные_Переменные")) {
        // Inputs count only directly after the unit's name; outputs may follow the name or an
        // ended block.
        state_ = before == FunctionHeader ? FunctionInputs : before == AlgoblockHeader ? AlgoblockInputs : WaitHeader;
    } else if (Is(token, "Выходные_Переменные")) {
        if (before == FunctionBlockEnded || before == FunctionHeader) {
            state_ = FunctionOutputs;
        } else if (before == AlgoblockBlockEnded || before == AlgoblockHeader) {
            state_ = AlgoblockOutputs;
        }
    } else if (Is(token, "Начало")) {
        if (before == FunctionInputs || before == FunctionOutputs) {
            state_ = FunctionBlock;
        } else if (before == AlgoblockInputs || before == AlgoblockOutputs) {
            state_ = AlgoblockBlock;
        }
    }
}

void CStDeclaration::ReadName() {
    const State before = state_;
    const std::string token = NextToken();
    if (state_ == EndOfText) {
        return;
    }
    state_ = WaitHeader;
    // Refuses a token with any other byte in it, such as "abc;", and the unit is then not listed.
    if (!IsIdentifier(token)) {
        return;
    }
    const std::string name = win::AnsiToUtf8(token);
    switch (before) {
    case ProgramName:
        // The token stops before the blank that follows it, so line_ is still the name's own line,
        // even if the keyword stood on an earlier one.
        programs_.push_back({name, line_});
        break;
    case ProcedureName:
        procedures_.push_back({name, line_});
        break;
    case FunctionName:
        functions_.push_back({name, line_, {}, {}});
        // Only functions and algoblocks get a header state; after a program or procedure name the
        // scan waits for the next header.
        state_ = FunctionHeader;
        break;
    default:
        algoblocks_.push_back({name, line_, {}, {}});
        state_ = AlgoblockHeader;
        break;
    }
}

void CStDeclaration::ReadDeclaration() {
    const bool ofFunction = state_ == FunctionBlock;
    const std::string token = NextToken();
    // Tested before the end of the text, so that a closing word touching the end still closes the
    // block. The next token then reports the end again.
    if (Is(token, "конец")) {
        state_ = ofFunction ? FunctionBlockEnded : AlgoblockBlockEnded;
        return;
    }
    if (state_ == EndOfText) {
        return;
    }
    const int type = keywords_.GetTypeCode(win::AnsiToUtf8(token));
    // Code 0 means the store does not know the type; the rest of the block is then given up.
    if (type == 0) {
        state_ = WaitHeader;
        return;
    }
    // Only spaces and tabs are skipped, so the name must stand on the same line as its type.
    while (!AtEnd() && (text_[position_] == ' ' || text_[position_] == '\t')) {
        ++position_;
    }
    if (AtEnd() || !IsNameStart(static_cast<unsigned char>(text_[position_]))) {
        state_ = WaitHeader;
        return;
    }
    const std::size_t start = position_;
    // The name is read here and not by NextToken, which would take "count=5" as one token; this
    // stops at the equals sign and gives "count".
    while (!AtEnd() && IsNameByte(static_cast<unsigned char>(text_[position_]))) {
        ++position_;
    }
    const std::string name = win::AnsiToUtf8(text_.substr(start, position_ - start));
    if (!AtEnd()) {
        const char after = text_[position_];
        const bool comment = after == '(' && position_ + 1 < text_.size() && text_[position_ + 1] == '*';
        // A name may be followed by a blank, a colon, an equals sign or a block comment. "a,b"
        // ends the block without adding a variable.
        if (!IsBlank(after) && after != ':' && after != '=' && !comment) {
            state_ = WaitHeader;
            return;
        }
    }
    std::vector<Variable>* list = nullptr;
    switch (section_) {
    case 1:
        list = functions_.empty() ? nullptr : &functions_.back().inputs;
        break;
    case 2:
        list = functions_.empty() ? nullptr : &functions_.back().outputs;
        break;
    case 3:
        list = algoblocks_.empty() ? nullptr : &algoblocks_.back().inputs;
        break;
    default:
        list = algoblocks_.empty() ? nullptr : &algoblocks_.back().outputs;
        break;
    }
    if (list != nullptr) {
        list->push_back({name, type});
    }
    // Drops whatever follows the name, such as a start value or a comment, so a line gives at most
    // one variable.
    SkipLine();
    if (AtEnd()) {
        state_ = EndOfText;
    }
}

bool CStDeclaration::ParseFile(const std::string& path) {
    const std::optional<std::string> read = win::ReadRegularFile(path);
    if (!read) {
        return false;
    }
    const std::string& text = *read;
    ParseText(text);
    return true;
}

} // namespace studio
