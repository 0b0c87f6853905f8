#pragma once
// What the tests of the output writers share: projects parsed from source text inside an active translation, and
// the files the writers leave in a private folder, read back as UTF-8 with "\n" line ends.

#include "compiler/frontend/NodeFactory.h"
#include "compiler/frontend/Parser.h"
#include "compiler/frontend/TranslationContext.h"
#include "compiler/frontend/tests/SourceFolder.h"
#include "platform/win/CodePage.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace codegen::testing {

inline std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A text file of the translator back as UTF-8; every line end must be CR LF.
inline std::string ReadAnsiText(const std::string& path) {
    std::string text;
    const std::string bytes = ReadBytes(path);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "bare CR at byte " << i;
            continue;
        }
        EXPECT_FALSE(bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) << "bare LF at byte " << i;
        text += bytes[i];
    }
    return win::AnsiToUtf8(text);
}

// The 16-bit little-endian words of a code or label file.
inline std::vector<uint16_t> ReadWords(const std::string& path) {
    const std::string bytes = ReadBytes(path);
    std::vector<uint16_t> words;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        words.push_back(static_cast<uint16_t>(static_cast<unsigned char>(bytes[i]) |
                                              static_cast<unsigned char>(bytes[i + 1]) << 8));
    }
    return words;
}

// The source of a program P with the declarations and statements given, followed by further units.
inline std::string ProgramSource(const std::string& declarations, const std::string& statements,
                                 const std::string& units = "") {
    return "Программа P\nНачало\nПеременные\nНачало\n" + declarations + "Конец\n" + statements + "\nКонец\n" + units;
}

// Keeps the message ids of positioned errors.
class ErrorSink : public frontend::TranslatorEventSink {
public:
    void TranslatorError(const std::string&, uint32_t, uint32_t, uint32_t errorCode, const std::string&) override {
        errors.push_back(static_cast<int>(errorCode));
    }
    void TranslatorErrorMessage(const std::string&) override {}
    void TranslatorWarning(const std::string&, uint32_t, uint32_t, uint32_t, const std::string&) override {}
    void TranslatorWarningMessage(const std::string&) override {}

    std::vector<int> errors;
};

class CodegenTest : public ::testing::Test {
protected:
    frontend::Project& Parse(std::string_view source) {
        EXPECT_TRUE(frontend::ParseString(source, factory));
        return factory.GetProject();
    }

    ErrorSink sink;
    frontend::TranslationContext context{&sink};
    frontend::TranslationContext::Scope scope{context};
    frontend::NodeFactory factory;
    frontend::testing::SourceFolder folder;
};

} // namespace codegen::testing
