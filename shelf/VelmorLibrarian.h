#pragma once
// The librarian (class VelmorLibrarian): reads the target catalogue and the libraries of the shared data folder,
// opens single library files, creates new libraries, hands out enumerators over the open ones, closes them, and
// locks and unlocks password-protected libraries.

#include "interfaces/IVLShelf.h"
#include "interfaces/IVelmorPassword.h"
#include "platform/com/Com.h"
#include "shelf/LibrarianDat.h"
#include "shelf/VLLibrary.h"

#include <string>
#include <vector>

namespace shelf {

class CVelmorLibrarian final : public com::Object<IVLShelf, IVelmorPassword, com::SupportErrorInfo<IVLShelf>> {
public:
    HRESULT Open(BSTR filePath, IVLLibrary** lib) override;
    HRESULT GetLibraryEnum(LIBCODE code, IVLLibraryEnum** libraryEnum) override;
    HRESULT CreateLibrary(IVLLibrary** lib) override;
    HRESULT Close(IVLLibrary* libInt) override;

    HRESULT Unlock(IVLLibrary* lib, BSTR password) override;
    HRESULT Lock(IVLLibrary* lib) override;

private:
    void OpenDataFolder();
    com::ComPtr<VLLibrary> OpenFile(const std::string& path, LIBCODE code);
    com::ComPtr<VLLibrary> NewLibrary(const char* objectName) const;
    VLLibrary* FindLibrary(IVLLibrary* lib) const;

    LibrarianDat catalogue_;
    // In the order in which the libraries were opened or created.
    std::vector<com::ComPtr<VLLibrary>> libraries_;
};

} // namespace shelf
