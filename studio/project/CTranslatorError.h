#pragma once
// The sink of the translator's events for one translation: errors and warnings become located lines of the
// output window's translation tab, plain texts plain lines. It lives on the stack of the translate operation, so
// its reference count is not kept and the translator can never delete it.

#include "interfaces/IVelmorTranslatorError.h"

#include <string>

namespace studio {

class ProjectOutput;

class CTranslatorError : public IVelmorTranslatorError {
public:
    explicit CTranslatorError(ProjectOutput& output) : output_(output) {}
    virtual ~CTranslatorError() = default;

    HRESULT QueryInterface(const IID& iid, void** object) override;
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 2; }

    HRESULT TranslatorError(BSTR fileName, ULONG first, ULONG second, ULONG code, BSTR text) override;
    HRESULT TranslatorErrorMessage(BSTR text) override;
    HRESULT TranslatorWarning(BSTR fileName, ULONG first, ULONG second, ULONG code, BSTR text) override;
    HRESULT TranslatorWarningMessage(BSTR text) override;

    // "file(first, second) : Ошибка code: text", or "Предупреждение" for a warning.
    static std::string FormatLine(const std::string& fileName, ULONG first, ULONG second, bool error, ULONG code,
                                  const std::string& text);

private:
    void WriteLocated(BSTR fileName, ULONG first, ULONG second, bool error, ULONG code, BSTR text);

    ProjectOutput& output_;
};

} // namespace studio
