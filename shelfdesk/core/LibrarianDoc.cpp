/*
 * Starts the library core and keeps the libraries being edited, each wrapped in a document that
 * holds the core's object. A library's number is its 1-based position in insertion order, while
 * the listed order is a separate vector of 0-based indices into it, so every change of the one has
 * to be followed by an update of the other. Opening comes first: until it has succeeded there is
 * no core, and later requests to open, create, lock or unlock report failure instead of reaching
 * it.
 */
#include "shelfdesk/core/LibrarianDoc.h"

#include "interfaces/VLShelfLib.h"
#include "platform/com/Activation.h"
#include "platform/ui/MessageService.h"
#include "platform/win/AnsiCase.h"
#include "shelfdesk/core/ComErrorText.h"
#include "shelfdesk/core/ShelfDeskTexts.h"
#include "shelfdesk/core/TextFormat.h"

#include <algorithm>
#include <filesystem>
#include <numeric>

namespace shelfdesk {

// The documents go first because they hold objects of the core and a reference to the catalogue;
// left to member order, both would be gone before them.
LibrarianDoc::~LibrarianDoc() {
    libraries_.clear();
    password_.Reset();
    shelf_.Reset();
}

void LibrarianDoc::Open() {
    try {
        catalogue_.Load(dataFolder_ + shelf::LibrarianDat::FileName);
    } catch (const std::exception&) {
        ui::GetMessageService().Show(Texts::NoCatalogue, Texts::Attention, ui::MessageIcon::Error);
        return;
    }
    com::ComPtr<IVLShelf> shelf;
    if (FAILED(com::CreateInstance(CLSID_VelmorLibrarian, shelf)) || !shelf) {
        throw CreateObjError();
    }
    com::ComPtr<IVelmorPassword> password;
    if (FAILED(shelf.As(password)) || !password) {
        throw Error();
    }
    if (FAILED(shelf->Open(nullptr, nullptr))) {
        throw OpenLibError();
    }
    // The members are filled only once every step has succeeded, so an exception above leaves
    // HasLibrarian() false.
    shelf_ = std::move(shelf);
    password_ = std::move(password);
    com::ComPtr<IVLLibraryEnum> libraries;
    if (shelf_->GetLibraryEnum(vlLibraryAccess, &libraries) == S_OK && libraries) {
        libraries->Reset();
        for (;;) {
            IVLLibrary* fetched = nullptr;
            ULONG got = 0;
            libraries->Next(1, &fetched, &got);
            if (got == 0 || fetched == nullptr) {
                break;
            }
            com::ComPtr<IVLLibrary> library;
            // Next hands over a reference of its own, which Attach takes without adding another.
            library.Attach(fetched);
            Append(std::move(library), true);
        }
    }
    SortLibraries();
}

int LibrarianDoc::OpenFile(const std::string& path, std::string* failure) {
    if (!shelf_) {
        return -1;
    }
    com::ComPtr<IVLLibrary> library;
    const com::Bstr text = com::Bstr::FromUtf8(path);
    if (FAILED(shelf_->Open(text.Get(), &library)) || !library) {
        if (failure != nullptr) {
            const std::string reason = GetComErrorText(shelf_.Get(), IID_IVLShelf);
            *failure = FormatText(Texts::OpenFailed, path) + (reason.empty() ? "" : "\n" + reason);
        }
        return -1;
    }
    Append(std::move(library), false);
    // The new library goes to the end of the list unsorted: with three present it gets number 4
    // and place 3, until the next SortLibraries moves it.
    sorted_.push_back(libraries_.size() - 1);
    return static_cast<int>(sorted_.size()) - 1;
}

std::size_t LibrarianDoc::CreateLibrary() {
    com::ComPtr<IVLLibrary> library;
    if (shelf_) {
        shelf_->CreateLibrary(&library);
    }
    if (!library) {
        return 0;
    }
    Append(std::move(library), false);
    SortLibraries();
    // Sorting rearranges only the listed order, so the appended library's number is still the
    // count; 0 above means none was created.
    return libraries_.size();
}

// The number must be from 1 to the count. Libraries after it move down by one, so numbers kept
// elsewhere go stale.
void LibrarianDoc::RemoveLibrary(std::size_t number) {
    libraries_.erase(libraries_.begin() + static_cast<std::ptrdiff_t>(number - 1));
    SortLibraries();
}

namespace {

// The library core may join its folder and a name with a doubled slash: both spellings name one file.
std::string ComparablePath(const std::string& path) {
    return win::CharLowerA(std::filesystem::path(path).lexically_normal().string());
}

} // namespace

std::size_t LibrarianDoc::FindByFileName(const std::string& path) const {
    const std::string wanted = ComparablePath(path);
    for (std::size_t index = 0; index < libraries_.size(); ++index) {
        if (ComparablePath(libraries_[index]->GetFileName()) == wanted) {
            return index + 1;
        }
    }
    return 0;
}

bool LibrarianDoc::Unlock(std::size_t number, const std::string& password) {
    LibraryDoc& library = GetLibrary(number);
    const com::Bstr text = com::Bstr::FromUtf8(password);
    // Only S_OK counts as unlocked; any other success code is taken as a refusal, and the
    // document's flag stays as it was.
    if (!password_ || password_->Unlock(library.GetObject(), text.Get()) != S_OK) {
        return false;
    }
    library.SetUnlocked(true);
    return true;
}

bool LibrarianDoc::Lock(std::size_t number) {
    LibraryDoc& library = GetLibrary(number);
    if (!password_ || password_->Lock(library.GetObject()) != S_OK) {
        return false;
    }
    library.SetUnlocked(false);
    return true;
}

void LibrarianDoc::SortLibraries() {
    sorted_.resize(libraries_.size());
    std::iota(sorted_.begin(), sorted_.end(), 0);
    // The sort is stable, so libraries with equal keys stay in insertion order.
    std::stable_sort(sorted_.begin(), sorted_.end(), [this](std::size_t a, std::size_t b) {
        return LibraryDoc::SortLess(*libraries_[a], *libraries_[b]);
    });
}

void LibrarianDoc::Append(com::ComPtr<IVLLibrary> library, bool available) {
    libraries_.push_back(std::make_unique<LibraryDoc>(catalogue_, std::move(library), available));
}

} // namespace shelfdesk
