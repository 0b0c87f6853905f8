#pragma once
// The state one translation shares between the parsers and the passes: the message counters, the file
// named in positioned messages, the reporting switch and the translator object that receives the
// messages. The context of the running translation is found through a per-thread pointer that a
// Scope installs, so that two front ends in one process never see each other's counts; with no active
// context messages count nowhere and are reported nowhere.

#include "compiler/frontend/TranslatorEventSink.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace frontend {

class Error;
class Warning;

class TranslationContext {
public:
    explicit TranslationContext(TranslatorEventSink* currentTranslator = nullptr)
        : currentTranslator_(currentTranslator) {}

    TranslationContext(const TranslationContext&) = delete;
    TranslationContext& operator=(const TranslationContext&) = delete;

    // The context installed on this thread, or null.
    static TranslationContext* Active();

    // Makes a context the active one of this thread while it lives; the previous one comes back after.
    class Scope {
    public:
        explicit Scope(TranslationContext& context);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        TranslationContext* previous_;
    };

    // What a translate call does first: both counters 0 and no current file.
    void StartTranslation();

    uint32_t ErrorCount() const { return errorCount_; }
    int32_t WarningCount() const { return warningCount_; }
    void CountError() { ++errorCount_; }
    void CountWarning() { ++warningCount_; }

    const std::string& CurrentFileName() const { return currentFileName_; }
    // Every pass sets it at every unit: assigning keeps the memory of the name before.
    void SetCurrentFileName(std::string_view fileName) { currentFileName_.assign(fileName); }

    bool ReportingEnabled() const { return reportingEnabled_; }
    void SetReportingEnabled(bool enabled) { reportingEnabled_ = enabled; }

    TranslatorEventSink* CurrentTranslator() const { return currentTranslator_; }
    void SetCurrentTranslator(TranslatorEventSink* translator) { currentTranslator_ = translator; }

    void ReportError(const Error& error) const;
    void ReportWarning(const Warning& warning) const;
    void ReportProgress(const std::string& text) const;

private:
    uint32_t errorCount_ = 0;
    int32_t warningCount_ = 0;
    std::string currentFileName_;
    bool reportingEnabled_ = true;
    TranslatorEventSink* currentTranslator_;
};

// The same operations on the active context; nothing happens without one.
void ReportError(const Error& error);
void ReportWarning(const Warning& warning);
void ReportProgress(const std::string& text);
// Tells why a file the translation needs cannot be used, after the message that names it: a line with the file and
// the reason.
void ReportFileFailure(const std::string& path, const std::string& reason);
// Why a file cannot be read: the system's reason when it cannot be opened or read, or that it is no plain file; empty
// when it can be read.
std::string FileReadFailure(const std::string& path);

} // namespace frontend
