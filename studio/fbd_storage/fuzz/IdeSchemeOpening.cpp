/*
 * Runs the IDE's way of opening, converting and saving a scheme with no user present: message
 * boxes are answered Yes and name questions get their own proposal back. TakeEveryProposal comes
 * before OpenAsTheIdeDoes, so that questions find this answerer.
 */
#include "studio/fbd_storage/fuzz/IdeSchemeOpening.h"

#include "platform/ui/MessageService.h"
#include "studio/fbd_storage/FbdRowTemplates.h"
#include "studio/fbd_storage/FbdSchemeConversion.h"

#include <filesystem>

namespace fuzzing {

namespace {

class ProposalTaker : public ui::MessageService {
public:
    ui::MessageAnswer Show(const std::string&, const std::string&, ui::MessageIcon, ui::MessageButtons) override {
        return ui::MessageAnswer::Yes;
    }
    ui::NameReplaceAnswer AskNameReplace(const std::string&, const std::string&, const std::string& proposal) override {
        return {ui::NameReplaceChoice::Replace, proposal};
    }
};

} // namespace

void TakeEveryProposal() {
    // Static because the message service keeps being used through this pointer after the function
    // returns.
    static ProposalTaker user;
    ui::SetMessageService(&user);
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

void RemoveScheme(const std::string& path) {
    // A file that is not there makes remove return false, not throw.
    std::filesystem::remove(path);
    std::filesystem::remove(path + ".old");
}

} // namespace fuzzing
