#include "studio/fbd_editor/FbdDocumentFiles.h"

#include "common/PrintfText.h"
#include "fbdformat/FbdRecord.h"
#include "fbdformat/FbdSchemeFile.h"
#include "platform/ui/MessageService.h"
#include "platform/win/AnsiCompare.h"
#include "platform/win/RegularFile.h"
#include "platform/win/SafeFileWrite.h"
#include "studio/fbd_editor/FbdDocumentHost.h"
#include "studio/fbd_editor/FbdDocumentTexts.h"
#include "studio/fbd_storage/CFbdSchemeBuilder.h"
#include "studio/fbd_storage/CSchemeOpener_v4.h"
#include "studio/shell/PlatformVersionTable.h"
#include "studio/shell/ShellTexts.h"
#include "studio/shell/documents/CProgramDoc.h"

#include <filesystem>
#include <system_error>

namespace studio {

namespace {

namespace fs = std::filesystem;
namespace texts = FbdDocumentTexts;

constexpr fbdformat::FbdFieldName SchemeTypeField = fbdformat::FbdField::FBDSchemeType;
// The last platform version whose standard functions keep their old names.
constexpr float LastBaseVersion = 7.11f;

// Scheme types of the properties record and the unit kinds of the frame state, in the same order.
constexpr std::pair<int32_t, int32_t> SchemeTypes[] = {
    {1, FrameState::Program}, {2, FrameState::Procedure}, {3, FrameState::Function}, {4, FrameState::Algoblock}};

// Whether the two paths name one file, however each is spelt (relative, with "..", through links).
bool IsSameFile(const fs::path& first, const fs::path& second) {
    std::error_code error;
    if (fs::equivalent(first, second, error))
        return true;
    const fs::path firstName = fs::weakly_canonical(first, error);
    if (error)
        return false;
    const fs::path secondName = fs::weakly_canonical(second, error);
    return !error && firstName == secondName;
}

void ShowError(const std::string& text, ui::MessageIcon icon) {
    ui::GetMessageService().Show(text, ShellTexts::ApplicationTitle, icon);
}

// The question before a conversion; empty for the versions converted without one.
std::string ConversionQuestion(const std::string& path, int32_t version) {
    const std::string head = common::PrintfText(texts::FormatMismatch, path.c_str());
    if (version == 3)
        return head + texts::Version3 + texts::ConvertTo5;
    if (version == 4)
        return head + common::PrintfText(texts::VersionOf, version) + texts::ConvertTo5;
    if (version == 5)
        return head + common::PrintfText(texts::VersionOf, version) + texts::ConvertTo7;
    return {};
}

bool IsConvertible(int32_t version) {
    return version >= 3 && version <= 8;
}

} // namespace

bool FbdDocumentFiles::ConvertOldScheme(const std::string& path, std::int32_t unitKind, bool backup) {
    try {
        upgrade_(path, 3, unitKind, backup, CFbdTypeConverter(host_.GetPlatformVersionId()));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool FbdDocumentFiles::ConvertOlderVersion(const std::string& path, std::int32_t version, bool ask,
                                           std::int32_t unitKind) {
    if (!IsConvertible(version)) {
        ShowError(common::PrintfText(texts::FormatRefused, path.c_str()) + texts::CannotContinue,
                  ui::MessageIcon::Exclamation);
        return false;
    }
    const std::string question = ConversionQuestion(path, version);
    if (ask && !question.empty() &&
        ui::GetMessageService().Show(question, ShellTexts::ApplicationTitle, ui::MessageIcon::Question,
                                     ui::MessageButtons::YesNo) != ui::MessageAnswer::Yes) {
        return false;
    }
    if (version == 3)
        CSchemeOpener_v4::ReplaceAllConstantNames = false;
    // The old file is kept beside the converted one whatever its version: the conversion rewrites the only copy.
    try {
        upgrade_(path, version, unitKind, true, CFbdTypeConverter(host_.GetPlatformVersionId()));
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool FbdDocumentFiles::TakeFunctionNames(CFbdSchemeBuilder& scheme) {
    const std::uint32_t versionId = host_.GetPlatformVersionId();
    const std::optional<float> number = GetPlatformVersionTable().FindVersion(static_cast<int32_t>(versionId));
    if (!number) {
        ShowError(common::PrintfText(texts::PlatformUnsupported, static_cast<int>(versionId)), ui::MessageIcon::Error);
        return false;
    }
    if (*number > LastBaseVersion && !host_.ConvertFunctionNames(scheme))
        throw CFbdSchemeBuilder::Error("the function names of the scheme were not converted");
    return true;
}

bool FbdDocumentFiles::SaveAs(CProgramDoc& document, const std::string& path) {
    const fs::path own = document.GetPathName();
    if (IsSameFile(own, path))
        return document.Save(1);
    const bool wasModified = document.IsModified();
    // The file as last saved, put back once the current scheme has gone to the new file.
    std::optional<std::string> lastSaved;
    if (fs::exists(own)) {
        lastSaved = win::ReadRegularFile(own);
        if (!lastSaved) {
            ShowSaveFailed(path);
            return false;
        }
    }
    bool written = document.Save(1);
    if (written) {
        const std::string fileName = fs::path(path).filename().string();
        // A file of the same name elsewhere is this document's own entry, which stays open.
        if (!win::EqualNoCase(fileName, document.GetFileName()))
            host_.CloseProjectFile(fileName);
        const std::optional<std::string> scheme = win::ReadRegularFile(own);
        written = scheme && win::WriteFileSafely(path, *scheme);
        if (!written)
            ShowSaveFailed(path);
    }
    if (lastSaved && !win::WriteFileSafely(own, *lastSaved)) {
        ShowSaveFailed(document.GetPathName());
        return false;
    }
    // The document's own file holds what it held: its edits are still unsaved there.
    document.SetModifiedFlag(wasModified);
    return written;
}

std::optional<std::int32_t> FbdDocumentFiles::UnitKindOf(const fbdformat::FbdRecord& properties) {
    const int32_t type = properties.GetInt(SchemeTypeField);
    for (const auto& [schemeType, unitKind] : SchemeTypes) {
        if (schemeType == type)
            return unitKind;
    }
    return std::nullopt;
}

void FbdDocumentFiles::SetUnitKind(fbdformat::FbdRecord& properties, std::int32_t unitKind) {
    for (const auto& [schemeType, kind] : SchemeTypes) {
        if (kind == unitKind)
            properties.SetInt(SchemeTypeField, schemeType);
    }
}

void FbdDocumentFiles::ShowOpenFailed(const std::string& path) {
    ShowError(common::PrintfText(texts::OpenFailed, path.c_str()), ui::MessageIcon::Error);
}

void FbdDocumentFiles::ShowSaveFailed(const std::string& path) {
    ShowError(ShellTexts::SaveFailed + path, ui::MessageIcon::Error);
}

} // namespace studio
