/*
 * Puts a COM face on the translation driver. The properties only store the project path and the
 * check flag; each translate call hands them to a new driver together with this object, which
 * receives the driver's events and passes them to the connected sinks as BSTR text. Inside, text
 * is UTF-8 and is converted at the COM boundary. Properties must therefore be set before the call
 * that is to use them.
 */
#include "compiler/CVelmorTranslator.h"

#include "compiler/driver/TranslationDriver.h"
#include "platform/com/Bstr.h"

#include <exception>
#include <new>

namespace {

// Runs a translation; exceptions do not leave a COM method.
template <class Translate> HRESULT Translation(Translate&& translate) {
    // A translation that returns false and one that throws a std::exception both end as E_FAIL.
    // bad_alloc derives from std::exception, so its handler has to stand first to give
    // E_OUTOFMEMORY.
    try {
        return translate() ? S_OK : E_FAIL;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::exception&) {
        return E_FAIL;
    }
}

} // namespace

HRESULT CVelmorTranslator::TranslateProgram(BSTR bstrProgName) {
    return Translation([&] {
        // Built inside the lambda, so that exceptions from the constructor and from the text
        // conversion also become an HRESULT. The driver lives for one call and carries nothing
        // over to the next.
        driver::TranslationDriver driver(*this, projectFilePath_, checkUsedTamoVariables_);
        return driver.TranslateProgram(com::ToUtf8(bstrProgName));
    });
}

HRESULT CVelmorTranslator::TranslateProject() {
    return Translation([&] {
        driver::TranslationDriver driver(*this, projectFilePath_, checkUsedTamoVariables_);
        return driver.TranslateProject();
    });
}

HRESULT CVelmorTranslator::Reset() {
    // Both properties return to their initial values; connected sinks stay connected.
    checkUsedTamoVariables_ = false;
    projectFilePath_.clear();
    return S_OK;
}

HRESULT CVelmorTranslator::get_CheckUsedTamoVariables(LONG* pVal) {
    if (!pVal)
        return E_POINTER;
    *pVal = checkUsedTamoVariables_ ? 1 : 0;
    return S_OK;
}

HRESULT CVelmorTranslator::put_CheckUsedTamoVariables(LONG newVal) {
    // Any nonzero value counts as set, so putting 5 reads back as 1.
    checkUsedTamoVariables_ = newVal != 0;
    return S_OK;
}

HRESULT CVelmorTranslator::get_ProjectFilePathName(BSTR* pVal) {
    if (!pVal)
        return E_POINTER;
    *pVal = com::Bstr::FromUtf8(projectFilePath_).Detach();
    return S_OK;
}

HRESULT CVelmorTranslator::put_ProjectFilePathName(BSTR newVal) {
    projectFilePath_ = com::ToUtf8(newVal);
    return S_OK;
}

void CVelmorTranslator::TranslatorError(const std::string& fileName, uint32_t id1, uint32_t id2, uint32_t errorCode,
                                        const std::string& text) {
    // Converted once for all sinks. The strings are freed when this method returns, so a sink that
    // needs them later must copy them.
    const com::Bstr file = com::Bstr::FromUtf8(fileName);
    const com::Bstr message = com::Bstr::FromUtf8(text);
    Fire<IVelmorTranslatorError>(
        [&](IVelmorTranslatorError& sink) { sink.TranslatorError(file.Get(), id1, id2, errorCode, message.Get()); });
}

void CVelmorTranslator::TranslatorErrorMessage(const std::string& text) {
    const com::Bstr message = com::Bstr::FromUtf8(text);
    Fire<IVelmorTranslatorError>([&](IVelmorTranslatorError& sink) { sink.TranslatorErrorMessage(message.Get()); });
}

void CVelmorTranslator::TranslatorWarning(const std::string& fileName, uint32_t id1, uint32_t id2, uint32_t errorCode,
                                          const std::string& text) {
    const com::Bstr file = com::Bstr::FromUtf8(fileName);
    const com::Bstr message = com::Bstr::FromUtf8(text);
    Fire<IVelmorTranslatorError>(
        [&](IVelmorTranslatorError& sink) { sink.TranslatorWarning(file.Get(), id1, id2, errorCode, message.Get()); });
}

void CVelmorTranslator::TranslatorWarningMessage(const std::string& text) {
    const com::Bstr message = com::Bstr::FromUtf8(text);
    Fire<IVelmorTranslatorError>([&](IVelmorTranslatorError& sink) { sink.TranslatorWarningMessage(message.Get()); });
}
