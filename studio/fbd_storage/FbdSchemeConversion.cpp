#include "studio/fbd_storage/FbdSchemeConversion.h"

#include "common/PrintfText.h"
#include "platform/tablestore/TableStoreDb.h"
#include "platform/ui/MessageService.h"
#include "platform/win/RegularFile.h"
#include "platform/win/SafeFileWrite.h"
#include "studio/fbd_storage/CSchemeOpener_v3.h"
#include "studio/fbd_storage/CSchemeOpener_v4.h"
#include "studio/fbd_storage/CSchemeOpener_v5.h"
#include "studio/fbd_storage/CSchemeOpener_v6.h"
#include "studio/fbd_storage/CSchemeOpener_v7.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace studio {

namespace fs = std::filesystem;

namespace {

constexpr const char* MessageCaption = "ИСР VELMOR";

// The new file beside the one it is to replace, under a name no other file has, locked while the conversion runs
// so that another conversion of the same scheme takes it for its own and not for one a killed conversion left (which
// it removes); removed unless it was put in place.
class ConvertedFile {
public:
    explicit ConvertedFile(const fs::path& target) {
        lock_ = win::CreateTemporaryBeside(target.string(), ".velmor-convert-", path_);
        if (lock_ < 0)
            throw fs::filesystem_error("the converted scheme cannot be created beside", target,
                                       std::error_code(errno, std::generic_category()));
    }
    ~ConvertedFile() {
        if (!path_.empty())
            std::remove(path_.c_str());
        ::close(lock_);
    }
    ConvertedFile(const ConvertedFile&) = delete;
    ConvertedFile& operator=(const ConvertedFile&) = delete;

    const std::string& Path() const { return path_; }
    // Locks the file again after a save that replaced it in its place (and with it the file the lock was on).
    void Hold() {
        const int descriptor = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor >= 0 && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            ::close(lock_);
            lock_ = descriptor;
        } else if (descriptor >= 0) {
            ::close(descriptor);
        }
    }
    void PutInPlaceOf(const fs::path& target) {
        std::error_code error;
        fs::permissions(path_, fs::status(target).permissions(), error);
        if (error || !win::RenameOver(path_, target.string()))
            throw fs::filesystem_error("the converted scheme cannot replace", target,
                                       error ? error : std::error_code(errno, std::generic_category()));
        path_.clear();
    }

private:
    std::string path_;
    int lock_ = -1;
};

// The question put before converting a file of the version, empty for one converted without asking.
std::string Question(int32_t version) {
    const std::string head = "Формат файла\n%s\nне соответствует текущему.\n";
    switch (version) {
    case 3:
        return head + "Данный файл версии 3 (ФБД 2.0).\n" + "Преобразовать в новый формат версии 5 (ИСР VELMOR 2.0) ?";
    case 4:
        return head + "Данный файл  версии %d (ФБД 2.0).\n" +
               "Преобразовать в новый формат версии 5 (ИСР VELMOR 2.0) ?";
    case 5:
        return head + "Данный файл  версии %d (ФБД 2.0).\n" +
               "Преобразовать в новый формат версии 7 (ИСР VELMOR 2.2) ?";
    default:
        return {};
    }
}

} // namespace

FbdSchemeConversion::FbdSchemeConversion(CFbdTypeConverter converter, CFbdSchemeBuilder::LogSink log)
    : converter_(std::move(converter)), log_(std::move(log)) {}

CSchemeOpener_V8 FbdSchemeConversion::ReadAsVersion8(const std::string& path, int32_t version, int32_t unitKind) {
    switch (version) {
    case 3: {
        // Procedures called by a version-3 scheme are looked for in its project's folder, which holds the scheme.
        const std::string projectFolder = fs::path(path).parent_path().string();
        return CSchemeOpener_V8(CSchemeOpener_v7(
            CSchemeOpener_v6(CSchemeOpener_v5(CSchemeOpener_v4(CSchemeOpener_v3(path), unitKind, projectFolder)))));
    }
    case 4:
        return CSchemeOpener_V8(CSchemeOpener_v7(CSchemeOpener_v6(CSchemeOpener_v5(CSchemeOpener_v4(path)))));
    case 5:
        return CSchemeOpener_V8(CSchemeOpener_v7(CSchemeOpener_v6(CSchemeOpener_v5(path))));
    case 6:
        return CSchemeOpener_V8(CSchemeOpener_v7(CSchemeOpener_v6(path)));
    case 7:
        return CSchemeOpener_V8(CSchemeOpener_v7(path));
    case 8:
        return CSchemeOpener_V8(path);
    default:
        throw CFbdSchemeBuilder::FileVersionError(version);
    }
}

void FbdSchemeConversion::ReplaceWithCurrent(const std::string& path, const OldSchemeRecords& version8,
                                             bool backup) const {
    const fs::path target = fs::canonical(path);
    ConvertedFile converted(target);
    {
        // Loaded and repaired as an opened scheme is, so that the file holds what opening it would keep.
        CFbdSchemeBuilder written(converted.Path(), version8, converter_, log_);
        written.LoadTables();
        if (!written.Save())
            throw CFbdSchemeBuilder::Error("the converted scheme cannot be saved: " + converted.Path());
    }
    converted.Hold();
    if (backup) {
        const std::optional<std::string> old = win::ReadRegularFile(target.string());
        if (!old || !win::WriteFileSafely(path + ".old", *old))
            throw fs::filesystem_error("the old scheme cannot be kept as", path + ".old",
                                       std::error_code(errno, std::generic_category()));
    }
    converted.PutInPlaceOf(target);
}

FbdConversionResult FbdSchemeConversion::Convert(const std::string& path, int32_t version, int32_t unitKind,
                                                 bool backup) const {
    try {
        ReplaceWithCurrent(path, ReadAsVersion8(path, version, unitKind).Content(), backup);
        return {FbdConversionResult::Outcome::Converted, {}};
    } catch (const ProjectConversionBreak&) {
        return {FbdConversionResult::Outcome::Declined, {}};
    } catch (const std::exception& error) {
        return {FbdConversionResult::Outcome::Failed, error.what()};
    }
}

FbdConversionResult FbdSchemeConversion::ConvertOldScheme(const std::string& path, int32_t unitKind,
                                                          bool backup) const {
    int32_t version = 0;
    try {
        tablestore::TableStoreDb store;
        version = CFbdSchemeBuilder::OpenVersioned(store, path);
    } catch (const std::exception& error) {
        return {FbdConversionResult::Outcome::Failed, error.what()};
    }
    if (version < OldestVersion || version > NewestOldVersion)
        return {FbdConversionResult::Outcome::Refused,
                "the scheme file has the format version " + std::to_string(version)};
    return Convert(path, version, unitKind, backup);
}

FbdConversionResult FbdSchemeConversion::ConvertOnOpen(const std::string& path, int32_t version, bool ask) const {
    if (version < OldestVersion || version > NewestOldVersion) {
        ui::GetMessageService().Show(
            common::PrintfText("Формат файла\n%s\n не соответствует текущему.\n", path.c_str()) +
                "Продолжение открытия файла невозможно.",
            MessageCaption, ui::MessageIcon::Exclamation);
        return {FbdConversionResult::Outcome::Refused,
                "the scheme file has the format version " + std::to_string(version)};
    }
    const std::string question = Question(version);
    if (ask && !question.empty() &&
        ui::GetMessageService().Show(common::PrintfText(question.c_str(), path.c_str(), version), MessageCaption,
                                     ui::MessageIcon::Question, ui::MessageButtons::YesNo) != ui::MessageAnswer::Yes)
        return {FbdConversionResult::Outcome::Declined, {}};
    // The choice to replace every invalid constant name holds for one file opened, and a file of version 3 is taken
    // for a procedure, as the editor has always opened such files.
    CSchemeOpener_v4::ReplaceAllConstantNames = false;
    return Convert(path, version, 4, true);
}

FbdConversionResult FbdSchemeConversion::OpenScheme(CFbdSchemeBuilder& builder, const std::string& path,
                                                    bool ask) const {
    try {
        builder.Open();
        return {FbdConversionResult::Outcome::Current, {}};
    } catch (const CFbdSchemeBuilder::FileVersionError& error) {
        FbdConversionResult result = ConvertOnOpen(path, error.Version(), ask);
        if (result.Converted())
            builder.Open();
        return result;
    }
}

} // namespace studio
