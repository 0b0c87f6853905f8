// A translator server for the project's translate commands: it records every call it gets and raises the events a
// script gives. Both files are in the registry's home ($VELMOR_HOME), which each test has of its own:
//   fake-translator.txt, one event or failure a line, fields separated by tabs:
//     error<TAB>file<TAB>first<TAB>second<TAB>code<TAB>text     (warning the same)
//     message<TAB>text                                           (a plain line)
//     fail<TAB>method                                             (the method answers E_FAIL)
//   fake-translator.log, one call a line: "put_ProjectFilePathName(...)", "TranslateProgram(P)", "Reset()", ...

#include "interfaces/VelmorTranslator.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/ServerModule.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace studio {

namespace {

// Without the variable the files are looked for in the current directory.
std::string HomeFile(const char* name) {
    const char* home = std::getenv("VELMOR_HOME");
    return std::string(home ? home : ".") + "/" + name;
}

// The script is read afresh at each use, so a test can change it between two calls. A missing file
// gives no lines, which means no events and no failures.
std::vector<std::vector<std::string>> ReadScript() {
    std::vector<std::vector<std::string>> lines;
    std::ifstream file(HomeFile("fake-translator.txt"));
    for (std::string line; std::getline(file, line);) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
            fields.push_back(line.substr(start, tab - start));
            start = tab + 1;
        }
        // The text after the last tab is a field too. "message<TAB>x" splits at position 7 into
        // "message" and "x"; a line without tabs gives one field, and a blank line one empty
        // field, which no command matches.
        fields.push_back(line.substr(start));
        lines.push_back(std::move(fields));
    }
    return lines;
}

class FakeTranslator final
    : public com::Object<IVelmorTranslator, com::ConnectionPointContainer<IVelmorTranslatorError>> {
public:
    // The events are raised whatever Record answered, so a script can combine a failing result
    // with error messages. The call is logged before the first event goes out.
    HRESULT TranslateProgram(BSTR name) override {
        const HRESULT hr = Record("TranslateProgram", com::ToUtf8(name));
        RaiseEvents();
        return hr;
    }
    HRESULT TranslateProject() override {
        const HRESULT hr = Record("TranslateProject", "");
        RaiseEvents();
        return hr;
    }
    HRESULT Reset() override { return Record("Reset", ""); }
    // Reading a property leaves no trace in the log and cannot be made to fail by the script; only
    // the setters and the commands go through Record.
    HRESULT get_CheckUsedTamoVariables(LONG* value) override {
        *value = check_;
        return S_OK;
    }
    // The value is stored before Record runs, so it is kept even when the script makes this call
    // fail. The path setter works the same way.
    HRESULT put_CheckUsedTamoVariables(LONG value) override {
        check_ = value;
        return Record("put_CheckUsedTamoVariables", std::to_string(value));
    }
    // Detach gives up ownership of the string, so the caller has to free it, as COM expects of an
    // out parameter.
    HRESULT get_ProjectFilePathName(BSTR* value) override {
        *value = com::Bstr::FromUtf8(path_).Detach();
        return S_OK;
    }
    HRESULT put_ProjectFilePathName(BSTR value) override {
        path_ = com::ToUtf8(value);
        return Record("put_ProjectFilePathName", path_);
    }

private:
    HRESULT Record(const std::string& method, const std::string& argument) {
        // The stream is a temporary that closes at the end of this statement, so the line is in
        // the file before the method returns and a test can read it at once. Append mode keeps the
        // earlier calls.
        std::ofstream(HomeFile("fake-translator.log"), std::ios::app) << method << "(" << argument << ")\n";
        for (const std::vector<std::string>& line : ReadScript()) {
            // The method name must match exactly and be the only field after "fail". The call has
            // already been logged by then, so failed calls appear in the log as well.
            if (line.size() == 2 && line[0] == "fail" && line[1] == method)
                return E_FAIL;
        }
        return S_OK;
    }

    // Events go out in script order, within the translate call itself. The field count must be
    // exact: a message whose text contains a tab has three fields and is skipped, as are the
    // "fail" lines.
    void RaiseEvents() {
        for (const std::vector<std::string>& line : ReadScript()) {
            if (line.size() == 2 && line[0] == "message") {
                const com::Bstr text = com::Bstr::FromUtf8(line[1]);
                Fire<IVelmorTranslatorError>(
                    [&](IVelmorTranslatorError& sink) { sink.TranslatorErrorMessage(text.Get()); });
            } else if (line.size() == 6 && (line[0] == "error" || line[0] == "warning")) {
                // The lambda captures these strings by reference and passes their raw pointers, so
                // they must stay alive until Fire returns.
                const com::Bstr file = com::Bstr::FromUtf8(line[1]);
                const com::Bstr text = com::Bstr::FromUtf8(line[5]);
                const ULONG first = std::stoul(line[2]);
                const ULONG second = std::stoul(line[3]);
                const ULONG code = std::stoul(line[4]);
                const bool error = line[0] == "error";
                Fire<IVelmorTranslatorError>([&](IVelmorTranslatorError& sink) {
                    if (error)
                        sink.TranslatorError(file.Get(), first, second, code, text.Get());
                    else
                        sink.TranslatorWarning(file.Get(), first, second, code, text.Get());
                });
            }
        }
    }

    LONG check_ = 0;
    std::string path_;
};

// Registered under the translator's own class and program identifiers, so code that creates the
// translator by either one gets this object without being changed.
const com::ClassEntry classes[] = {{
    .clsid = CLSID_VelmorTranslator,
    .progId = VelmorTranslatorProgId,
    .description = "Fake VelmorTranslator",
    .threadingModel = com::ThreadingModel::None,
    .categories = {},
    .typeLib = GUID_NULL,
    .create = com::CreateObject<FakeTranslator>,
}};

} // namespace

VELMOR_COM_SERVER(classes)

} // namespace studio
