#pragma once
// A sink that writes each event of a translation as one line of a transcript, for comparison with golden
// transcripts:
//   error FILE(POS1,POS2) ID: TEXT        warning FILE(POS1,POS2) ID: TEXT
//   message: TEXT                         warning message: TEXT
// Line breaks inside a text are written as "\n"; a folder given to the sink is written as "$DIR/".

#include "compiler/frontend/TranslatorEventSink.h"

#include <string>
#include <vector>

namespace frontend::testing {

class TranscriptSink : public TranslatorEventSink {
public:
    explicit TranscriptSink(std::string folder = std::string()) : folder_(std::move(folder)) {}

    std::vector<std::string> lines;

    void TranslatorError(const std::string& fileName, uint32_t id1, uint32_t id2, uint32_t code,
                         const std::string& text) override {
        lines.push_back("error " + Positioned(fileName, id1, id2, code, text));
    }
    void TranslatorErrorMessage(const std::string& text) override { lines.push_back("message: " + Escaped(text)); }
    void TranslatorWarning(const std::string& fileName, uint32_t id1, uint32_t id2, uint32_t code,
                           const std::string& text) override {
        lines.push_back("warning " + Positioned(fileName, id1, id2, code, text));
    }
    void TranslatorWarningMessage(const std::string& text) override {
        lines.push_back("warning message: " + Escaped(text));
    }

    std::string Escaped(const std::string& text) const {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (!folder_.empty() && text.compare(i, folder_.size(), folder_) == 0) {
                out += "$DIR/";
                i += folder_.size() - 1;
            } else if (text[i] == '\n') {
                out += "\\n";
            } else {
                out += text[i];
            }
        }
        return out;
    }

private:
    std::string Positioned(const std::string& fileName, uint32_t id1, uint32_t id2, uint32_t code,
                           const std::string& text) const {
        return Escaped(fileName) + "(" + std::to_string(id1) + "," + std::to_string(id2) + ") " + std::to_string(code) +
               ": " + Escaped(text);
    }

    std::string folder_;
};

} // namespace frontend::testing
