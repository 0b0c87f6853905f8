/*
 * Runs arbitrary bytes first through the scanner alone and then through the parser, both under one
 * context whose sink counts the messages. The verdict of the parser and that count form the
 * outcome.
 */
#include "compiler/frontend/fuzz/ParseFuzzEntry.h"

#include "compiler/frontend/MessageId.h"
#include "compiler/frontend/NodeFactory.h"
#include "compiler/frontend/Parser.h"
#include "compiler/frontend/Scanner.h"
#include "compiler/frontend/TranslationContext.h"

#include <string>

namespace frontend {

namespace {

class CountingSink : public TranslatorEventSink {
public:
    int syntaxMessages = 0;

    void TranslatorError(const std::string&, uint32_t, uint32_t, uint32_t code, const std::string&) override {
        // A constant can be out of range in a text the grammar accepts, so it does not count as a
        // syntax message.
        if (code != static_cast<uint32_t>(MessageId::ConstantOutOfRange)) {
            ++syntaxMessages;
        }
    }
    void TranslatorErrorMessage(const std::string&) override { ++syntaxMessages; }
    void TranslatorWarning(const std::string&, uint32_t, uint32_t, uint32_t, const std::string&) override {}
    void TranslatorWarningMessage(const std::string&) override {}
};

// The scanner alone, with line mode switched by the tokens themselves, reaches states the grammar never asks for.
void ScanAll(const std::string& text) {
    Scanner scanner(text);
    // Token 0 ends the text.
    for (int token = scanner.NextToken(); token != 0; token = scanner.NextToken()) {
        scanner.SetLineMode(token % 2 == 0);
    }
}

} // namespace

ParseFuzzOutcome ParseFuzzInput(const uint8_t* data, size_t size) {
    // The explicit size keeps zero bytes inside the data.
    const std::string text(reinterpret_cast<const char*>(data), size);
    CountingSink sink;
    TranslationContext context(&sink);
    // Makes the context the active one before the scanner first runs.
    TranslationContext::Scope scope(context);
    ScanAll(text);
    NodeFactory factory;
    const bool accepted = ParseSourceText(text, std::string(), factory);
    return ParseFuzzOutcome{accepted, sink.syntaxMessages};
}

} // namespace frontend
