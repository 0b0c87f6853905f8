// velmorc [--check-variables] PROJECT.fbp [PROGRAM]
// Translates a program of a project (or, without PROGRAM, the whole project) with the registered translator
// "Tamo.VelmorTranslator", printing every event of the translation on a line of its own; --check-variables sets
// the translator's CheckUsedTamoVariables, so that the system variables the programs use are looked up in the
// target's system database:
//   file(pos1,pos2): error N: text       file(pos1,pos2): warning N: text       and plain lines as they come.
// A project file that is missing, a folder, unreadable or no project gets one line on standard error naming it and
// the reason; the translation still runs, so its transcript stays as the translator gives it. Every registered
// module whose file is gone is named first, with the command that registers it again.
// Exits with 0 when the translation succeeded, 1 when it failed and 2 when it could not run.

#include "common/Installation.h"
#include "interfaces/VelmorTranslator.h"
#include "platform/com/Bstr.h"
#include "platform/com/Com.h"
#include "tools/ProjectFileCheck.h"
#include "tools/ServerCreation.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

void PrintPositioned(BSTR fileName, ULONG id1, ULONG id2, const char* kind, ULONG code, BSTR text) {
    std::printf("%s(%lu,%lu): %s %lu: %s\n", com::ToUtf8(fileName).c_str(), static_cast<unsigned long>(id1),
                static_cast<unsigned long>(id2), kind, static_cast<unsigned long>(code), com::ToUtf8(text).c_str());
}

void PrintLine(BSTR text) {
    std::printf("%s\n", com::ToUtf8(text).c_str());
}

class PrintingSink final : public com::Object<IVelmorTranslatorError> {
public:
    HRESULT TranslatorError(BSTR fileName, ULONG id1, ULONG id2, ULONG code, BSTR text) override {
        PrintPositioned(fileName, id1, id2, "error", code, text);
        return S_OK;
    }
    HRESULT TranslatorErrorMessage(BSTR text) override {
        PrintLine(text);
        return S_OK;
    }
    HRESULT TranslatorWarning(BSTR fileName, ULONG id1, ULONG id2, ULONG code, BSTR text) override {
        PrintPositioned(fileName, id1, id2, "warning", code, text);
        return S_OK;
    }
    HRESULT TranslatorWarningMessage(BSTR text) override {
        PrintLine(text);
        return S_OK;
    }
};

int Fail(const char* what, HRESULT hr) {
    std::fprintf(stderr, "velmorc: %s (0x%08X)\n", what, static_cast<unsigned>(hr));
    return 2;
}

// Runs one translation through a sink connected for its duration.
int Translate(const std::string& projectFile, const char* programName, bool checkVariables) {
    const std::vector<std::string> missingModules = tools::MissingModuleTexts();
    for (const std::string& text : missingModules)
        std::fprintf(stderr, "velmorc: %s\n", text.c_str());
    tools::ServerCreation creation("Tamo.VelmorTranslator", "VLCompiler.so");
    com::ComPtr<IVelmorTranslator> translator;
    HRESULT hr = creation.Create(translator);
    if (FAILED(hr)) {
        if (std::ranges::find(missingModules, creation.FailureText()) == missingModules.end())
            std::fprintf(stderr, "velmorc: %s\n", creation.FailureText().c_str());
        return 2;
    }
    com::ComPtr<IConnectionPointContainer> container;
    com::ComPtr<IConnectionPoint> point;
    hr = translator.As(container);
    if (SUCCEEDED(hr))
        hr = container->FindConnectionPoint(IID_IVelmorTranslatorError, &point);
    const auto sink = com::MakeObject<PrintingSink>();
    DWORD cookie = 0;
    if (SUCCEEDED(hr))
        hr = point->Advise(sink.Get(), &cookie);
    if (FAILED(hr))
        return Fail("cannot connect to the translator's events", hr);

    translator->put_ProjectFilePathName(com::Bstr::FromUtf8(projectFile).Get());
    translator->put_CheckUsedTamoVariables(checkVariables ? 1 : 0);
    hr = programName ? translator->TranslateProgram(com::Bstr::FromUtf8(programName).Get())
                     : translator->TranslateProject();
    translator->Reset();
    point->Unadvise(cookie);
    std::fflush(stdout);
    return SUCCEEDED(hr) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const bool checkVariables = argc > 1 && std::string_view(argv[1]) == "--check-variables";
    const int first = checkVariables ? 2 : 1;
    if (argc < first + 1 || argc > first + 2) {
        std::fprintf(stderr, "usage: velmorc [--check-variables] PROJECT.fbp [PROGRAM]\n");
        return 2;
    }
    std::error_code error;
    const std::string projectFile = std::filesystem::absolute(argv[first], error).lexically_normal().string();
    if (const std::optional<std::string> problem = tools::ProjectFileProblem(projectFile))
        std::fprintf(stderr, "velmorc: %s: %s\n", argv[first], problem->c_str());
    common::PrepareInstalledHome("velmorc");
    CoInitialize(nullptr);
    const int status = Translate(projectFile, argc == first + 2 ? argv[first + 1] : nullptr, checkVariables);
    CoUninitialize();
    return status;
}
