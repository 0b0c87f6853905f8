#pragma once
// The translator object of VLCompiler: a client puts the project file path and the check flag, connects its
// sink of IVelmorTranslatorError and asks for a translation; every message, progress line and closing summary
// of the translation reaches the connected sinks, in connection order, while the call runs.

#include "compiler/frontend/TranslatorEventSink.h"
#include "interfaces/VelmorTranslator.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/Object.h"

#include <string>

class CVelmorTranslator final
    : public com::Object<IVelmorTranslator, com::ConnectionPointContainer<IVelmorTranslatorError>>,
      private frontend::TranslatorEventSink {
public:
    HRESULT TranslateProgram(BSTR bstrProgName) override;
    HRESULT TranslateProject() override;
    HRESULT Reset() override;
    HRESULT get_CheckUsedTamoVariables(LONG* pVal) override;
    HRESULT put_CheckUsedTamoVariables(LONG newVal) override;
    HRESULT get_ProjectFilePathName(BSTR* pVal) override;
    HRESULT put_ProjectFilePathName(BSTR newVal) override;

private:
    // The events of a translation, sent to every connected sink.
    void TranslatorError(const std::string& fileName, uint32_t id1, uint32_t id2, uint32_t errorCode,
                         const std::string& text) override;
    void TranslatorErrorMessage(const std::string& text) override;
    void TranslatorWarning(const std::string& fileName, uint32_t id1, uint32_t id2, uint32_t errorCode,
                           const std::string& text) override;
    void TranslatorWarningMessage(const std::string& text) override;

    std::string projectFilePath_;
    bool checkUsedTamoVariables_ = false;
};
