#include "compiler/frontend/Parser.h"

#include "compiler/frontend/Error.h"
#include "compiler/frontend/ParserState.h"
#include "compiler/frontend/TranslationContext.h"
#include "platform/win/CodePage.h"
#include "platform/win/RegularFile.h"

namespace frontend {

namespace {

constexpr const char* NestingTooDeepText = "Слишком глубокая вложенность выражений или операторов.";

// The sources are read as text files: a carriage return before a line feed is dropped. The text between carriage
// returns is copied whole.
std::string WithoutCarriageReturns(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    size_t start = 0;
    for (size_t end; (end = text.find('\r', start)) != std::string::npos; start = end + 1) {
        result.append(text, start, end - start);
        if (end + 1 >= text.size() || text[end + 1] != '\n') {
            result += '\r';
        }
    }
    result.append(text, start);
    return result;
}

} // namespace

// A parse that meets the end of the input while it skips tokens after an error gives up without reaching an
// error rule; it still gets its one message, at the line where the error was found. A parse that nests
// deeper than allowed, or outgrows its stack, gives up too, with a message at the line it had reached, so that the
// author learns what to split.
bool ParseSourceText(std::string ansiText, std::string sourceName, NodeFactory& factory) {
    if (TranslationContext* context = TranslationContext::Active()) {
        context->SetCurrentFileName(sourceName);
    }
    ParserState state(factory, std::move(sourceName), std::move(ansiText));
    const int result = ParseTokens(state);
    if (state.nestingTooDeep || result == 2) {
        ReportError(Error(std::string(NestingTooDeepText), state.errorLine, 0));
    } else if (result == 1 && !state.messageRaised) {
        ReportError(Error(MessageId::SyntaxError, state.errorLine, 0));
    }
    return result == 0 && !state.nestingTooDeep;
}

bool ParseFile(const std::string& path, NodeFactory& factory) {
    const std::optional<std::string> text = win::ReadRegularFile(path);
    if (!text) {
        ReportError(Error(MessageId::CannotOpenFile, path));
        ReportFileFailure(path, FileReadFailure(path));
        return false;
    }
    return ParseSourceText(WithoutCarriageReturns(*text), path, factory);
}

bool ParseString(std::string_view text, NodeFactory& factory) {
    return ParseSourceText(win::Utf8ToAnsi(text), std::string(), factory);
}

} // namespace frontend
