// libFuzzer entry over a scheme file damaged byte by byte: the input is the whole file, so that the damage reaches
// the table store's own pages (headers, b-tree pages, overflow chains, the schema) and not only the rows a description
// can give. The file is opened as the IDE opens it (converted in its place when it is of an older version, then saved)
// and as the translator reads it into a unit. A refused or damaged scheme is an answer; any other exception, and any
// fault, is a finding.

#include "compiler/frontend/FbdParser.h"
#include "compiler/frontend/NodeArena.h"
#include "compiler/frontend/NodeFactory.h"
#include "compiler/frontend/TranslationContext.h"
#include "studio/fbd_storage/fuzz/IdeSchemeOpening.h"
#include "testing/TemporaryFolder.h"

#include <cstdint>
#include <fstream>
#include <string>

namespace {

class SilentSink : public frontend::TranslatorEventSink {
public:
    void TranslatorError(const std::string&, uint32_t, uint32_t, uint32_t, const std::string&) override {}
    void TranslatorErrorMessage(const std::string&) override {}
    void TranslatorWarning(const std::string&, uint32_t, uint32_t, uint32_t, const std::string&) override {}
    void TranslatorWarningMessage(const std::string&) override {}
};

void WriteScheme(const std::string& path, const std::uint8_t* data, std::size_t size) {
    fuzzing::RemoveScheme(path);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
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
    fuzzing::TakeEveryProposal();
    const std::string path = (folder.Path() / "scheme.dfb").string();
    WriteScheme(path, data, size);
    ReadAsTheTranslatorDoes(path);
    WriteScheme(path, data, size);
    fuzzing::OpenAsTheIdeDoes(path);
    return 0;
}
