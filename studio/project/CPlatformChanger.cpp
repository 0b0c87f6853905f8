/*
 * Settles a platform change in one pass through Check, which relies on the type map the
 * constructor fills. It first compares the extended types of the two platforms, then their version
 * numbers, and asks the engineer where data or schemes are affected. The caller reads the changed
 * flag and the conversion answer afterwards.
 */
#include "studio/project/CPlatformChanger.h"

#include "platform/ui/MessageService.h"
#include "studio/project/ProjectCommandTexts.h"
#include "studio/project/ProjectTexts.h"
#include "studio/shell/CVLTarget.h"
#include "studio/shell/PlatformVersionTable.h"

#include <optional>

namespace studio {

namespace {

// Versions are compared in single precision, as the table holds them.
std::optional<float> VersionNumber(std::uint32_t version) {
    return GetPlatformVersionTable().FindVersion(static_cast<std::int32_t>(version));
}

bool Asked(const char* text) {
    return ui::GetMessageService().Show(text, ShellTexts::ApplicationTitle, ui::MessageIcon::Exclamation,
                                        ui::MessageButtons::OkCancel) != ui::MessageAnswer::Cancel;
}

} // namespace

CPlatformChanger::CPlatformChanger(std::uint32_t oldVersion, std::uint32_t newVersion, bool dictionariesOpen,
                                   const CVLTarget& catalogue)
    : oldVersion_(oldVersion), newVersion_(newVersion), dictionariesOpen_(dictionariesOpen) {
    FillTypeMap(catalogue);
}

void CPlatformChanger::FillTypeMap(const CVLTarget& catalogue) {
    for (std::size_t index = 0; index < catalogue.GetCount(); ++index) {
        const std::uint32_t version = catalogue.GetAt(index).m_ver;
        const std::optional<float> number = VersionNumber(version);
        // Version 7.11 itself has only the basic types, 8.0 has the extended ones, and of the
        // lower numbers only 2.2 does. The float suffix matters: a float 2.2 never equals the
        // double 2.2. A version without a number counts as basic.
        typeMap_.emplace(version, number && (*number > 7.11f || *number == 2.2f));
    }
}

bool CPlatformChanger::HasExtendedTypes(std::uint32_t version) const {
    const auto found = typeMap_.find(version);
    return found != typeMap_.end() && found->second;
}

std::int32_t CPlatformChanger::Check() {
    if (oldVersion_ == newVersion_)
        return 1;
    // Set before the questions, so it says that the versions differ, not that the engineer agreed.
    changed_ = true;
    if (oldVersion_ == 0)
        oldVersion_ = 1;
    const bool oldExtended = HasExtendedTypes(oldVersion_);
    const bool newExtended = HasExtendedTypes(newVersion_);
    std::int32_t result = 1;
    if (newExtended && !oldExtended) {
        // Gaining types is only announced and cannot stop the change; losing them is a question
        // that can.
        if (dictionariesOpen_)
            ui::GetMessageService().Show(project_texts::NewDataTypes, ShellTexts::ApplicationTitle,
                                         ui::MessageIcon::Exclamation);
    } else if (oldExtended && !newExtended) {
        result = Asked(project_texts::EmptyTypeQuestion) ? 1 : 0;
    }
    const std::optional<float> oldNumber = VersionNumber(oldVersion_);
    const std::optional<float> newNumber = VersionNumber(newVersion_);
    // A cancelled first question skips the second, and so does a version without a number.
    if (result == 1 && oldNumber && newNumber) {
        const float from = *oldNumber;
        const float to = *newNumber;
        // Going from 7.0 to 8.0 asks about conversion, but from 2.2 to 8.0 does not, since 2.2 is
        // outside both ranges.
        const bool olderGeneration = (from >= 1.0f && from <= 2.1f) || (from >= 6.5f && from <= 7.11f);
        if (olderGeneration && (to == 2.2f || to == 8.0f)) {
            convertSchemes_ = Asked(project_texts::ConvertSchemesQuestion) ? 1 : 0;
            // Cancelling here stops the whole change, not just the conversion.
            result = convertSchemes_;
        }
    }
    return result;
}

} // namespace studio
