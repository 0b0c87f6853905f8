#pragma once
// A library being edited: the library object, its functions in insertion order and in listed order, and the
// support flags of its two bind tables, which reach the library object only when it is saved.

#include "interfaces/IVLLibrary.h"
#include "platform/com/ComPtr.h"
#include "shelf/BindArray.h"
#include "shelf/CTargetCode.h"
#include "shelf/LibrarianDat.h"
#include "shelfdesk/core/DocBase.h"
#include "shelfdesk/core/FunctionDoc.h"

#include <memory>
#include <vector>

namespace shelfdesk {

class LibraryDoc : public DocBase {
public:
    using BindTable = shelf::BindArray<const FunctionDoc*, shelf::CTargetCode>;

    // Reads the functions and their support flags. A kind of binding the catalogue lists no targets for has a
    // table without columns.
    LibraryDoc(const shelf::LibrarianDat& catalogue, com::ComPtr<IVLLibrary> library, bool available);

    void SetModified(bool modified) override;
    bool IsModified() const override;

    std::string GetName() const;
    void SetName(const std::string& name);
    std::string GetDescription() const;
    void SetDescription(const std::string& description);
    // The library's own file name; before its first save the one chosen for it.
    std::string GetFileName() const;
    void SetFileName(const std::string& fileName);
    const std::string& GetStoredFileName() const { return fileName_; }
    bool IsPassword() const;
    // Protection off clears the password; on with an empty text keeps the password the library has.
    void SetPassword(bool isPassword, const std::string& password);
    bool IsSystem() const;
    void SetSystem(bool isSystem);
    std::string GetImplFile(const shelf::CTargetCode& target) const;
    void SetImplFile(const shelf::CTargetCode& target, const std::string& file);

    bool IsAvailable() const { return available_; }
    void SetAvailable(bool available) { available_ = available; }
    bool IsUnlocked() const { return unlocked_; }
    void SetUnlocked(bool unlocked) { unlocked_ = unlocked; }
    bool IsEditable() const { return unlocked_ && !IsSystem(); }

    std::size_t GetFunctionCount() const { return functions_.size(); }
    // 1-based position in insertion order.
    FunctionDoc& GetFunction(std::size_t position) const { return *functions_.at(position - 1); }
    // The 1-based position of the function at a 0-based place of the listed order.
    std::size_t GetSortedFunction(std::size_t place) const { return sorted_.at(place) + 1; }
    // The position of the new function, the last one.
    std::size_t InsertFunction();
    void RemoveFunction(std::size_t position);
    void SetFunctionBindType(std::size_t position, int bindType);
    void SortFunctions();

    BindTable& GetPlatformBinds() { return platformBinds_; }
    BindTable& GetPlatformTypeBinds() { return platformTypeBinds_; }
    const BindTable& GetPlatformBinds() const { return platformBinds_; }

    // Writes the support flags into the library object and saves it under the stored file name. A failure
    // shows the library's error text and leaves the modified flags.
    bool Save();

    static bool SortLess(const LibraryDoc& left, const LibraryDoc& right);

    IVLLibrary* GetObject() const { return library_.Get(); }

private:
    BindTable* TableOf(int bindType);

    com::ComPtr<IVLLibrary> library_;
    const shelf::LibrarianDat& catalogue_;
    std::vector<std::unique_ptr<FunctionDoc>> functions_;
    bool available_;
    bool unlocked_ = false;
    std::vector<std::size_t> sorted_;
    BindTable platformTypeBinds_;
    BindTable platformBinds_;
    std::string fileName_;
};

} // namespace shelfdesk
