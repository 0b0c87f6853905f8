/*
 * Runs the client's commands against answers prepared in memory. Frame builds a reply item by
 * item, Controller puts its bytes in front of a client, and a command writes its request to the
 * stream's output before it reads the reply from the input. A command that fails throws
 * Client::Error, carrying the controller's number if an error reply arrived and 0 if the reply was
 * missing, damaged or did not fit the request. The last test turns the view round and parses the
 * requests with the command layouts.
 */
#include "netprobe/protocol/RemoteDebuggerProtocolClient.h"

#include "netprobe/protocol/BinaryDataVal.h"
#include "netprobe/protocol/DataList.h"
#include "netprobe/protocol/MemoryStream.h"
#include "netprobe/protocol/Numeric.h"
#include "netprobe/protocol/ProtocolCommands.h"
#include "netprobe/protocol/ProtocolMessage.h"
#include "netprobe/protocol/StringVal.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace netprotocol;
using Bytes = std::vector<std::uint8_t>;
using Client = RemoteDebuggerProtocolClient;

// A frame as the controller would send it.
class Frame {
public:
    // The calls that follow add the items in wire order and return the frame itself, so a reply
    // can be written as one chain on a temporary. Wire ends the chain and returns the bytes by
    // value, which lets them outlive that temporary.
    explicit Frame(std::uint16_t code) : message_(code) {}
    // T sets the width on the wire. Calls with a literal must name it, since a plain 3 would be
    // deduced as int; a variable that already has the right type can leave it out.
    template <class T> Frame& Number(T value) {
        message_.Add<Numeric<T>>(value);
        return *this;
    }
    // Takes the bytes as they travel, so text outside ASCII has to be given in code page 866
    // already.
    Frame& String(std::string bytes) {
        message_.Add<StringVal>(std::move(bytes));
        return *this;
    }
    // The parameter is gone when this returns while Wire sends later, so this relies on the item
    // keeping its own copy. An empty block is allowed and sends a size of 0.
    Frame& Block(Bytes bytes) {
        message_.Add<BinaryDataVal>(bytes.data(), bytes.size());
        return *this;
    }
    Frame& List(std::vector<std::string> texts) {
        // Each text becomes an item of its own, empty ones included; no texts at all make an empty
        // list, not a missing item.
        std::vector<StringVal> items(texts.begin(), texts.end());
        message_.Add<DataList<StringVal>>(std::move(items));
        return *this;
    }
    Bytes Wire() const {
        MemoryStream stream;
        message_.Send(stream);
        return stream.Output();
    }

private:
    ProtocolMessage message_;
};

// Gives the same bytes that a serving side would send to refuse a command.
Bytes ErrorReply(std::uint16_t number) {
    MemoryStream stream;
    SendErrorReply(number, stream);
    return stream.Output();
}

// Runs a command against a controller whose whole answer is given; the stream keeps what the client sent.
struct Controller {
    explicit Controller(Bytes answer) : stream(std::move(answer)) {}
    // Must stay declared before client: members are initialised in the order of declaration, and
    // client is built on this stream. The answer is there from the start, so the client can read
    // it as soon as its request is written.
    MemoryStream stream;
    Client client{stream};
};

// Runs the command, which is expected to throw, and hands out the number of its error. Exceptions
// of other types pass through and fail the test by themselves.
std::uint16_t ErrorNumberOf(const std::function<void()>& command) {
    try {
        command();
    } catch (const Client::Error& error) {
        return error.ErrorNumber();
    }
    // ADD_FAILURE records the failure and goes on, as FAIL cannot be used in a function that
    // returns a value. The 0xFFFF returned then matches none of the numbers that the callers
    // expect.
    ADD_FAILURE() << "no error";
    return 0xFFFF;
}

TEST(RemoteDebuggerProtocolClientTest, ProgramCountExchangeByteForByte) {
    Controller controller({0x07, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x03, 0x00, 0xF0, 0x4E});
    // The first item of the reply repeats the part 1 from the request; only the second, 03 00, is
    // the result.
    EXPECT_EQ(controller.client.GetProgramCount(1), 3);
    EXPECT_EQ(controller.stream.Output(), (Bytes{0x07, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0xC0, 0x91}));
}

TEST(RemoteDebuggerProtocolClientTest, ErrorReplyBecomesAnErrorWithTheControllersNumberAndText) {
    Controller controller({0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00, 0x07, 0x00, 0xD2, 0x03});
    try {
        // FAIL on the next line leaves the test, so a command that returns normally cannot pass
        // unnoticed.
        controller.client.GetProgramCount(1);
        FAIL() << "no error";
    } catch (const Client::Error& error) {
        EXPECT_EQ(error.ErrorNumber(), 7);
        EXPECT_STREQ(error.what(), "Неправильный идентификатор среды исполнения.");
    }
}

// Replies that are whole frames but do not answer the request: each is read to its end (the stream stays in
// step) and fails with number 0.
TEST(RemoteDebuggerProtocolClientTest, RepliesThatDoNotAnswerTheRequestFailAfterBeingReadWhole) {
    const Bytes value = {1, 2, 3, 4};
    // The lambda refers to value, which is declared before it and so outlives it. The time sent is
    // 23:59:01 and the block has four bytes; the reply must repeat the time and report the size.
    const auto writeFile = [&](Client& c) { c.WriteFile(3, "p.out", {2026, 12, 13, 23, 59, 1}, value); };
    // The reply to that upload of four bytes, with the minute and the written size as given.
    const auto writeFileReply = [](std::uint8_t minute, std::uint32_t size) {
        return Frame(commands::WriteFile)
            .Number<std::uint8_t>(3)
            .String("p.out")
            .Number<std::uint16_t>(2026)
            .Number<std::uint8_t>(12)
            .Number<std::uint8_t>(13)
            .Number<std::uint8_t>(23)
            .Number(minute)
            .Number<std::uint8_t>(1)
            .Number(size)
            .Wire();
    };
    // Each reply differs from a fitting one in a single point. File names are compared byte for
    // byte: "A.dat" fails by its case alone, and "a.dat" with a zero byte needs the explicit
    // length 6, as a plain literal would end at the zero. In the last case the name is the right
    // one in code page 866 and only the index is wrong, 6 instead of 7.
    const struct {
        const char* name;
        std::function<void(Client&)> command;
        Bytes reply;
    } cases[] = {
        {"another code", [](Client& c) { c.GetProgramCount(1); },
         Frame(8).Number<std::uint8_t>(1).Number<std::uint16_t>(3).Wire()},
        {"another directory", [](Client& c) { c.DeleteFile(2, "a.dat"); },
         Frame(commands::DeleteFile).Number<std::uint8_t>(3).String("a.dat").Wire()},
        {"another file name", [](Client& c) { c.DeleteFile(2, "a.dat"); },
         Frame(commands::DeleteFile).Number<std::uint8_t>(2).String("A.dat").Wire()},
        {"file name with a zero byte more", [](Client& c) { c.DeleteFile(2, "a.dat"); },
         Frame(commands::DeleteFile).Number<std::uint8_t>(2).String(std::string("a.dat\0", 6)).Wire()},
        {"written size differs from the block", writeFile, writeFileReply(59, 3)},
        {"time echoed wrong", writeFile, writeFileReply(58, 4)},
        {"written value read back one byte short", [&](Client& c) { c.WriteLocalVariable(0, 2, 8, value); },
         Frame(commands::WriteLocalVariable)
             .Number<std::uint16_t>(0)
             .Number<std::uint8_t>(2)
             .Number<std::uint32_t>(8)
             .Block({1, 2, 3})
             .Wire()},
        {"written value read back with another byte", [&](Client& c) { c.WriteLocalVariable(0, 2, 8, value); },
         Frame(commands::WriteLocalVariable)
             .Number<std::uint16_t>(0)
             .Number<std::uint8_t>(2)
             .Number<std::uint32_t>(8)
             .Block({1, 2, 3, 5})
             .Wire()},
        {"array index echoed wrong", [](Client& c) { c.ReadGlobalArrayElement(1, "Массив", 7); },
         Frame(commands::ReadGlobalArrayElement)
             .Number<std::uint8_t>(1)
             .String("\x8c\xa0\xe1\xe1\xa8\xa2")
             .Number<std::uint32_t>(6)
             .Block({1, 0})
             .Wire()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes answer = c.reply;
        // One byte more than the frame, in the place where the next reply would begin.
        answer.push_back(0x2E);
        Controller controller(answer);
        EXPECT_EQ(ErrorNumberOf([&] { c.command(controller.client); }), 0);
        // Exactly this byte must be left. A higher count would mean that the client gave up in the
        // middle of the reply, and 0 that it read past the end.
        EXPECT_EQ(controller.stream.UnreadSize(), 1u);
    }
}

TEST(RemoteDebuggerProtocolClientTest, FailuresWithoutAnErrorReplyAreLinkErrors) {
    // The cut answer has its part but no count and no CRC, and the last one ends in 4F where the
    // right CRC has 4E. The caller sees no difference between the three: number 0 and the text of
    // a link error.
    const struct {
        const char* name;
        Bytes answer;
    } cases[] = {
        {"no answer", {}},
        {"answer cut short", {0x07, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01}},
        {"wrong crc", {0x07, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x03, 0x00, 0xF0, 0x4F}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Controller controller(c.answer);
        try {
            controller.client.GetProgramCount(1);
            ADD_FAILURE() << "no error";
        } catch (const Client::Error& error) {
            EXPECT_EQ(error.ErrorNumber(), 0);
            EXPECT_STREQ(error.what(), "Ошибка связи.");
        }
    }
}

TEST(RemoteDebuggerProtocolClientTest, KeepAliveStatusHandsOutTheErrorNumber) {
    const Bytes good = {0x2E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x55, 0x06};
    Controller answered(good);
    // With a good reply the status is 0, the same number that a link error carries. The two stay
    // apart because the link error is thrown, as the last check of this test shows.
    EXPECT_EQ(answered.client.KeepAliveStatus(), 0);
    EXPECT_EQ(answered.stream.Output(), good);

    // A refusal by the controller comes back as a return value here, with nothing thrown.
    Controller refused(ErrorReply(errors::NoRemoteDebugAccess));
    EXPECT_EQ(refused.client.KeepAliveStatus(), 35);

    // The same refusal makes KeepAlive throw, so the choice between the two methods decides how a
    // caller learns of number 35.
    Controller refusedPlain(ErrorReply(errors::NoRemoteDebugAccess));
    EXPECT_EQ(ErrorNumberOf([&] { refusedPlain.client.KeepAlive(); }), 35);

    Controller silent({});
    // Without any reply there is no number to return, so KeepAliveStatus throws as well.
    EXPECT_EQ(ErrorNumberOf([&] { silent.client.KeepAliveStatus(); }), 0);
}

TEST(RemoteDebuggerProtocolClientTest, TextsTravelInTheOemCodePage) {
    // "Файл.dat" and "Программа" in code page 866.
    const std::string file = "\x94\xa0\xa9\xab.dat";
    const std::string program = "\x8f\xe0\xae\xa3\xe0\xa0\xac\xac\xa0";
    // After the part and the program number, which repeat the request, come the name, the time
    // from year to second, the size and the CRC.
    Controller controller(Frame(commands::GetProgramInfo)
                              .Number<std::uint8_t>(1)
                              .Number<std::uint16_t>(0)
                              .String(program + ".out")
                              .Number<std::uint16_t>(2026)
                              .Number<std::uint8_t>(12)
                              .Number<std::uint8_t>(13)
                              .Number<std::uint8_t>(22)
                              .Number<std::uint8_t>(5)
                              .Number<std::uint8_t>(9)
                              .Number<std::uint32_t>(1234)
                              .Number<std::uint16_t>(0x374B)
                              .Wire());
    const RemoteProgramInfo info = controller.client.GetProgramInfo(1, 0);
    // The client hands out UTF-8, converted from the bytes of the reply.
    EXPECT_EQ(info.filename, "Программа.out");
    EXPECT_EQ(info.time, (FileTime{2026, 12, 13, 22, 5, 9}));
    EXPECT_EQ(info.size, 1234u);
    EXPECT_EQ(info.crc, 0x374B);

    Controller deleting(Frame(commands::DeleteFile).Number<std::uint8_t>(6).String(file).Wire());
    deleting.client.DeleteFile(6, "Файл.dat");
    // Checks the other direction: the UTF-8 name has to leave the client in code page 866. The
    // reply to a delete repeats the items of the request, so the same frame serves as answer and
    // as expected output.
    EXPECT_EQ(deleting.stream.Output(), Frame(commands::DeleteFile).Number<std::uint8_t>(6).String(file).Wire());

    Controller journal(Frame(commands::GetRollingMessages)
                           .Number<std::uint32_t>(0xFFFFFFFF)
                           .List({program, "", "\x8e\xe8\xa8\xa1\xaa\xa0"})
                           .Wire());
    // The empty text in the middle must keep its place, or the messages after it would move up.
    // The argument 0xFFFFFFFF uses the full 32 bits and is repeated in the reply.
    EXPECT_EQ(journal.client.GetRollingMessages(0xFFFFFFFF), (std::vector<std::string>{"Программа", "", "Ошибка"}));
}

TEST(RemoteDebuggerProtocolClientTest, ListsAndValuesAreHandedOutWhole) {
    Controller empty(Frame(commands::ListDirectory).Number<std::uint8_t>(3).List({}).Wire());
    // A list without entries is a valid answer and must not be taken for an error.
    EXPECT_TRUE(empty.client.ListDirectory(3).empty());

    Controller listed(Frame(commands::ListDirectory).Number<std::uint8_t>(3).List({"a.out", "b.out"}).Wire());
    EXPECT_EQ(listed.client.ListDirectory(3), (std::vector<std::string>{"a.out", "b.out"}));

    // The index 300 does not fit into one byte, so it shows that the item is sent and compared
    // with 16 bits. The block is handed out as raw bytes, without being interpreted.
    Controller read(Frame(commands::ReadSystemVariable)
                        .Number<std::uint8_t>(5)
                        .Number<std::uint16_t>(300)
                        .Number<std::uint16_t>(2)
                        .Block({0x00, 0x00, 0x80, 0x3F})
                        .Wire());
    EXPECT_EQ(read.client.ReadSystemVariable(5, 300, 2), (Bytes{0x00, 0x00, 0x80, 0x3F}));

    Controller noValue(
        Frame(commands::ReadInternalVariable).Number<std::uint8_t>(1).Number<std::uint16_t>(4).Block({}).Wire());
    // A block of size 0 is likewise a valid reply and gives an empty value.
    EXPECT_TRUE(noValue.client.ReadInternalVariable(1, 4).empty());

    // The first two items, 2 and 0, repeat the request; the position follows them. Its program is
    // 1 although program 2 was asked for, which is a result and no mismatch.
    Controller stopped(Frame(commands::ExecuteInstructions)
                           .Number<std::uint16_t>(2)
                           .Number<std::uint32_t>(0)
                           .Number<std::uint16_t>(1)
                           .Number<std::uint32_t>(77)
                           .Number<std::uint8_t>(1)
                           .Wire());
    const StopPosition position = stopped.client.ExecuteInstructions(2, 0);
    EXPECT_EQ(position.progNum, 1);
    EXPECT_EQ(position.instrNum, 77u);
    EXPECT_EQ(position.breakpoint, 1);
}

// Every method's request must be the frame that a serving side expects for its code, so that the two sides
// built from this library agree. With no answer each method fails, and its request is left in the output.
TEST(RemoteDebuggerProtocolClientTest, EveryRequestHasTheLayoutOfItsCommand) {
    const Bytes value = {1, 2};
    // Pairs in a vector rather than a map, as KeepAlive stands here twice, once for each method
    // that sends it. A new client method needs a line of its own, since nothing here notices one
    // that is left out.
    const std::vector<std::pair<std::uint16_t, std::function<void(Client&)>>> requests = {
        {commands::WriteFile, [&](Client& c) { c.WriteFile(2, "f", {}, value); }},
        {commands::AppendFile, [&](Client& c) { c.AppendFile(2, "f", value); }},
        {commands::ListDirectory, [](Client& c) { c.ListDirectory(2); }},
        {commands::GetFileInfo, [](Client& c) { c.GetFileInfo(2, "f"); }},
        {commands::CopyFile, [](Client& c) { c.CopyFile(2, 3, "f"); }},
        {commands::DeleteFile, [](Client& c) { c.DeleteFile(2, "f"); }},
        {commands::GetProgramCount, [](Client& c) { c.GetProgramCount(1); }},
        {commands::GetProgramInfo, [](Client& c) { c.GetProgramInfo(1, 0); }},
        {commands::RenumberProgram, [](Client& c) { c.RenumberProgram(1, 0, 1); }},
        {commands::AddProgram, [](Client& c) { c.AddProgram(1, 3, "f"); }},
        {commands::RemoveProgram, [](Client& c) { c.RemoveProgram(1, 0); }},
        {commands::ReloadPrograms, [](Client& c) { c.ReloadPrograms(1); }},
        {commands::InitRte, [](Client& c) { c.InitRte(1, 0); }},
        {commands::SetDebugMode, [](Client& c) { c.SetDebugMode(1); }},
        {commands::SetRollingOutput, [](Client& c) { c.SetRollingOutput(1); }},
        {commands::GetProgramState, [](Client& c) { c.GetProgramState(0); }},
        {commands::StartProgram, [](Client& c) { c.StartProgram(0); }},
        {commands::StopProgram, [](Client& c) { c.StopProgram(0); }},
        {commands::RunProgramCycle, [](Client& c) { c.RunProgramCycle(0); }},
        {commands::ExecuteInstructions, [](Client& c) { c.ExecuteInstructions(0, 1); }},
        {commands::RunToInstruction, [](Client& c) { c.RunToInstruction(0, 1); }},
        {commands::GetCurrentProgram, [](Client& c) { c.GetCurrentProgram(); }},
        {commands::GetCurrentInstruction, [](Client& c) { c.GetCurrentInstruction(0); }},
        {commands::InsertBreakPoint, [](Client& c) { c.InsertBreakPoint(0, 1); }},
        {commands::RemoveBreakPoint, [](Client& c) { c.RemoveBreakPoint(0, 1); }},
        {commands::RemoveAllBreakPoints, [](Client& c) { c.RemoveAllBreakPoints(0); }},
        {commands::EnableBreakPoint, [](Client& c) { c.EnableBreakPoint(0, 1, 1); }},
        {commands::EnableAllBreakPoints, [](Client& c) { c.EnableAllBreakPoints(0, 1); }},
        {commands::ReadSystemVariable, [](Client& c) { c.ReadSystemVariable(1, 2, 3); }},
        {commands::ReadInternalVariable, [](Client& c) { c.ReadInternalVariable(1, 2); }},
        {commands::ReadLocalVariable, [](Client& c) { c.ReadLocalVariable(0, 1, 4); }},
        {commands::ReadLocalArrayElement, [](Client& c) { c.ReadLocalArrayElement(0, 1, 4, 2); }},
        {commands::ReadGlobalVariable, [](Client& c) { c.ReadGlobalVariable(1, "v"); }},
        {commands::ReadGlobalArrayElement, [](Client& c) { c.ReadGlobalArrayElement(1, "a", 2); }},
        {commands::WriteSystemVariable, [&](Client& c) { c.WriteSystemVariable(1, 2, 3, value); }},
        {commands::WriteInternalVariable, [&](Client& c) { c.WriteInternalVariable(1, 2, value); }},
        {commands::WriteLocalVariable, [&](Client& c) { c.WriteLocalVariable(0, 1, 4, value); }},
        {commands::WriteLocalArrayElement, [&](Client& c) { c.WriteLocalArrayElement(0, 1, 4, 2, value); }},
        {commands::WriteGlobalVariable, [&](Client& c) { c.WriteGlobalVariable(1, "v", value); }},
        {commands::WriteGlobalArrayElement, [&](Client& c) { c.WriteGlobalArrayElement(1, "a", 2, value); }},
        {commands::GetRollingCount, [](Client& c) { c.GetRollingCount(); }},
        {commands::GetRollingMessage, [](Client& c) { c.GetRollingMessage(); }},
        {commands::DeleteRollingMessage, [](Client& c) { c.DeleteRollingMessage(5); }},
        {commands::EndSystemDbLoad, [](Client& c) { c.EndSystemDbLoad(); }},
        {commands::BeginSystemDbLoad, [](Client& c) { c.BeginSystemDbLoad(0); }},
        {commands::KeepAlive, [](Client& c) { c.KeepAlive(); }},
        {commands::KeepAlive, [](Client& c) { c.KeepAliveStatus(); }},
        {commands::GetRollingMessages, [](Client& c) { c.GetRollingMessages(0xFFFFFFFF); }},
        {commands::AcknowledgeRollingMessages, [](Client& c) { c.AcknowledgeRollingMessages(); }},
    };
    for (const auto& [code, command] : requests) {
        SCOPED_TRACE(code);
        // With no input, every command fails while reading its reply, after the request has been
        // written. This gives the number 0 expected below and leaves the whole request in the
        // output.
        MemoryStream sent;
        Client client(sent);
        EXPECT_EQ(ErrorNumberOf([&] { command(client); }), 0);

        // Now the test takes the serving side: it reads the code from the client's output and adds
        // the items that the layout lists for that code.
        MemoryStream input(sent.Output());
        ProtocolMessage request(0);
        ASSERT_TRUE(request.ReceiveCode(input));
        EXPECT_EQ(request.Code(), code);
        for (ItemKind kind : FindCommandLayout(code)->request) {
            request.AddItem(MakeItem(kind));
        }
        // Complete requires that the items use up exactly the declared length and that the CRC
        // fits. An item sent with another width, say one byte where the layout has two, would end
        // in a different status.
        EXPECT_EQ(request.ReceiveBody(input), FrameStatus::Complete);
        // Nothing may follow the request, so a command has sent one frame and no more.
        EXPECT_EQ(input.UnreadSize(), 0u);
    }
}

} // namespace
