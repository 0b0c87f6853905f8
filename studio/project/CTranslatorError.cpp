/*
 * Turns the translator's callbacks into lines of the translation output. Errors and warnings with
 * a position share one path that formats the line and attaches the file name and position for the
 * jump; messages without a position go out as plain text.
 */
#include "studio/project/CTranslatorError.h"

#include "studio/project/ProjectCommandTexts.h"
#include "studio/project/ProjectOutput.h"

#include <memory>

namespace studio {

HRESULT CTranslatorError::QueryInterface(const IID& iid, void** object) {
    if (!object)
        return E_POINTER;
    // The pointer is handed out without counting a reference, so holding it does not prolong the
    // object's life.
    if (iid == IID_IUnknown || iid == IID_IVelmorTranslatorError) {
        *object = static_cast<IVelmorTranslatorError*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

std::string CTranslatorError::FormatLine(const std::string& fileName, ULONG first, ULONG second, bool error, ULONG code,
                                         const std::string& text) {
    // The error or warning word must bring the closing bracket, the colon and the spaces around
    // itself, since nothing else here adds them.
    return fileName + "(" + std::to_string(first) + ", " + std::to_string(second) +
           (error ? project_texts::ErrorWord : project_texts::WarningWord) + std::to_string(code) + ": " + text;
}

void CTranslatorError::WriteLocated(BSTR fileName, ULONG first, ULONG second, bool error, ULONG code, BSTR text) {
    const std::string name = com::ToUtf8(fileName);
    // The jump needs only the name: the project knows its files' folder.
    const std::size_t slash = name.find_last_of("\\/");
    // Either slash ends the folder part: "C:\prj\a.txt" gives "a.txt", while the printed line
    // keeps the full name.
    const std::string shortName = slash == std::string::npos ? name : name.substr(slash + 1);
    output_.OutputLocatedText(
        ProjectOutput::Translation, FormatLine(name, first, second, error, code, com::ToUtf8(text)), shortName,
        std::make_unique<CErrorInfo>(static_cast<std::int32_t>(first), static_cast<std::int32_t>(second)));
}

HRESULT CTranslatorError::TranslatorError(BSTR fileName, ULONG first, ULONG second, ULONG code, BSTR text) {
    WriteLocated(fileName, first, second, true, code, text);
    return S_OK;
}

HRESULT CTranslatorError::TranslatorWarning(BSTR fileName, ULONG first, ULONG second, ULONG code, BSTR text) {
    WriteLocated(fileName, first, second, false, code, text);
    return S_OK;
}

HRESULT CTranslatorError::TranslatorErrorMessage(BSTR text) {
    output_.OutputText(ProjectOutput::Translation, com::ToUtf8(text));
    return S_OK;
}

HRESULT CTranslatorError::TranslatorWarningMessage(BSTR text) {
    // Without a position, a warning is written exactly like an error.
    return TranslatorErrorMessage(text);
}

} // namespace studio
