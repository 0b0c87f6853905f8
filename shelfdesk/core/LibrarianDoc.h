#pragma once
// The one document of the librarian: the library core and the libraries being edited, in insertion order (their
// numbers, from 1) and in listed order.

#include "interfaces/IVLShelf.h"
#include "interfaces/IVelmorPassword.h"
#include "platform/com/ComPtr.h"
#include "shelf/LibrarianDat.h"
#include "shelfdesk/core/LibraryDoc.h"

#include <memory>
#include <stdexcept>
#include <vector>

namespace shelfdesk {

class LibrarianDoc {
public:
    class Error : public std::runtime_error {
    public:
        Error() : std::runtime_error("the library core lacks the password interface") {}
        using std::runtime_error::runtime_error;
    };
    class CreateObjError : public Error {
    public:
        CreateObjError() : Error("the library core cannot be created") {}
    };
    class OpenLibError : public Error {
    public:
        OpenLibError() : Error("the library core cannot open the data folder") {}
    };

    // `dataFolder` ends with '/'.
    explicit LibrarianDoc(std::string dataFolder) : dataFolder_(std::move(dataFolder)) {}
    ~LibrarianDoc();
    LibrarianDoc(const LibrarianDoc&) = delete;
    LibrarianDoc& operator=(const LibrarianDoc&) = delete;

    // Reads the catalogue and every library of the data folder. Without a catalogue shows the message and stays
    // empty; the errors above when the library core fails.
    void Open();
    // Whether the library core is there: without it nothing can be opened, created, locked or unlocked.
    bool HasLibrarian() const { return shelf_ != nullptr; }

    // The 0-based place of the new library in the listed order, or -1, with the message saying why in `failure`
    // when given.
    int OpenFile(const std::string& path, std::string* failure = nullptr);
    // The number of the new library.
    std::size_t CreateLibrary();
    void RemoveLibrary(std::size_t number);
    // The number of the first library shown under that file name, compared ignoring case; 0 when none.
    std::size_t FindByFileName(const std::string& path) const;
    bool Unlock(std::size_t number, const std::string& password);
    bool Lock(std::size_t number);

    void SortLibraries();
    // The number of the library at a 0-based place of the listed order.
    std::size_t GetSortedLibrary(std::size_t place) const { return sorted_.at(place) + 1; }
    LibraryDoc& GetLibrary(std::size_t number) const { return *libraries_.at(number - 1); }
    std::size_t GetLibraryCount() const { return libraries_.size(); }

    const shelf::LibrarianDat& GetCatalogue() const { return catalogue_; }
    const std::string& GetDataFolder() const { return dataFolder_; }

private:
    void Append(com::ComPtr<IVLLibrary> library, bool available);

    std::string dataFolder_;
    std::vector<std::unique_ptr<LibraryDoc>> libraries_;
    std::vector<std::size_t> sorted_;
    shelf::LibrarianDat catalogue_;
    com::ComPtr<IVLShelf> shelf_;
    com::ComPtr<IVelmorPassword> password_;
};

} // namespace shelfdesk
