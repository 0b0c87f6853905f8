/*
 * Opens a scheme file into a fresh builder, converts older formats on the way, and writes the
 * scheme back. Open tries the current format first; a version error leads to a question, an
 * upgrade of the file on disk and a second open with another new builder. Save creates the builder
 * if there is none, refreshes the run order and the element rows, then writes. SaveAs goes through
 * Save on the document's own file, copies the bytes to the new path and puts the old content back.
 * The dictionaries are built on the builder, so the two are replaced and dropped together.
 */
#include "common/PrintfText.h"
#include "fbdformat/FbdSchemeFile.h"
#include "platform/ui/MessageService.h"
#include "platform/win/AnsiCompare.h"
#include "platform/win/RegularFile.h"
#include "platform/win/SafeFileWrite.h"
#include "studio/fbd_editor/CFBDEditorDoc.h"
#include "studio/fbd_editor/FbdDocumentTexts.h"
#include "studio/fbd_storage/CSchemeOpener_v4.h"
#include "studio/shell/PlatformVersionTable.h"
#include "studio/shell/ShellTexts.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace studio {

namespace {

namespace fs = std::filesystem;
namespace texts = FbdDocumentTexts;

// Read by TakeUnitKind and written by Save, both by way of the SchemeTypes table.
constexpr fbdformat::FbdFieldName SchemeTypeField = fbdformat::FbdField::FBDSchemeType;
// The last platform version whose standard functions keep their old names.
constexpr float LastBaseVersion = 7.11f;

// Scheme types of the properties record and the unit kinds of the frame state, in the same order.
constexpr std::pair<int32_t, int32_t> SchemeTypes[] = {
    {1, FrameState::Program}, {2, FrameState::Procedure}, {3, FrameState::Function}, {4, FrameState::Algoblock}};

// Whether the two paths name one file, however each is spelt (relative, with "..", through links).
bool IsSameFile(const fs::path& first, const fs::path& second) {
    // Asking the file system settles links and spelling, but needs files that exist. Otherwise the
    // normalized names are compared, so "a/../b" and "b" match before either is on disk. An error
    // while normalizing counts as different files.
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
    // Of the convertible versions 3 to 8, only 3, 4 and 5 get a question. Versions 6, 7 and 8 fall
    // through to the empty text.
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

// The order matters. The selection points into the old builder and the dictionaries are built on
// it, so both go before it is replaced. The rename lists describe edits of the old scheme and are
// emptied too.
void CFBDEditorDoc::ReplaceBuilder(const std::string& path) {
    selectedElements_.clear();
    selectedConnections_.clear();
    dictionaries_.reset();
    builder_ = std::make_unique<CFbdSchemeBuilder>(path, false, CFbdTypeConverter(host_.GetPlatformVersionId()));
    dictionaries_ = std::make_unique<SchemeDictionaries>(*builder_, *this);
    renamesDone_.clear();
    renamesUndone_.clear();
}

bool CFBDEditorDoc::Open(const std::string& path, bool ask) {
    bool result = true;
    try {
        ReplaceBuilder(path);
        // The inner try catches only the version error. Other failures, including an exception
        // thrown by OpenOlderVersion inside the handler, reach the outer catch and its message.
        try {
            builder_->Open();
            builder_->LinkComments();
        } catch (const CFbdSchemeBuilder::FileVersionError& error) {
            // A declined or failed conversion returns at once, past the steps below. The messages
            // for it, where there are any, have been shown by then.
            if (!OpenOlderVersion(path, error.Version(), ask))
                return false;
        }
        TakeUnitKind();
    } catch (const std::exception&) {
        ShowError(common::PrintfText(texts::OpenFailed, path.c_str()), ui::MessageIcon::Error);
        result = false;
    }
    UpdateBranchPoints();
    if (host_.GetIdeMode() == IdeModeDebug) {
        LinkDataArrays();
        MarkFunctionsInLoops();
    }
    ClearSelection();
    RememberDictionaryEntries();
    // The qualified name calls the base class directly and skips any override. It comes last, so
    // that nothing done while loading leaves the document marked as modified.
    CProgramDoc::SetModifiedFlag(false);
    return result;
}

bool CFBDEditorDoc::OpenOlderVersion(const std::string& path, int32_t version, bool ask) {
    // Versions outside 3 to 8, such as 2 or 9, are refused with a message before the file is
    // touched.
    if (!IsConvertible(version)) {
        ShowError(common::PrintfText(texts::FormatRefused, path.c_str()) + texts::CannotContinue,
                  ui::MessageIcon::Exclamation);
        return false;
    }
    const std::string question = ConversionQuestion(path, version);
    // With ask false the question is skipped and the conversion goes ahead as if the answer had
    // been yes.
    if (ask && !question.empty() &&
        ui::GetMessageService().Show(question, ShellTexts::ApplicationTitle, ui::MessageIcon::Question,
                                     ui::MessageButtons::YesNo) != ui::MessageAnswer::Yes) {
        return false;
    }
    if (version == 3)
        CSchemeOpener_v4::ReplaceAllConstantNames = false;
    // The old file is kept beside the converted one whatever its version: the conversion rewrites the only copy.
    try {
        upgrade_(path, version, GetFrameState().unitKind, true, CFbdTypeConverter(host_.GetPlatformVersionId()));
    } catch (const std::exception&) {
        // A failed upgrade shows no message here; the caller just gets false.
        return false;
    }
    // The first builder stopped at the old format, so the converted file is read by a new one.
    ReplaceBuilder(path);
    builder_->Open();
    const std::uint32_t versionId = host_.GetPlatformVersionId();
    const std::optional<float> number = GetPlatformVersionTable().FindVersion(static_cast<int32_t>(versionId));
    if (!number) {
        ShowError(common::PrintfText(texts::PlatformUnsupported, static_cast<int>(versionId)), ui::MessageIcon::Error);
        return false;
    }
    // The comparison is strict: 7.11 keeps its names, while 7.12 has them converted. A conversion
    // that reports failure becomes an exception, which Open turns into its error message.
    if (*number > LastBaseVersion && !host_.ConvertFunctionNames(*builder_))
        throw CFbdSchemeBuilder::Error("the function names of the scheme were not converted");
    return true;
}

// Upgrades a version 3 file on disk without touching the builder of this document. Failure is
// reported only by the result.
bool CFBDEditorDoc::ConvertOldScheme(const std::string& path, std::int32_t unitKind, bool backup) {
    try {
        upgrade_(path, 3, unitKind, backup, CFbdTypeConverter(host_.GetPlatformVersionId()));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Maps the stored type to a unit kind, for instance 3 to Function. A type missing from the table
// leaves the frame state as it was.
void CFBDEditorDoc::TakeUnitKind() {
    const int32_t type = builder_->GetSchemeProperties().GetInt(SchemeTypeField);
    for (const auto& [schemeType, unitKind] : SchemeTypes) {
        if (schemeType == type) {
            FrameState state = GetFrameState();
            state.unitKind = unitKind;
            SetFrameState(state);
        }
    }
}

bool CFBDEditorDoc::Save(int) {
    // Comes before any writing, so a dictionary that doesn't verify leaves the file untouched.
    if (!VerifyDictionary())
        return false;
    if (!builder_) {
        ReplaceBuilder(GetPathName());
        if (!builder_->Create()) {
            ShowError(ShellTexts::SaveFailed + GetPathName(), ui::MessageIcon::Error);
            // Dropped before the builder they are built on. With both gone, the next Save starts
            // over with creation.
            dictionaries_.reset();
            builder_.reset();
            return false;
        }
        // The table read the other way: the unit kind Function is stored as 3.
        for (const auto& [schemeType, unitKind] : SchemeTypes) {
            if (unitKind == GetFrameState().unitKind)
                builder_->GetSchemeProperties().SetInt(SchemeTypeField, schemeType);
        }
        builder_->SaveSchemeProperties();
        RememberDictionaryEntries();
    }
    UpdateRunOrder(loopDisplay_);
    for (const auto& [key, element] : builder_->GetElementMap())
        builder_->UpdateElement(key.kind, key.id, FbdScheme::RowAndRoute);
    if (!builder_->Save()) {
        ShowError(ShellTexts::SaveFailed + GetPathName(), ui::MessageIcon::Error);
        return false;
    }
    // Must be tested before the flag is cleared below, or the project would never be marked.
    if (IsModified())
        host_.SetProjectModified();
    CProgramDoc::SetModifiedFlag(false);
    return true;
}

bool CFBDEditorDoc::SaveAs(const std::string& path) {
    const fs::path own = GetPathName();
    if (IsSameFile(own, path))
        return Save(1);
    // Taken before Save, which clears the flag on success.
    const bool wasModified = IsModified();
    // The file as last saved, put back once the current scheme has gone to the new file.
    std::optional<std::string> lastSaved;
    if (fs::exists(own)) {
        lastSaved = win::ReadRegularFile(own);
        if (!lastSaved) {
            ShowError(ShellTexts::SaveFailed + path, ui::MessageIcon::Error);
            return false;
        }
    }
    bool written = Save(1);
    if (written) {
        const std::string fileName = fs::path(path).filename().string();
        // A file of the same name elsewhere is this document's own entry, which stays open.
        if (!win::EqualNoCase(fileName, GetFileName()))
            host_.CloseProjectFile(fileName);
        const std::optional<std::string> scheme = win::ReadRegularFile(own);
        written = scheme && win::WriteFileSafely(path, *scheme);
        if (!written)
            ShowError(ShellTexts::SaveFailed + path, ui::MessageIcon::Error);
    }
    // Runs even when Save or the write to the new path failed, since the own file may have been
    // overwritten by then.
    if (lastSaved && !win::WriteFileSafely(own, *lastSaved)) {
        ShowError(ShellTexts::SaveFailed + GetPathName(), ui::MessageIcon::Error);
        return false;
    }
    // The document's own file holds what it held: its edits are still unsaved there.
    CProgramDoc::SetModifiedFlag(wasModified);
    return written;
}

} // namespace studio
