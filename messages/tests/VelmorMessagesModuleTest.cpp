// The module as its hosts call it: bound by the kernel's library manager through the default data folder's
// description and called through the interpreter's call sites with values aligned to 2 bytes only; loaded as the
// debugger loads it, with its journal window and, on an emulated controller, the dictionaries of the controller's
// event journal; and against a SCADA server that serves event dictionaries, or none.

#include "common/CntrEventDictHlp.h"
#include "common/DllLoad.h"
#include "common/EventJournal.h"
#include "engine/VLShelfMgr.h"
#include "messages/tests/DictionaryServer.h"
#include "messages/tests/JournalLines.h"
#include "platform/com/VarType.h"
#include "platform/win/CodePage.h"
#include "probe/interpreter/CallSite.h"
#include "testing/ControllerFolder.h"
#include "testing/ScadaPeer.h"
#include "testing/TemporaryFolder.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <tuple>
#include <vector>

namespace {

using messagestest::JournalLines;
using messagestest::Line;

// A program's data area: values placed at odd 2-byte offsets, as the data area may place them.
class DataArea {
public:
    // The argument points into a block owned by this object, so it may be used only while the
    // DataArea lives.
    template <class T> interpreter::CallSite::Argument Value(std::uint32_t vartype, T value) {
        std::uint8_t* at = Place(sizeof value);
        std::memcpy(at, &value, sizeof value);
        return {vartype, at};
    }
    // A text in the layout of the engine (capacity, length, text), in the code page given.
    interpreter::CallSite::Argument Text(const std::string& encoded) {
        // The capacity counts the terminator, the length does not: "авто" in a one-byte code page
        // has capacity 5 and length 4 and takes 8 + 5 = 13 bytes. Copying the capacity from
        // c_str() brings the terminator along.
        const auto capacity = static_cast<std::uint32_t>(encoded.size() + 1);
        const auto length = static_cast<std::uint32_t>(encoded.size());
        std::uint8_t* at = Place(8 + capacity);
        std::memcpy(at, &capacity, 4);
        std::memcpy(at + 4, &length, 4);
        std::memcpy(at + 8, encoded.c_str(), capacity);
        return {VT_BSTR, at};
    }

private:
    // Every value gets a block of its own, so earlier addresses stay valid when the vector grows.
    // The start is moved by 2 bytes and the 8 spare bytes make room for that; the check proves
    // that the address really is not a multiple of 4, without which the alignment tests would show
    // nothing.
    std::uint8_t* Place(std::size_t size) {
        blocks_.push_back(std::make_unique<std::uint8_t[]>(size + 8));
        std::uint8_t* at = blocks_.back().get() + 2;
        EXPECT_NE(reinterpret_cast<std::uintptr_t>(at) % 4, 0u);
        return at;
    }
    std::vector<std::unique_ptr<std::uint8_t[]>> blocks_;
};

// Calls the entry as the interpreter calls a library function, with the inputs in the order of the program's call
// and the values after them; the translator writes the inputs of the call instruction last first.
void Call(void* entry, std::vector<interpreter::CallSite::Argument> inputs,
          std::vector<interpreter::CallSite::Argument> values, bool withList = true) {
    // A null entry ends only this helper, not the calling test, which then fails again at its
    // journal comparison.
    ASSERT_NE(entry, nullptr);
    std::vector<interpreter::CallSite::Argument> lists[interpreter::CallSite::ListCount];
    // For Message2 the list holds number, kind, event, dictionary; the call site turns it round
    // again, so the entry receives the dictionary first.
    lists[interpreter::CallSite::Inputs].assign(inputs.rbegin(), inputs.rend());
    lists[interpreter::CallSite::VariableInputs] = std::move(values);
    // With withList the entry gets a list argument even when there are no values; Kvit has no such
    // parameter and is called without it.
    interpreter::CallSite(entry, withList ? 1 : 0, lists).Call();
}

// Uses EXPECT because ASSERT needs a function returning void. The empty result lets the caller go
// on to a failure of its own instead of building a string from null.
std::string Bin() {
    const char* bin = std::getenv("VELMOR_BIN");
    EXPECT_NE(bin, nullptr);
    return bin != nullptr ? bin : "";
}

// Reaches the message functions the way the kernel does, through the library manager, which is
// initialised anew for each test.
class KernelCallTest : public ::testing::Test {
protected:
    void SetUp() override {
        libraries_ = std::make_unique<kernel::VLShelfMgr>(std::string(VELMOR_DATA_FOLDER) + "/", Bin() + "/");
        libraries_->InitAll(VLModuleTarget{4, 0x0101, 1});
    }
    void TearDown() override { libraries_->DoneAll(); }

    // The message functions are numbered: programs call them by number, never by name.
    void* Function(std::uint32_t number, const char* name) {
        // Finding the name would be as much a failure as missing the number, since both would
        // change how programs are bound.
        EXPECT_TRUE(libraries_->HasSystemFunction(number)) << name;
        EXPECT_FALSE(libraries_->HasFunction(name)) << name;
        return libraries_->GetSystemFunctionAddress(number);
    }

    testing_peers::TemporaryHome home_;
    std::unique_ptr<kernel::VLShelfMgr> libraries_;
    DataArea data_;
};

TEST_F(KernelCallTest, TheDataFoldersLibraryBindsEveryFunctionToTheModule) {
    // Opens the module separately and compares addresses, which can be equal only if the manager
    // resolved the same entries in the same loaded copy.
    const common::DllLoad module(Bin() + "/VelmorMessages.dll");
    const std::tuple<std::uint32_t, const char*, const char*> functions[] = {
        {1, "Сообщение", "Message"}, {2, "Сообщение2", "Message2"}, {3, "Сообщение3", "Message3"}, {4, "Квит", "Kvit"}};
    for (const auto& [number, name, entry] : functions) {
        EXPECT_EQ(Function(number, name), module.GetProc(entry)) << name;
    }
}

TEST_F(KernelCallTest, EachCallWritesOneJournalLineAndWithoutAServerEventsKeepTheirNumbersAndValues) {
    // Taken before the first call, so the limit covers all seven calls, three of which ask for an
    // event's text.
    const auto started = std::chrono::steady_clock::now();
    Call(Function(1, "Сообщение"), {data_.Text(win::Utf8ToAnsi("Насос %d включен, уровень %5.1f м"))},
         {data_.Value<std::int16_t>(VT_I2, 2), data_.Value<float>(VT_R4, 2.5f)});
    Call(Function(1, "Сообщение"), {data_.Text(win::Utf8ToAnsi("Готово: 100%%"))}, {});
    // Kind 1 with number 15 becomes "ва15". The value -70000 does not fit 16 bits, so reading a
    // VT_I4 too narrowly would change the line, and the logical value is printed as 1.
    Call(Function(2, "Сообщение2"),
         {data_.Value<std::int32_t>(VT_I4, 1), data_.Value<std::int32_t>(VT_I4, 5), data_.Value<std::int32_t>(VT_I4, 1),
          data_.Value<std::int32_t>(VT_I4, 15)},
         {data_.Value<std::int32_t>(VT_I4, -70000), data_.Value<std::uint8_t>(VT_BOOL, 1)});
    Call(Function(3, "Сообщение3"),
         {data_.Value<std::int32_t>(VT_I4, 1), data_.Value<std::int32_t>(VT_I4, 6),
          data_.Text(win::Utf8ToAnsi("НАСОС"))},
         {data_.Value<double>(VT_R8, 0.125), data_.Text(win::Utf8ToAnsi("авто")), data_.Value<std::int8_t>(VT_I1, -3)});
    // Kind 5 has no short name here, so the variable is written out as "вид 5 номер 4". With no
    // values the text ends after the dictionary number.
    Call(Function(2, "Сообщение2"),
         {data_.Value<std::int32_t>(VT_I4, 2), data_.Value<std::int32_t>(VT_I4, 1), data_.Value<std::int32_t>(VT_I4, 5),
          data_.Value<std::int32_t>(VT_I4, 4)},
         {});
    Call(Function(4, "Квит"), {data_.Value<std::int32_t>(VT_I4, 6), data_.Value<std::int32_t>(VT_I4, 4)}, {}, false);
    // Kind 0 stands for no variable, and the line is the bare word.
    Call(Function(4, "Квит"), {data_.Value<std::int32_t>(VT_I4, 0), data_.Value<std::int32_t>(VT_I4, 0)}, {}, false);
    // One attempt to reach the missing server, not one per call.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    EXPECT_EQ(JournalLines(), (std::vector<std::string>{
                                  Line("Насос 2 включен, уровень   2.5 м"),
                                  Line("Готово: 100%"),
                                  Line("ва15: Событие 5 словаря 1: -70000, 1"),
                                  Line("НАСОС: Событие 6 словаря 1: 0.125, авто, -3"),
                                  Line("вид 5 номер 4: Событие 1 словаря 2"),
                                  Line("Квитирование дв4"),
                                  Line("Квитирование"),
                              }));
}

TEST_F(KernelCallTest, EventsTakeTheirTextsFromTheServersDictionaries) {
    // The peer starts after SetUp has already initialised the libraries, so the texts can appear
    // only if the server is contacted later than InitAll.
    testing_peers::ScadaPeer peer(std::string(messagestest::ServerVersion) + messagestest::DictionaryTables);
    peer.Start();
    // Fixes dictionary 1 and leaves open what the calls below vary.
    const auto message2 = [&](std::int32_t event, std::int32_t kind, std::int32_t number,
                              std::vector<interpreter::CallSite::Argument> values) {
        Call(Function(2, "Сообщение2"),
             {data_.Value<std::int32_t>(VT_I4, 1), data_.Value<std::int32_t>(VT_I4, event),
              data_.Value<std::int32_t>(VT_I4, kind), data_.Value<std::int32_t>(VT_I4, number)},
             std::move(values));
    };
    // Event 5 has text key 10, "Насос %d включен"; the 16-bit 3 fills it and kind 1 with number 2
    // puts "ва2: " in front.
    message2(5, 1, 2, {data_.Value<std::int16_t>(VT_I2, 3)});
    // Text 12 contains "100%%", which must come out as one percent sign and take no value, so that
    // 12 reaches "%d".
    message2(7, 0, 0, {data_.Value<std::int32_t>(VT_I4, 12)});
    // The server is there but dictionary 1 has no event 99: the fallback must also work for a
    // single missing event, and it keeps the variable's prefix.
    message2(99, 8, 1, {data_.Value<std::int32_t>(VT_I4, 12)});
    Call(Function(3, "Сообщение3"),
         {data_.Value<std::int32_t>(VT_I4, 1), data_.Value<std::int32_t>(VT_I4, 6),
          data_.Text(win::Utf8ToAnsi("НАСОС"))},
         {data_.Value<float>(VT_R4, 2.5f), data_.Text(win::Utf8ToAnsi("ручной"))});
    EXPECT_EQ(JournalLines(), (std::vector<std::string>{
                                  Line("ва2: Насос 3 включен"),
                                  Line("Бак заполнен на 100% за 12 мин"),
                                  Line("ав1: Событие 99 словаря 1: 12"),
                                  Line("НАСОС: Уровень   2.5 м, режим ручной"),
                              }));
}

// The debugger's side: the entries looked up by name in the module loaded from the host's folder.
class DebuggerCallTest : public ::testing::Test {
protected:
    DebuggerCallTest() : module_(Bin() + "/VelmorMessages.dll") {}
    // Runs before the members are destroyed, so the module is still loaded when Done is called.
    ~DebuggerCallTest() override { Entry<std::int32_t (*)()>("Done")(); }

    // Nothing checks the type against the entry, so the caller must name its exact signature.
    template <class Function> Function Entry(const char* name) {
        return reinterpret_cast<Function>(module_.GetProc(name));
    }

    // The callback receives Windows-1251 text even when the program's own texts are OEM, hence the
    // conversion with AnsiToUtf8.
    static std::int32_t Rolling(const char* text) {
        rolled.push_back(win::AnsiToUtf8(text));
        return 1;
    }

    testing_peers::TemporaryHome home_;
    common::DllLoad module_;
    DataArea data_;
    // Static because the callback is a plain function pointer without access to the fixture. It
    // therefore outlives a test and must be cleared before use.
    static inline std::vector<std::string> rolled;
};

// Follows one message through both outputs: the texts enter in OEM, and the window callback and
// the journal must show the same three lines in the same order.
TEST_F(DebuggerCallTest, OnAnEmulatedControllerTextsAreOemAndEventsComeFromItsDictionaries) {
    testing_peers::ControllerFolder folder(home_.File("controller"));
    // Only dictionary 1 exists, with the single event 5, so the later call for dictionary 2 has to
    // fall back.
    folder.WriteDictionary("sys1.dic", 1, {{5, win::Utf8ToOem("Насос %d включен")}});
    const common::CntrEventDictHlp dictionaries(folder.Path());
    const common::EventJournal journal(&dictionaries);
    rolled.clear();
    const VLModuleTarget controller{3, 0x0101, 0};
    Entry<std::int32_t (*)(const VLModuleTarget*)>("Init")(&controller);
    // The cast is needed only because the parameter is a plain void pointer; the entry turns it
    // back into a pointer to const.
    Entry<std::int32_t (*)(VLRollingCallback, void*)>("InitRolling")(&Rolling,
                                                                     const_cast<common::EventJournal*>(&journal));

    Call(
        module_.GetProc("Message3"),
        {data_.Value<std::int32_t>(VT_I4, 1), data_.Value<std::int32_t>(VT_I4, 5), data_.Text(win::Utf8ToOem("НАСОС"))},
        {data_.Value<std::int16_t>(VT_I2, 3)});
    // The same event number 5 as before, but in dictionary 2: the text of dictionary 1 must not be
    // used. Kind 2 with number 1 becomes "вд1".
    Call(module_.GetProc("Message2"),
         {data_.Value<std::int32_t>(VT_I4, 2), data_.Value<std::int32_t>(VT_I4, 5), data_.Value<std::int32_t>(VT_I4, 2),
          data_.Value<std::int32_t>(VT_I4, 1)},
         {data_.Value<std::int16_t>(VT_I2, 3)});
    Call(module_.GetProc("Message"), {data_.Text(win::Utf8ToOem("Режим %s"))}, {data_.Text(win::Utf8ToOem("ручной"))});

    const std::vector<std::string> texts{"НАСОС: Насос 3 включен", "вд1: Событие 5 словаря 2: 3", "Режим ручной"};
    EXPECT_EQ(rolled, texts) << "the debugger's journal window shows every message";
    EXPECT_EQ(JournalLines(), (std::vector<std::string>{Line(texts[0]), Line(texts[1]), Line(texts[2])}));
}

TEST_F(DebuggerCallTest, AWorkstationWithoutJournalWindowStillWritesTheJournalInWindows1251Texts) {
    const VLModuleTarget station{4, 0x0202, 8};
    Entry<std::int32_t (*)(const VLModuleTarget*)>("Init")(&station);
    // A null callback means no window and a null journal no controller dictionaries; the message
    // must still reach the journal file.
    Entry<std::int32_t (*)(VLRollingCallback, void*)>("InitRolling")(nullptr, nullptr);
    // A text longer than a journal record (254 bytes) is cut before a letter, never inside one.
    const auto letters = [](std::size_t count) {
        // Each letter is one byte in the program's code page but two in UTF-8.
        std::string text;
        for (std::size_t i = 0; i < count; ++i) {
            text += "ж";
        }
        return text;
    };
    Call(module_.GetProc("Message"), {data_.Text(win::Utf8ToAnsi("Длинное %s"))},
         {data_.Text(win::Utf8ToAnsi(letters(300)))});
    // The limit counts UTF-8 bytes: "Длинное " takes 7 * 2 + 1 = 15, and 119 letters take 238,
    // together 253. One more letter would need 255, so the last byte of the 254 stays unused.
    EXPECT_EQ(JournalLines(), std::vector<std::string>{Line("Длинное " + letters(119))});
}

} // namespace
