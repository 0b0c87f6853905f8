/*
 * Reads a library description front to back through one open file and ties its functions to the
 * module it names. The constructor takes the head and loads the module; ReadFunctions goes on from
 * where the constructor stopped and closes the file, so it can run only once. Each record handed
 * out points back to this object, which must therefore outlive it and keep its address.
 */
#include "engine/VLLibraryMgr.h"

#include "common/LibraryFileVersion.h"
#include "common/WindowsPath.h"

namespace kernel {

namespace {

std::vector<std::int16_t> ReadTypeCodes(common::FileBaseEx<common::FileBase>& file) {
    std::vector<std::int16_t> codes(file.ReadWord());
    for (std::int16_t& code : codes) {
        code = static_cast<std::int16_t>(file.ReadWord());
    }
    return codes;
}

} // namespace

VLLibraryMgr::VLLibraryMgr(const std::string& descriptionPath, const std::string& moduleFolder)
    : file_(std::make_unique<File>(descriptionPath, common::FileBase::ReadFlags, 0)) {
    const std::uint16_t version = file_->ReadWord();
    if (!LibraryFileVersion::IsLibrary(version)) {
        throw VersionError(descriptionPath);
    }
    file_->ReadWord();
    name_ = file_->ReadString();
    flags_ = file_->ReadWord();
    moduleFile_ = file_->ReadString();
    const std::string modulePath = moduleFolder + moduleFile_;
    // A refused name raises the same error as a failed load, so VLShelfMgr logs both as a file not
    // found.
    if (!common::IsPlainFileName(moduleFile_)) {
        throw ExecuteFileError(modulePath);
    }
    try {
        module_ = common::DllLoad(modulePath);
    } catch (const common::DllLoad::Error&) {
        throw ExecuteFileError(modulePath);
    }
}

void VLLibraryMgr::ReadFunctions(const std::function<void(std::unique_ptr<FunctionRecord>)>& enter) {
    const std::uint32_t count = file_->ReadDword();
    for (std::uint32_t i = 0; i < count; ++i) {
        auto record = std::make_unique<FunctionRecord>();
        record->number = static_cast<std::int32_t>(file_->ReadDword());
        record->name1 = file_->ReadString();
        record->name2 = file_->ReadString();
        record->entryName = file_->ReadString();
        record->flags = file_->ReadWord();
        record->argumentTypes = ReadTypeCodes(*file_);
        record->resultTypes = ReadTypeCodes(*file_);
        record->library = this;
        // Skipped only here, once all the function's fields have been read, so that the file
        // stands at the next function.
        if (record->entryName.empty()) {
            continue;
        }
        try {
            record->entry = module_.GetProc(record->entryName);
        } catch (const common::DllLoad::Error&) {
            continue;
        }
        enter(std::move(record));
    }
    file_.reset();
}

// Turns a missing export into null, which lets callers treat library-wide entries as optional.
void* VLLibraryMgr::Entry(const char* name) const {
    try {
        return module_.GetProc(name);
    } catch (const common::DllLoad::Error&) {
        return nullptr;
    }
}

} // namespace kernel
