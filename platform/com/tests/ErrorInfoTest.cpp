/*
 * Checks the error information that COM keeps for each thread: com::ReportError fills the slot,
 * and GetErrorInfo hands the object over and empties it. Take() does the reading for most tests
 * and turns the result into plain values. Because taking empties the slot, a test that needs
 * several fields keeps one Taken instead of calling Take() again.
 */
#include "platform/com/ErrorInfo.h"

#include "platform/com/ComPtr.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

inline constexpr IID IID_ISomething = com::MakeGuid("{33333333-0000-0000-0000-000000000001}");

struct Taken {
    HRESULT hr = E_UNEXPECTED;
    GUID guid = GUID_NULL;
    std::string source;
    std::string description;
};

// Takes the calling thread's error information.
Taken Take() {
    com::ComPtr<IErrorInfo> info;
    Taken taken;
    taken.hr = GetErrorInfo(0, &info);
    // With an empty slot GetErrorInfo gives S_FALSE and no object, so the other fields keep their
    // defaults: GUID_NULL and empty strings.
    if (info) {
        info->GetGUID(&taken.guid);
        com::Bstr source, description;
        info->GetSource(source.Out());
        info->GetDescription(description.Out());
        taken.source = source.ToUtf8();
        taken.description = description.ToUtf8();
    }
    return taken;
}

TEST(ErrorInfoTest, ReportErrorSetsSourceAndDescriptionAndReturnsTheCode) {
    EXPECT_EQ(com::ReportError("Tamo.Something.1", "Файл «проект.fbp» не найден", IID_ISomething, E_INVALIDARG),
              E_INVALIDARG);
    const Taken taken = Take();
    EXPECT_EQ(taken.hr, S_OK);
    EXPECT_EQ(taken.guid, IID_ISomething);
    EXPECT_EQ(taken.source, "Tamo.Something.1");
    EXPECT_EQ(taken.description, "Файл «проект.fbp» не найден");

    // Taking it emptied the slot.
    EXPECT_EQ(Take().hr, S_FALSE);
}

TEST(ErrorInfoTest, DefaultsToNoInterfaceAndFail) {
    EXPECT_EQ(com::ReportError(nullptr, "текст"), E_FAIL);
    const Taken taken = Take();
    EXPECT_EQ(taken.guid, GUID_NULL);
    EXPECT_EQ(taken.source, "");
    EXPECT_EQ(taken.description, "текст");
}

TEST(ErrorInfoTest, EachThreadHasItsOwnSlot) {
    com::ReportError("Tamo.Main.1", "главный поток");
    Taken other;
    // The main thread's error is set before this thread starts, so S_FALSE inside it shows that
    // the slots are separate. The join makes it valid to read other afterwards.
    std::thread([&] {
        other = Take();
        com::ReportError("Tamo.Worker.1", "рабочий поток"); // left behind when the thread ends
    }).join();
    EXPECT_EQ(other.hr, S_FALSE);
    const Taken mine = Take();
    EXPECT_EQ(mine.source, "Tamo.Main.1");
    EXPECT_EQ(mine.description, "главный поток");
}

TEST(ErrorInfoTest, SettingNullClearsAndANewErrorReplacesTheOld) {
    com::ReportError("A", "first");
    com::ReportError("B", "second");
    // There is one slot and not a queue: B has replaced A, and A does not come back once B is
    // taken.
    EXPECT_EQ(Take().source, "B");
    com::ReportError("C", "third");
    EXPECT_EQ(SetErrorInfo(0, nullptr), S_OK);
    EXPECT_EQ(Take().hr, S_FALSE);
}

TEST(ErrorInfoTest, CreatedObjectKeepsHelpFields) {
    com::ComPtr<ICreateErrorInfo> creator;
    ASSERT_EQ(CreateErrorInfo(&creator), S_OK);
    // The setter takes a non-const string pointer, hence the cast on the literal.
    creator->SetHelpFile(const_cast<LPOLESTR>(u"справка.chm"));
    creator->SetHelpContext(42);
    com::ComPtr<IErrorInfo> info;
    // The writing and the reading interface belong to the same object, so the fields can be read
    // without passing through the thread's slot.
    ASSERT_EQ(creator.As(info), S_OK);
    com::Bstr helpFile;
    DWORD context = 0;
    info->GetHelpFile(helpFile.Out());
    info->GetHelpContext(&context);
    EXPECT_EQ(helpFile.View(), u"справка.chm");
    EXPECT_EQ(context, 42u);
}

} // namespace
