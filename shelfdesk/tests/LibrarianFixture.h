#pragma once
// A data folder with the target catalogue and libraries written by the library server, and the librarian
// document opened on it; message boxes are recorded and answered from a script.

#include "compiler/analysis/tests/LibraryFolder.h"
#include "platform/ui/MessageService.h"
#include "shelfdesk/core/LibrarianDoc.h"

#include <gtest/gtest.h>
#include <memory>

namespace shelfdesk::testing {

using analysis::testing::ArgumentSpec;
using analysis::testing::FunctionSpec;

class LibrarianFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.Prepare());
        ui::SetMessageService(&messages);
    }
    void TearDown() override {
        document.reset();
        ui::SetMessageService(nullptr);
    }

    std::string DataFolder() const { return folder.dataFolder.string() + "/"; }

    // A library locked with a password once it is read again.
    void SaveLockedLibrary(const std::string& fileName, const std::string& name, const std::string& password) {
        com::ComPtr<IVLShelf> librarian;
        ASSERT_EQ(com::CreateInstance(CLSID_VelmorLibrarian, librarian), S_OK);
        ASSERT_EQ(librarian->Open(nullptr, nullptr), S_OK);
        com::ComPtr<IVLLibrary> library;
        ASSERT_EQ(librarian->CreateLibrary(&library), S_OK);
        library->put_Name(com::Bstr::FromUtf8(name).Get());
        library->put_IsPassword(1);
        library->put_Password(com::Bstr::FromUtf8(password).Get());
        ASSERT_TRUE(SUCCEEDED(
            library->Save(com::Bstr::FromUtf8((folder.dataFolder / fileName).string()).Get(), VLTargetCode{0, 0, 0})));
    }

    LibrarianDoc& OpenDocument() {
        document = std::make_unique<LibrarianDoc>(DataFolder());
        document->Open();
        return *document;
    }

    // The number of the library with that name; 0 when none.
    std::size_t Find(const std::string& name) const {
        for (std::size_t number = 1; number <= document->GetLibraryCount(); ++number) {
            if (document->GetLibrary(number).GetName() == name) {
                return number;
            }
        }
        return 0;
    }

    analysis::testing::LibraryFolder folder;
    ui::ScriptedMessageService messages;
    std::unique_ptr<LibrarianDoc> document;
};

} // namespace shelfdesk::testing
