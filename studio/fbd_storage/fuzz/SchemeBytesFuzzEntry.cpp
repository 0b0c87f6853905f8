// libFuzzer entry over a scheme file damaged byte by byte: the input is the whole file, so that the damage reaches
// the table store's own pages (headers, b-tree pages, overflow chains, the schema) and not only the rows a description
// can give. The file is opened as the IDE opens it (converted in its place when it is of an older version, then saved)
// and as the translator reads it into a unit. A refused or damaged scheme is an answer; any other exception, and any
// fault, is a finding.

#include "compiler/frontend/FbdParser.h"
#include "compiler/frontend/NodeArena.h"
#include "compiler/frontend/NodeFactory.h"
#include "compiler/frontend/TranslationContext.h"
#include "platform/ui/MessageService.h"
#include "studio/fbd_storage/FbdRowTemplates.h"
#include "studio/fbd_storage/FbdSchemeConversion.h"
#include "testing/TemporaryFolder.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Takes every proposal, so that a conversion goes on to its end.
class ProposalTaker : public ui::MessageService {
public:
    ui::MessageAnswer Show(const std::string&, const std::string&, ui::MessageIcon, ui::MessageButtons) override {
        return ui::MessageAnswer::Yes;
    }
    ui::NameReplaceAnswer AskNameReplace(const std::string&, const std::string&, const std::string& proposal) override {
        return {ui::NameReplaceChoice::Replace, proposal};
    }
};

class SilentSink : public frontend::TranslatorEventSink {
public:
    void TranslatorError(const std::string&, uint32_t, uint32_t, uint32_t, const std::string&) override {}
    void TranslatorErrorMessage(const std::string&) override {}
    void TranslatorWarning(const std::string&, uint32_t, uint32_t, uint32_t, const std::string&) override {}
    void TranslatorWarningMessage(const std::string&) override {}
};

void WriteScheme(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::filesystem::remove(path);
    std::filesystem::remove(path + ".old");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void OpenAsTheIdeDoes(const std::string& path) {
    const studio::CFbdTypeConverter converter(14);
    const studio::FbdSchemeConversion conversion(converter, [](std::string_view) {});
    studio::CFbdSchemeBuilder builder(path, false, converter, [](std::string_view) {});
    try {
        if (conversion.OpenScheme(builder, path, false).Opened())
            builder.Save();
    } catch (const studio::CFbdSchemeBuilder::Error&) {
    } catch (const studio::FbdTableError&) {
    }
}

void ReadAsTheTranslatorDoes(const std::string& path) {
    SilentSink sink;
    frontend::TranslationContext context(&sink);
    frontend::TranslationContext::Scope scope(context);
    frontend::NodeArena arena;
    frontend::NodeArena::Scope nodes(arena);
    frontend::NodeFactory factory;
    try {
        frontend::FbdParser().ParseFile(path, factory);
    } catch (const frontend::FbdParser::NestingError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const testing_peers::TemporaryFolder folder;
    static ProposalTaker user;
    ui::SetMessageService(&user);
    const std::string path = (folder.Path() / "scheme.dfb").string();
    WriteScheme(path, data, size);
    ReadAsTheTranslatorDoes(path);
    WriteScheme(path, data, size);
    OpenAsTheIdeDoes(path);
    return 0;
}
