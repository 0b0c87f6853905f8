/*
 * Provides numbered COM classes that stand in for function call analysers: they write each call
 * they receive to a transcript and reply as an answers file tells them. SetProjectPath comes
 * first, as it sets the folder of both files and loads the answers. Reset begins the next
 * described call, the setters describe it, and CheckFunctionCall collects the messages that the
 * count and message getters then return. Nearly all of this passes through Record, which writes
 * the line and decides whether the method fails.
 */
#include "testing/RecordingCallAnalyzer.h"

#include "interfaces/IVelmorFunctionCallAnalyzer.h"
#include "interfaces/IVelmorIdeSettings.h"
#include "platform/com/ServerModule.h"

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// One line of the answers file. For example, "2 #3 error Bad type" gives plug-in 2, in its third
// call, the error text "Bad type".
struct Answer {
    std::string plugin;
    std::string call;
    std::string what;
    std::string text;
};

std::vector<Answer> ReadAnswers(const std::string& path) {
    std::vector<Answer> answers;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        std::istringstream fields(line);
        Answer answer;
        // Blank lines and lines of fewer than three words are skipped.
        if (!(fields >> answer.plugin >> answer.call >> answer.what))
            continue;
        // The rest of the line is the text, inner spaces included; a line that ends after its
        // third word is kept with an empty text.
        std::getline(fields >> std::ws, answer.text);
        answers.push_back(std::move(answer));
    }
    return answers;
}

// Keeps a null BSTR apart from an empty one in the transcript: null against a pair of quotes.
std::string Quoted(BSTR text) {
    return text ? "\"" + com::ToUtf8(text) + "\"" : "null";
}

// The type is written before the value, so a 16-bit 5 ("VT_I2 5") differs from a 32-bit one
// ("VT_I4 5"). A type without a case of its own gives only its number.
std::string Described(const VARIANT& value) {
    std::ostringstream text;
    switch (value.vt) {
    case VT_EMPTY:
        return "VT_EMPTY";
    case VT_I2:
        text << "VT_I2 " << value.iVal;
        break;
    case VT_I4:
        text << "VT_I4 " << value.lVal;
        break;
    case VT_R4:
        text << "VT_R4 " << value.fltVal;
        break;
    case VT_R8:
        text << "VT_R8 " << value.dblVal;
        break;
    case VT_BSTR:
        text << "VT_BSTR " << Quoted(value.bstrVal);
        break;
    default:
        text << "VT " << value.vt;
        break;
    }
    return text.str();
}

class RecordingCallAnalyzer final : public com::Object<IVelmorFunctionCallAnalyzer, IVelmorIdeSettings> {
public:
    explicit RecordingCallAnalyzer(int number) : number_(std::to_string(number)) {}

    HRESULT SetProjectPath(BSTR path) override {
        folder_ = com::ToUtf8(path);
        // Loaded before Record runs, so an answer can make SetProjectPath itself fail. The file
        // name is appended to the path as it stands, with no separator put in.
        answers_ = ReadAnswers(folder_ + std::string(testing_peers::RecordingCallAnswersName));
        return Record("SetProjectPath(" + Quoted(path) + ")");
    }
    HRESULT SetControllerDbPath(BSTR path) override { return Record("SetControllerDbPath(" + Quoted(path) + ")"); }
    HRESULT SetCheckUsedSysVarsFlag(LONG flag) override {
        return Record("SetCheckUsedSysVarsFlag(" + std::to_string(flag) + ")");
    }

    HRESULT SetPlatformCode(LONG code) override { return Record("SetPlatformCode(" + std::to_string(code) + ")"); }
    HRESULT SetFunctionName(BSTR name) override {
        // Set before Record, so answers chosen by this name already apply to SetFunctionName.
        name_ = com::ToUtf8(name);
        return Record("SetFunctionName(" + Quoted(name) + ")");
    }
    HRESULT SetInputDataType(LONG inNum, LONG type) override {
        return Record("SetInputDataType(" + std::to_string(inNum) + ", " + std::to_string(type) + ")");
    }
    HRESULT SetConstantInputFlag(LONG inNum, LONG flag) override {
        return Record("SetConstantInputFlag(" + std::to_string(inNum) + ", " + std::to_string(flag) + ")");
    }
    HRESULT SetConstantInputValue(LONG inNum, VARIANT val) override {
        const HRESULT hr = Record("SetConstantInputValue(" + std::to_string(inNum) + ", " + Described(val) + ")");
        VariantClear(&val);
        return hr;
    }
    HRESULT SetOutputDataType(LONG outNum, LONG type) override {
        return Record("SetOutputDataType(" + std::to_string(outNum) + ", " + std::to_string(type) + ")");
    }
    HRESULT CheckFunctionCall() override {
        // Messages are added before Record decides the result, so they are there to read even when
        // this method is told to fail. A second check without a Reset adds them again.
        for (const Answer* answer : AnswersOfCall()) {
            if (answer->what == "error")
                errors_.push_back(answer->text);
            else if (answer->what == "warning")
                warnings_.push_back(answer->text);
        }
        return Record("CheckFunctionCall()");
    }
    HRESULT GetErrorsCount(LONG* count) override { return Count("GetErrorsCount", errors_, count); }
    HRESULT GetErrorMessage(LONG msgIndex, BSTR* msg) override {
        return Text("GetErrorMessage", errors_, msgIndex, msg);
    }
    HRESULT GetWarningsCount(LONG* count) override { return Count("GetWarningsCount", warnings_, count); }
    HRESULT GetWarningMessage(LONG msgIndex, BSTR* msg) override {
        return Text("GetWarningMessage", warnings_, msgIndex, msg);
    }
    HRESULT Reset() override {
        // Counted before Record, so Reset belongs to the call it opens: the first Reset already
        // matches "#1", and whatever comes before it matches "#0". As the name is cleared too,
        // answers chosen by function name do not apply to Reset.
        ++calls_;
        name_.clear();
        errors_.clear();
        warnings_.clear();
        return Record("Reset()");
    }

private:
    // The answers for this plug-in and the call being described.
    std::vector<const Answer*> AnswersOfCall() const {
        // The pointers lead into answers_, so they hold only until SetProjectPath replaces it.
        std::vector<const Answer*> found;
        for (const Answer& answer : answers_) {
            if ((answer.plugin == "*" || answer.plugin == number_) &&
                (answer.call == "*" || answer.call == name_ || answer.call == "#" + std::to_string(calls_)))
                found.push_back(&answer);
        }
        return found;
    }

    bool Fails(const std::string& line) const {
        // An answer names the bare method, so the line is cut at its first parenthesis:
        // "SetPlatformCode(3)" is compared as "SetPlatformCode".
        const std::string method = line.substr(0, line.find('('));
        for (const Answer* answer : AnswersOfCall()) {
            if (answer->what == "fail" && answer->text == method)
                return true;
        }
        return false;
    }

    HRESULT Record(const std::string& line) {
        const bool fails = Fails(line);
        // Before a project path is set there is no folder to write to, but the result still
        // follows the answers. The file is opened for appending and closed again for each line, so
        // recorders with the same folder add to one transcript in the order of their calls.
        if (!folder_.empty())
            std::ofstream(folder_ + std::string(testing_peers::RecordingCallTranscriptName), std::ios::app)
                << number_ << ' ' << line << (fails ? " -> E_FAIL" : "") << '\n';
        return fails ? E_FAIL : S_OK;
    }

    HRESULT Count(const char* method, const std::vector<std::string>& texts, LONG* count) {
        const HRESULT hr = Record(std::string(method) + "()");
        // On a failure told by the answers, the caller's count is left untouched.
        if (SUCCEEDED(hr))
            *count = static_cast<LONG>(texts.size());
        return hr;
    }

    HRESULT Text(const char* method, const std::vector<std::string>& texts, LONG index, BSTR* text) {
        const HRESULT hr = Record(std::string(method) + "(" + std::to_string(index) + ")");
        if (FAILED(hr))
            return hr;
        // Indexes start at 0, so two messages answer to 0 and 1. An index outside the list returns
        // E_FAIL, but its transcript line carries no failure mark, since Record had already
        // written it.
        if (index < 0 || static_cast<std::size_t>(index) >= texts.size())
            return E_FAIL;
        *text = com::Bstr::FromUtf8(texts[static_cast<std::size_t>(index)]).Detach();
        return S_OK;
    }

    std::string number_;
    std::string folder_;
    std::vector<Answer> answers_;
    int calls_ = 0;
    std::string name_;
    std::vector<std::string> errors_;
    std::vector<std::string> warnings_;
};

// The number is a template argument because the signature has no room for it, and each class has
// to create a recorder with its own number.
template <int Number> HRESULT CreateRecorder(const IID& iid, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    try {
        return com::MakeObject<RecordingCallAnalyzer>(Number)->QueryInterface(iid, object);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

// The sequence counts from 0 and the classes from 1, so a count of 3 gives 1, 2 and 3. The class
// id and the creating function take the same number, which ties an id to the plug-in number in the
// answers and the transcript.
template <int... Numbers> std::vector<com::ClassEntry> MakeClasses(std::integer_sequence<int, Numbers...>) {
    return {com::ClassEntry{
        .clsid = testing_peers::RecordingCallAnalyzerClass(Numbers + 1),
        .progId = {},
        .description = "Recording call analyser",
        .threadingModel = com::ThreadingModel::Apartment,
        .categories = {{CATID_VelmorFunctionCallAnalyzers, VelmorFunctionCallAnalyzersDescription}},
        .typeLib = GUID_NULL,
        .create = CreateRecorder<Numbers + 1>,
    }...};
}

const std::vector<com::ClassEntry> classes =
    MakeClasses(std::make_integer_sequence<int, testing_peers::RecordingCallAnalyzerCount>());

} // namespace

VELMOR_COM_SERVER(classes)
