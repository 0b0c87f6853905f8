/*
 * Runs translations through the translator's COM server. A command clears the translation tab,
 * saves the project, switches the tab to appending and opens a session that creates the server
 * object, advises the error sink, passes the properties and translates. The server reports its
 * errors through the sink into the tab, and appending is switched off once the session is gone.
 * The dictionary check uses the same tab but neither saves nor needs the server.
 */
#include "studio/project/ProjectTranslation.h"

#include "interfaces/VelmorTranslator.h"
#include "platform/com/Activation.h"
#include "platform/com/ConnectionPoint.h"
#include "studio/project/CProjectManager.h"
#include "studio/project/CTranslatorError.h"
#include "studio/project/ProjectCommandTexts.h"
#include "studio/project/ProjectOutput.h"

#include <utility>

namespace studio {

namespace {

// The translator object of one operation with the sink advised on it; everything obtained is released in the
// reverse order when the session ends, whatever failed on the way.
class TranslatorSession {
public:
    // Unadvise needs the connection point, so it comes before point_ is released, and the cookie
    // means something only after a successful Advise.
    ~TranslatorSession() {
        translator_.Reset();
        if (advised_)
            point_->Unadvise(cookie_);
        point_.Reset();
        container_.Reset();
    }

    // Asks for the connection point container first, because the sink is attached through it;
    // Connect later queries the same object for the translator interface.
    HRESULT Create() {
        return CoCreateInstance(CLSID_VelmorTranslator, nullptr, CLSCTX_ALL, IID_IConnectionPointContainer,
                                container_.VoidOut());
    }

    HRESULT Connect(CTranslatorError& sink) {
        HRESULT hr = container_->FindConnectionPoint(IID_IVelmorTranslatorError, &point_);
        if (SUCCEEDED(hr))
            hr = point_->Advise(&sink, &cookie_);
        // Recorded before the translator interface is queried: if that query fails, the destructor
        // still detaches the sink.
        advised_ = SUCCEEDED(hr);
        if (SUCCEEDED(hr))
            hr = container_.As(translator_);
        return hr;
    }

    HRESULT PutProperties(const std::string& projectFile, int checkFlag) {
        HRESULT hr = translator_->put_ProjectFilePathName(com::Bstr::FromUtf8(projectFile).Get());
        if (SUCCEEDED(hr))
            hr = translator_->put_CheckUsedTamoVariables(checkFlag);
        return hr;
    }

    // Usable only after Connect has succeeded; until then translator_ is null.
    IVelmorTranslator* operator->() const { return translator_.Get(); }

private:
    com::ComPtr<IConnectionPointContainer> container_;
    com::ComPtr<IConnectionPoint> point_;
    com::ComPtr<IVelmorTranslator> translator_;
    DWORD cookie_ = 0;
    bool advised_ = false;
};

} // namespace

ProjectTranslation::ProjectTranslation(CProjectManager& manager, ProjectOutput& output, TranslationServices services)
    : manager_(manager), output_(output), services_(std::move(services)) {}

bool ProjectTranslation::SaveAll() {
    return services_.saveAll ? services_.saveAll() : manager_.WriteProjectFile(1);
}

bool ProjectTranslation::TranslateFile(const std::string& programName, int checkFlag) {
    output_.ClearOutput(ProjectOutput::Translation);
    if (programName.empty()) {
        output_.OutputText(ProjectOutput::Translation, project_texts::NoProgramName);
        return false;
    }
    // Leaves before appending is switched on, so this exit has nothing to undo.
    if (!SaveAll())
        return false;
    output_.SetOutputAppendMode(ProjectOutput::Translation);
    // Declared outside the session's block so that it outlives the connection: the session
    // detaches it in its destructor.
    CTranslatorError sink(output_);
    HRESULT hr = S_OK;
    // A failing translation has reported its errors through the sink; any other failure means no usable
    // translator.
    bool translatorMissing = false;
    {
        TranslatorSession session;
        hr = session.Create();
        if (SUCCEEDED(hr))
            hr = session.Connect(sink);
        if (SUCCEEDED(hr))
            hr = session.PutProperties(manager_.GetProjectFilePath(), checkFlag);
        // Covers creating, connecting and passing the properties, the steps before the server has
        // had a program to report on.
        if (FAILED(hr)) {
            translatorMissing = true;
        } else {
            hr = session->TranslateProgram(com::Bstr::FromUtf8(programName).Get());
            if (SUCCEEDED(hr)) {
                // Reached only after a successful translation. Unlike in TranslateProject, its
                // result counts: a failure here makes the whole command fail.
                hr = session->Reset();
                translatorMissing = FAILED(hr);
            }
        }
    }
    if (translatorMissing)
        output_.OutputText(ProjectOutput::Translation, project_texts::NoTranslator);
    output_.ResetOutputAppendMode(ProjectOutput::Translation);
    return SUCCEEDED(hr);
}

bool ProjectTranslation::TranslateProject(int checkFlag) {
    output_.ClearOutput(ProjectOutput::Translation);
    if (!SaveAll())
        return false;
    output_.SetOutputAppendMode(ProjectOutput::Translation);
    CTranslatorError sink(output_);
    HRESULT hr = S_OK;
    {
        TranslatorSession session;
        hr = session.Create();
        if (FAILED(hr)) {
            output_.OutputText(ProjectOutput::Translation, project_texts::NoTranslator);
        } else if (hr = session.Connect(sink); SUCCEEDED(hr)) {
            hr = session.PutProperties(manager_.GetProjectFilePath(), checkFlag);
            // Properties that were not accepted skip the translation but not the Reset that
            // follows, and hr keeps the failure.
            if (SUCCEEDED(hr))
                hr = session->TranslateProject();
            // Whatever the translation gave, the translator forgets the project; its answer does not count.
            session->Reset();
        }
    }
    // Comes after the session's block has ended, so whatever the sink wrote is kept together; the
    // next line written to the tab will clear it first.
    output_.ResetOutputAppendMode(ProjectOutput::Translation);
    return SUCCEEDED(hr);
}

bool ProjectTranslation::CheckDictionaries() {
    output_.ClearOutput(ProjectOutput::Translation);
    output_.SetOutputAppendMode(ProjectOutput::Translation);
    output_.OutputText(ProjectOutput::Translation, project_texts::CheckingDictionaries);
    bool result = true;
    // Kept apart from result because having nothing to check is no failure: with no open
    // dictionary window, or no service to list them, the tab says so and the answer is true.
    bool verified = false;
    if (services_.openDictionaryChecks) {
        for (const std::function<bool()>& check : services_.openDictionaryChecks()) {
            verified = true;
            // The loop goes on after a failed check, so one run reports the errors of all open
            // dictionaries.
            if (!check())
                result = false;
        }
    }
    if (!verified)
        output_.OutputText(ProjectOutput::Translation, project_texts::NoOpenDictionaries);
    output_.ResetOutputAppendMode(ProjectOutput::Translation);
    return result;
}

} // namespace studio
