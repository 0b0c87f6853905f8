#pragma once
// A function library: its texts and flags, its functions, the implementation module per target code and one bind
// table per catalogue type saying on which targets each function of that bind type is supported. It reads its
// .kli file (formats 2 and 3) and writes it (format 3) with the compact per-target copies.
//
// .kli, format 3: version u16 (3); reserved u16 (0); name, description (texts); flags u32; password (text, only
// with IsPassword); implementation count u32 and per entry a target code and a text, in target-code order;
// function count u32 and full function records; bind table count u32 and per table, in ascending type order:
// type u32, row count u32, column count u32, the column target codes in their order, and per function of that
// bind type (in list order) one byte per column, 1 = supported.
// .kls copy: version u16 (3); reserved u16 (0); name; flags u16; the implementation module of the first entry
// that the copy's target matches; function count u32 and compact records of the functions available there.
// Format 2 (read only): name, description; flags u16; password (with IsPassword); four implementation texts (for
// Windows, Linux, QNX and the fourth code); function count u32 and format-2 function records; no bind tables.

#include "interfaces/IVLLibrary.h"
#include "interfaces/VLShelfLib.h"
#include "platform/com/Com.h"
#include "shelf/BindArray.h"
#include "shelf/CTargetCode.h"
#include "shelf/LibrarianDat.h"
#include "shelf/LockableItem.h"
#include "shelf/VLFunction.h"

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace shelf {

class VLLibrary final : public com::Object<IVLLibrary, com::SupportErrorInfo<IVLLibrary>>, public LockableItem {
public:
    static constexpr std::uint32_t IsSystemFlag = 0x1;
    static constexpr std::uint32_t IsPasswordFlag = 0x2;

    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    class UnknownFileVersionError : public Error {
    public:
        explicit UnknownFileVersionError(std::uint16_t version)
            : Error("unknown library file version " + std::to_string(version)), version(version) {}
        std::uint16_t version;
    };
    // A library file could not be written; the file named is the one the caller asked for.
    class WriteFileError : public Error {
    public:
        WriteFileError(std::string path, bool writeProtected)
            : Error("cannot write " + path), path(std::move(path)), writeProtected(writeProtected) {}
        std::string path;
        bool writeProtected;
    };

    using BindTable = BindArray<IVLFunction*, CTargetCode>;

    HRESULT get_FileName(BSTR* fileName) override { return GetText(fileName_, fileName); }
    HRESULT get_Name(BSTR* name) override { return GetText(name_, name); }
    HRESULT put_Name(BSTR name) override { return PutText(name_, name); }
    HRESULT get_Description(BSTR* description) override { return GetText(description_, description); }
    HRESULT put_Description(BSTR description) override { return PutText(description_, description); }
    HRESULT get_IsPassword(LONG* isPassword) override { return GetFlag(flags_, IsPasswordFlag, isPassword); }
    HRESULT put_IsPassword(LONG isPassword) override { return PutFlag(flags_, IsPasswordFlag, isPassword); }
    HRESULT put_Password(BSTR password) override;
    HRESULT get_Password(BSTR* password) override;
    HRESULT get_IsSystem(LONG* isSystem) override { return GetFlag(flags_, IsSystemFlag, isSystem); }
    HRESULT put_IsSystem(LONG isSystem) override;
    HRESULT GetFunctionCount(VLTargetCode target, ULONG* count) override;
    HRESULT GetFunctionEnum(VLTargetCode target, IVLFunctionEnum** funcEnum) override;
    HRESULT InsertFunction(IVLFunction** funcInt) override;
    HRESULT RemoveFunction(IVLFunction* funcInt) override;
    HRESULT get_ImplFile(VLTargetCode target, BSTR* file) override;
    HRESULT put_ImplFile(VLTargetCode target, BSTR file) override;
    HRESULT get_BindType(IVLFunction* funcInt, ULONG* type) override;
    HRESULT put_BindType(IVLFunction* funcInt, ULONG type) override;
    HRESULT get_SupportTarget(IVLFunction* funcInt, VLTargetCode target, LONG* support) override;
    HRESULT put_SupportTarget(IVLFunction* funcInt, VLTargetCode target, LONG support) override;
    HRESULT Save(BSTR fileName, VLTargetCode target) override;

    // The path with the extension "kli"; an extension "kli" in another letter case is kept, since the file was
    // found under it.
    static std::string KliPath(const std::string& path);
    // Builds one empty bind table per type of the catalogue, its targets as columns.
    void AttachCatalogue(const LibrarianDat& catalogue);
    // Reads a library file (the extension of `path` becomes "kli"); a password-protected library is locked
    // afterwards. Throws UnknownFileVersionError, FileBase errors and the read error of FileBaseEx.
    void ReadKli(const std::string& path, LIBCODE code);
    // Writes the layout for the target: the full one for the all-zero code, the compact copy otherwise.
    void WriteKli(ShelfFile& file, const CTargetCode& target) const;
    // Writes the .kli file and the copies that `target` asks for (all three for the all-zero code). Throws
    // WriteFileError; a file that cannot be written leaves every file of the set as it was, and none is left
    // half written.
    void SaveFiles(const std::string& fileName, const CTargetCode& target);
    // The functions available for a target, in list order.
    std::vector<com::ComPtr<VLFunction>> SelectFunctions(const CTargetCode& target) const;
    // Passes the lock to every function, argument and result.
    void SetLock(bool locked);
    bool HasPassword() const { return (flags_ & IsPasswordFlag) != 0; }
    // Whether the password opens this library.
    bool CheckPassword(const std::string& password) const;
    LIBCODE GetLibCode() const { return libCode_; }
    void SetLibCode(LIBCODE code) { libCode_ = code; }
    void SetFileName(std::string fileName) { fileName_ = std::move(fileName); }

private:
    // The library's own function behind a client's pointer; null for any other pointer.
    VLFunction* FindFunction(IVLFunction* funcInt) const;
    BindTable* FindTable(std::uint32_t type);
    void ReadFormat2(ShelfFile& file);
    void ReadFormat3(ShelfFile& file);
    void ReadFunctions(ShelfFile& file, std::uint16_t version);
    void ReadBindTables(ShelfFile& file);
    void AddMissingRows();
    void StorePassword(const std::string& password);
    void WriteFull(ShelfFile& file) const;
    void WriteCompact(ShelfFile& file, const CTargetCode& target) const;
    static void CheckReplaceable(const std::string& path);
    // Writes the file under a temporary name of its own beside `path` and returns that name.
    std::string WriteTemporary(const std::string& path, const CTargetCode& target) const;

    std::string name_;
    std::string description_;
    std::uint32_t flags_ = 0;
    // A hash made by PasswordDigest, or empty.
    std::string password_;
    std::vector<com::ComPtr<VLFunction>> functions_;
    std::string fileName_;
    LIBCODE libCode_ = vlLibraryNoAccess;
    std::map<std::uint32_t, BindTable> bindTables_;
    std::map<CTargetCode, std::string> implFiles_;
};

} // namespace shelf
