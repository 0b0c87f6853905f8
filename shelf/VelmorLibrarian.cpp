/*
 * Keeps the open libraries in one list, libraries_, and answers COM calls on it. Open and
 * CreateLibrary append to the list, GetLibraryEnum filters it by library code, and Close, Lock and
 * Unlock first look the caller's pointer up in it. Libraries are built through NewLibrary and get
 * catalogue_ attached before use, so the data folder has to be opened first if they are to see its
 * catalogue.
 */
#include "shelf/VelmorLibrarian.h"

#include "common/ProgramDataPath.h"
#include "platform/win/AnsiCompare.h"
#include "shelf/ShelfErrors.h"
#include "shelf/SnapshotEnum.h"

#include <algorithm>
#include <filesystem>

namespace shelf {

namespace {

// The library files of a folder, matched as "*.kli" in any letter case, in the order of their names.
std::vector<std::string> LibraryFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error_code overload a folder that cannot be opened gives an end iterator, so the
    // loop does not run and the list stays empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        // The size test keeps substr in range and leaves out a file named just ".kli"; "a.kli",
        // five characters long, is the shortest kind that passes.
        if (entry.is_regular_file(error) && name.size() > 4 &&
            win::lstrcmpiA(name.substr(name.size() - 4), ".kli") == 0) {
            names.push_back(std::move(name));
        }
    }
    // Directory iteration has no defined order; sorting makes the order of libraries_ repeatable.
    std::sort(names.begin(), names.end(), win::AnsiLessNoCase());
    return names;
}

} // namespace

HRESULT CVelmorLibrarian::Open(BSTR filePath, IVLLibrary** lib) {
    return com::Guarded(
        [&] {
            // A null path selects the data folder. This test comes before the one on lib, so lib
            // may be null in that case and is left untouched.
            if (!filePath) {
                OpenDataFolder();
                return S_OK;
            }
            if (!lib) {
                return E_POINTER;
            }
            *lib = nullptr;
            auto library = OpenFile(VLLibrary::KliPath(TextOf(filePath)), vlLibraryNoAccess);
            // The list takes its own reference first, then Detach passes the local one to the
            // caller. If push_back throws, *lib is still null.
            libraries_.push_back(library);
            *lib = library.Detach();
            return S_OK;
        },
        [] { return ReportCurrentError(CLSID_VelmorLibrarian, "CVelmorLibrarian::Open"); });
}

// The catalogue is read whole before it replaces the one held, so reading it again neither duplicates its target
// lists nor leaves a half-read catalogue behind.
void CVelmorLibrarian::OpenDataFolder() {
    common::ProgramDataPath dataPath;
    dataPath.Refresh();
    const std::string folder = dataPath.GetPath();
    if (folder.empty()) {
        throw common::VLException(ShelfStrings, MessageUnknownErrorInMethod, "CVelmorLibrarian::Open");
    }
    LibrarianDat catalogue;
    catalogue.Load(folder + "/" + LibrarianDat::FileName);
    // Must precede the loop, because OpenFile attaches catalogue_ to the library it is about to
    // read.
    catalogue_ = std::move(catalogue);
    for (const std::string& name : LibraryFiles(folder)) {
        libraries_.push_back(OpenFile(folder + "/" + name, vlLibraryAccess));
    }
}

com::ComPtr<VLLibrary> CVelmorLibrarian::OpenFile(const std::string& path, LIBCODE code) {
    auto library = NewLibrary("CoVLLibrary");
    library->AttachCatalogue(catalogue_);
    library->ReadKli(path, code);
    return library;
}

com::ComPtr<VLLibrary> CVelmorLibrarian::NewLibrary(const char* objectName) const {
    return Allocating(MessageObjectNotCreated, objectName, [] { return com::MakeObject<VLLibrary>(); });
}

HRESULT CVelmorLibrarian::GetLibraryEnum(LIBCODE code, IVLLibraryEnum** libraryEnum) {
    if (!libraryEnum) {
        return E_POINTER;
    }
    *libraryEnum = nullptr;
    return com::Guarded(
        [&] {
            // A separate list of references is handed to the enumerator, so a later Open or Close
            // does not disturb an enumeration under way.
            std::vector<com::ComPtr<IVLLibrary>> selected;
            for (const auto& library : libraries_) {
                if (code == vlLibraryAll || library->GetLibCode() == code) {
                    selected.emplace_back(library);
                }
            }
            return Allocating(MessageEnumNotInitialized, "CoLibraryEnum",
                              [&] { return SnapshotEnum<IVLLibrary>::Create(std::move(selected), libraryEnum); });
        },
        [] { return ReportCurrentError(CLSID_VelmorLibrarian, "CVelmorLibrarian::GetLibraryEnum"); });
}

HRESULT CVelmorLibrarian::CreateLibrary(IVLLibrary** lib) {
    if (!lib) {
        return E_POINTER;
    }
    *lib = nullptr;
    return com::Guarded(
        [&] {
            auto library = NewLibrary("VLLibrary");
            library->AttachCatalogue(catalogue_);
            library->SetLibCode(vlLibraryNoAccess);
            libraries_.push_back(library);
            *lib = library.Detach();
        },
        [] { return ReportCurrentError(CLSID_VelmorLibrarian, "CVelmorLibrarian::CreateLibrary"); });
}

HRESULT CVelmorLibrarian::Close(IVLLibrary* libInt) {
    VLLibrary* library = FindLibrary(libInt);
    if (!library) {
        return E_FAIL;
    }
    const auto found = std::find_if(libraries_.begin(), libraries_.end(),
                                    [library](const auto& held) { return held.Get() == library; });
    // Drops the list's reference; a caller holding its own keeps the object alive. found cannot be
    // end() here, as FindLibrary has just met the same object.
    libraries_.erase(found);
    return S_OK;
}

HRESULT CVelmorLibrarian::Unlock(IVLLibrary* lib, BSTR password) {
    VLLibrary* library = FindLibrary(lib);
    if (!library) {
        return E_FAIL;
    }
    // S_FALSE answers both a library without a password and a wrong password; the lock is lifted
    // on a match alone.
    if (!library->HasPassword()) {
        return S_FALSE;
    }
    return com::Guarded(
        [&] {
            if (!library->CheckPassword(TextOf(password))) {
                return S_FALSE;
            }
            library->SetLock(false);
            return S_OK;
        },
        CurrentFailure);
}

HRESULT CVelmorLibrarian::Lock(IVLLibrary* lib) {
    VLLibrary* library = FindLibrary(lib);
    if (!library) {
        return E_FAIL;
    }
    // A library without a password is not locked, since Unlock would answer S_FALSE for it and
    // leave the lock on.
    if (!library->HasPassword()) {
        return S_FALSE;
    }
    library->SetLock(true);
    return S_OK;
}

// Compares addresses without dereferencing lib, so a null or unknown pointer simply gives nullptr.
VLLibrary* CVelmorLibrarian::FindLibrary(IVLLibrary* lib) const {
    const auto found = std::find_if(libraries_.begin(), libraries_.end(), [lib](const auto& library) {
        return static_cast<IVLLibrary*>(library.Get()) == lib;
    });
    return found == libraries_.end() ? nullptr : found->Get();
}

} // namespace shelf
