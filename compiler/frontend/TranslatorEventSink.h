#pragma once
// Where the translator's messages and progress lines go: the four events of the translator object.
// Texts are UTF-8; the object converts them when it hands them to its clients.

#include <cstdint>
#include <string>

namespace frontend {

class TranslatorEventSink {
public:
    virtual ~TranslatorEventSink() = default;

    virtual void TranslatorError(const std::string& fileName, uint32_t id1, uint32_t id2, uint32_t errorCode,
                                 const std::string& text) = 0;
    virtual void TranslatorErrorMessage(const std::string& text) = 0;
    virtual void TranslatorWarning(const std::string& fileName, uint32_t id1, uint32_t id2, uint32_t errorCode,
                                   const std::string& text) = 0;
    virtual void TranslatorWarningMessage(const std::string& text) = 0;
};

} // namespace frontend
