/*
 * Routes messages to the translator object of the context active on the current thread. A Scope
 * sets the thread's pointer; the free functions look it up and forward to the context's methods,
 * which pass the message to the sink or drop it. Reporting leaves the counters alone, so errors
 * and warnings are counted by separate calls.
 */
#include "compiler/frontend/TranslationContext.h"

#include "compiler/frontend/Error.h"
#include "compiler/frontend/Warning.h"
#include "platform/win/RegularFile.h"
#include "platform/win/SystemErrorText.h"

#include <cstring>

namespace frontend {

namespace {

thread_local TranslationContext* activeContext = nullptr;

} // namespace

TranslationContext* TranslationContext::Active() {
    return activeContext;
}

// The old pointer is saved before the body overwrites it, so scopes nest: with B opened inside an
// outermost A, closing B restores A and closing A restores null. Scopes must therefore end in
// reverse order, on the thread that opened them.
TranslationContext::Scope::Scope(TranslationContext& context) : previous_(activeContext) {
    activeContext = &context;
}

TranslationContext::Scope::~Scope() {
    activeContext = previous_;
}

// The reporting switch and the translator object keep their values.
void TranslationContext::StartTranslation() {
    errorCount_ = 0;
    warningCount_ = 0;
    currentFileName_.clear();
}

// Positions travel as unsigned 32-bit numbers: a lone -1 arrives as 4294967295.
void TranslationContext::ReportError(const Error& error) const {
    if (!reportingEnabled_ || currentTranslator_ == nullptr) {
        return;
    }
    if (error.HasPosition()) {
        currentTranslator_->TranslatorError(currentFileName_, static_cast<uint32_t>(error.pos1),
                                            static_cast<uint32_t>(error.pos2), static_cast<uint32_t>(error.id),
                                            error.text);
    } else {
        currentTranslator_->TranslatorErrorMessage(error.text);
    }
}

void TranslationContext::ReportWarning(const Warning& warning) const {
    if (!reportingEnabled_ || currentTranslator_ == nullptr) {
        return;
    }
    if (warning.HasPosition()) {
        currentTranslator_->TranslatorWarning(currentFileName_, static_cast<uint32_t>(warning.pos1),
                                              static_cast<uint32_t>(warning.pos2), static_cast<uint32_t>(warning.id),
                                              warning.text);
    } else {
        currentTranslator_->TranslatorWarningMessage(warning.text);
    }
}

// The reporting switch is not consulted, so progress lines arrive even while errors and warnings
// are silenced.
void TranslationContext::ReportProgress(const std::string& text) const {
    if (currentTranslator_ != nullptr) {
        currentTranslator_->TranslatorErrorMessage(text);
    }
}

void ReportError(const Error& error) {
    if (const TranslationContext* context = TranslationContext::Active()) {
        context->ReportError(error);
    }
}

void ReportWarning(const Warning& warning) {
    if (const TranslationContext* context = TranslationContext::Active()) {
        context->ReportWarning(warning);
    }
}

void ReportProgress(const std::string& text) {
    if (const TranslationContext* context = TranslationContext::Active()) {
        context->ReportProgress(text);
    }
}

void ReportFileFailure(const std::string& path, const std::string& reason) {
    ReportProgress("Ошибка файла " + path + ": " + reason);
}

std::string FileReadFailure(const std::string& path) {
    win::RegularFile file(path);
    if (file.IsNotRegular()) {
        return "не обычный файл";
    }
    std::string content;
    // Reading the whole content also finds failures that appear only after a successful open; the
    // content itself is discarded.
    if (!file.IsOpen() || !file.ReadToEnd(content)) {
        return win::SystemErrorText(file.Error());
    }
    return {};
}

} // namespace frontend
