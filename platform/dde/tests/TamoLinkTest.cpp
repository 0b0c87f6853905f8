/*
 * Drives the client calls and served sites against each other over real Unix-domain sockets, then
 * feeds random bytes to the block reader. The fixture opens one client site per test. EchoServer
 * is the well-behaved peer, running its callback on the site's thread, while ScriptedServer speaks
 * the frame format by hand to send answers that a real site would not. Both take the socket of the
 * site they are named for, so a test must let one go before it starts another under the same name.
 */
#include "platform/dde/TamoLink.h"

#include "platform/dde/DdeConnection.h"
#include "platform/dde/DdeSocketPath.h"
#include "testing/TemporaryFolder.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// WriteWord stores the low byte first, so 0x20001 becomes the bytes 1, 0, 2, 0. Blocks, frame
// heads and item data in these tests are all built from such words.
std::vector<std::uint8_t> Words(std::initializer_list<std::uint32_t> words) {
    std::vector<std::uint8_t> bytes(words.size() * 4);
    std::size_t offset = 0;
    for (const auto word : words) {
        dde::DdeBlock::WriteWord(bytes, offset, word);
        offset += 4;
    }
    return bytes;
}

// Every test has its own socket folder, so a real server of the user is never reached.
class TamoLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        client_ = dde::InitSite("VLCompiler", 0, nullptr);
        ASSERT_NE(client_, 0u);
    }
    // Runs before the fixture's members are destroyed, so the site is closed while its temporary
    // home still exists.
    void TearDown() override { dde::CloseSite(client_); }

    std::vector<std::uint8_t> OneItemRequest(std::uint32_t code, std::vector<std::uint8_t> data) {
        std::vector<std::uint8_t> request(1024);
        dde::ConstructReq(request);
        // The 77 is the third head word, which AddRequest replaces with 0. The buffer stays 1024
        // bytes long; the block's own length word says how much of it is used.
        EXPECT_EQ(dde::AddRequest(request,
                                  dde::DdeRequestDescriptor{100, code, 77, static_cast<std::uint32_t>(data.size())},
                                  data.data()),
                  1);
        return request;
    }

    testing_peers::TemporaryHome home_;
    std::uint32_t client_ = 0;
};

// A site that answers every item with its data reversed, and counts the blocks it is handed.
struct EchoServer {
    // Atomic because the callback counts on the site's thread while the test reads the value on
    // its own.
    std::atomic<int> blocks{0};
    std::uint32_t site = 0;

    explicit EchoServer(const char* name, int result = 1) {
        // The callback keeps a pointer to this object, so the object must stay where it was built
        // until its site is closed.
        site = dde::InitSite(name, 1, [this, result](dde::DdeBuffer answer, dde::DdeConstBuffer request) {
            ++blocks;
            // The head has to be there before the first AddRequest, which refuses a buffer that
            // holds no constructed block.
            dde::ConstructReq(answer);
            dde::DdeBlock items(request);
            while (auto item = items.Next()) {
                std::vector<std::uint8_t> data(item->data.rbegin(), item->data.rend());
                dde::AddRequest(answer, item->word1, item->command, 0, static_cast<std::uint32_t>(data.size()),
                                data.data());
            }
            return result;
        });
    }
    // CloseSite returns once serving has stopped, so no callback can touch the counter after the
    // object is gone.
    ~EchoServer() { dde::CloseSite(site); }
};

// A listener at a site's socket that accepts one connection and answers each of its first `exchanges` frames with
// scripted bytes (or nothing).
class ScriptedServer {
public:
    // The socket is bound and listening before the thread starts, so a client may connect as soon
    // as the constructor returns, even if accept has not been reached yet.
    ScriptedServer(const std::string& name, std::vector<std::uint8_t> reply, bool stall = false, int exchanges = 1) {
        path_ = dde::DdeSocketPath(name);
        const std::string& path = path_;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
        EXPECT_EQ(bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        EXPECT_EQ(listen(listener_, 1), 0);
        thread_ = std::thread([this, reply, stall, exchanges] {
            // Waits without a time limit and the destructor joins this thread, so a test that
            // creates the server must also make a call that connects to it.
            const int client = accept(listener_, nullptr, nullptr);
            dde::DdeConnection connection(client);
            // One deadline, set when the client connects, covers all exchanges together and not 2
            // s for each.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            for (int i = 0; i < exchanges; ++i) {
                if (const auto head = connection.ReceiveHead(deadline)) {
                    // Takes the whole request off the stream, so that the next exchange starts at
                    // a frame head.
                    std::vector<std::uint8_t> request(head->length);
                    connection.Receive(request, deadline);
                }
                // The client has nothing more to send, so this read holds the answer back until
                // the client closes the connection or the deadline passes.
                if (stall) {
                    std::vector<std::uint8_t> nothing(1);
                    connection.Receive(nothing, deadline);
                }
                if (!reply.empty()) {
                    // MSG_NOSIGNAL turns a write to a client that has already gone into an error;
                    // without it SIGPIPE would end the test program.
                    send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
                }
            }
        });
    }
    ~ScriptedServer() {
        // The thread still uses the listener until it ends, so it is joined first. The socket file
        // outlives the closed descriptor, and unless it is unlinked the next bind to the same name
        // fails.
        thread_.join();
        close(listener_);
        unlink(path_.c_str());
    }

private:
    std::string path_;
    int listener_ = -1;
    std::thread thread_;
};

// Puts three words, 12 bytes, in front of the block: the magic, the given word and the block's
// real size. The length word inside the block is not looked at, so the two can be made to
// disagree.
std::vector<std::uint8_t> Frame(std::uint32_t word, std::vector<std::uint8_t> block) {
    auto frame = Words({dde::DdeConnection::Magic, word, static_cast<std::uint32_t>(block.size())});
    frame.insert(frame.end(), block.begin(), block.end());
    return frame;
}

// An answer block of one item, with the total length word as given.
std::vector<std::uint8_t> AnswerBlock(std::uint32_t totalLength, std::uint32_t itemLength, std::size_t dataBytes) {
    std::vector<std::uint8_t> block(dde::DdeBlock::HeadSize);
    dde::DdeBlock::WriteWord(block, 0, totalLength);
    dde::DdeBlock::WriteWord(block, 37, 1);
    const auto head = Words({100, 101, 0, itemLength});
    block.insert(block.end(), head.begin(), head.end());
    block.resize(block.size() + dataBytes, 0xAB);
    return block;
}

TEST_F(TamoLinkTest, RequestBlockIsLaidOutItemAfterItem) {
    std::vector<std::uint8_t> request(200, 0xEE);
    dde::ConstructReq(request);
    const auto first = Words({0x20001});
    const auto second = Words({0x20001, 7});
    ASSERT_EQ(dde::AddRequest(request, dde::DdeRequestDescriptor{100, 101, 55, 4}, first.data()), 1);
    ASSERT_EQ(dde::AddRequest(request, dde::DdeRequestDescriptor{100, 102, 55, 8}, second.data()), 1);

    EXPECT_EQ(dde::DdeBlock::ReadWord(request, 0), 73u + 20 + 24);
    EXPECT_EQ(dde::DdeBlock::ReadWord(request, 37), 2u);
    // The buffer was filled with 0xEE, so a zero at these offsets shows that ConstructReq clears
    // the head and does not rely on a zeroed buffer.
    for (std::size_t offset : {4u, 33u, 41u, 57u, 69u}) {
        EXPECT_EQ(dde::DdeBlock::ReadWord(request, offset), 0u) << offset;
    }
    // The third head word goes out as 0 whatever the caller left in it.
    const std::vector<std::uint8_t> items(request.begin() + 73, request.begin() + 73 + 44);
    auto expected = Words({100, 101, 0, 4, 0x20001, 100, 102, 0, 8, 0x20001, 7});
    EXPECT_EQ(items, expected);
    EXPECT_EQ(request[73 + 44], 0xEE);
    EXPECT_TRUE(dde::DdeBlock(request).IsWellFormed());
}

TEST_F(TamoLinkTest, AddRequestNeverWritesPastTheBlock) {
    std::vector<std::uint8_t> buffer(100, 0xEE);
    // 92 bytes hold the head, an item head and 3 data bytes: 73 + 16 + 3. The 4-byte item needs 93
    // and misses by one.
    const dde::DdeBuffer request = dde::DdeBuffer(buffer).first(92);
    dde::ConstructReq(request);
    const std::vector<std::uint8_t> data(4, 1);
    EXPECT_EQ(dde::AddRequest(request, dde::DdeRequestDescriptor{100, 101, 0, 4}, data.data()), 0);
    EXPECT_EQ(dde::DdeBlock::ReadWord(request, 0), 73u);
    EXPECT_EQ(dde::DdeBlock::ReadWord(request, 37), 0u);
    // All 100 - 73 = 27 bytes behind the head are still filler, both those inside the block's
    // buffer and the 8 beyond it.
    EXPECT_EQ(std::count(buffer.begin() + 73, buffer.end(), 0xEE), 27);

    std::vector<std::uint8_t> tooShort(40, 0xEE);
    dde::ConstructReq(tooShort);
    EXPECT_EQ(dde::AddRequest(tooShort, dde::DdeRequestDescriptor{100, 101, 0, 0}, nullptr), 0);
    EXPECT_EQ(std::count(tooShort.begin(), tooShort.end(), 0xEE), 40);

    // Long enough for a head, but its length word reads 0xEEEEEEEE, so it cannot be a block that
    // ConstructReq made.
    std::vector<std::uint8_t> garbage(200, 0xEE);
    EXPECT_EQ(dde::AddRequest(garbage, dde::DdeRequestDescriptor{100, 101, 0, 0}, nullptr), 0);
}

TEST_F(TamoLinkTest, AnswerItemWithStatusCarriesNoData) {
    std::vector<std::uint8_t> answer(200);
    dde::ConstructReq(answer);
    const std::vector<std::uint8_t> data(8, 9);
    // The length 50 is larger than the 8 bytes that data points to. With status 1 the number is
    // stored in the item head, but no byte may be copied.
    ASSERT_EQ(dde::AddRequest(answer, 100, 109, 1, 50, data.data()), 1);
    ASSERT_EQ(dde::AddRequest(answer, 100, 109, 0, 8, data.data()), 1);
    EXPECT_EQ(dde::DdeBlock::ReadWord(answer, 0), 73u + 16 + 24);

    dde::DdeBlock block(answer);
    EXPECT_TRUE(block.IsWellFormed());
    const auto failed = block.Next();
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->status, 1u);
    EXPECT_EQ(failed->length, 50u);
    EXPECT_TRUE(failed->data.empty());
    // The walk must step over the failed item by its 16-byte head alone; going by its length of 50
    // would miss this second item.
    const auto read = block.Next();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->data.size(), 8u);
    EXPECT_FALSE(block.Next());
}

TEST_F(TamoLinkTest, RequestIsAnsweredByTheServedSite) {
    EchoServer server("ZOZ");
    ASSERT_NE(server.site, 0u);
    auto request = OneItemRequest(102, Words({0x20001, 3}));
    std::vector<std::uint8_t> answer(4096);
    // The server was opened as "ZOZ" and is addressed as "zoz": site names match without regard to
    // case.
    const int length = dde::ServiceRequest_data(client_, "zoz", request, answer, 5000);
    ASSERT_EQ(length, 73 + 16 + 8);
    EXPECT_EQ(dde::DdeBlock::ReadWord(answer, 0), 97u);
    EXPECT_EQ(dde::DdeBlock::ReadWord(answer, 37), 1u);
    dde::DdeBlock block(answer);
    const auto item = block.Next();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->word1, 100u);
    EXPECT_EQ(item->command, 102u);
    // The words 0x20001 and 3 went out as 1 0 2 0 3 0 0 0, and the server sends them back
    // reversed.
    EXPECT_EQ(std::vector<std::uint8_t>(item->data.begin(), item->data.end()),
              (std::vector<std::uint8_t>{0, 0, 0, 3, 0, 2, 0, 1}));
}

TEST_F(TamoLinkTest, PokeHandsTheBlockOverAndReturnsTheServersResult) {
    EchoServer server("ZOZ", 7);
    auto request = OneItemRequest(117, Words({0x20001, 3, 42}));
    // The handler also builds an answer block here, but a poke returns the handler's own result,
    // 7, and not a length.
    EXPECT_EQ(dde::ServicePoke_data(client_, "ZOZ", request, 5000), 7);
    EXPECT_EQ(server.blocks, 1);
}

TEST_F(TamoLinkTest, AnswerLargerThanTheCallersBufferIsRefusedUnwritten) {
    EchoServer server("ZOZ");
    auto request = OneItemRequest(109, std::vector<std::uint8_t>(300, 5));
    std::vector<std::uint8_t> buffer(1000, 0xEE);
    // The answer takes 73 + 16 + 300 = 389 bytes. A buffer of 388 is refused with nothing written,
    // not even the part that would fit; exactly 389 is accepted.
    EXPECT_EQ(dde::ServiceRequest_data(client_, "ZOZ", request, dde::DdeBuffer(buffer).first(73 + 16 + 299), 5000),
              dde::AnswerRefused);
    EXPECT_EQ(std::count(buffer.begin(), buffer.end(), 0xEE), 1000);
    EXPECT_EQ(dde::ServiceRequest_data(client_, "ZOZ", request, dde::DdeBuffer(buffer).first(73 + 16 + 300), 5000),
              73 + 16 + 300);
    EXPECT_EQ(buffer[73 + 16 + 300], 0xEE);
}

TEST_F(TamoLinkTest, MalformedAnswersAreRefused) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> reply;
    };
    // Each entry breaks one thing in an otherwise good answer. With (97, 4, 8) the lengths of
    // frame and block agree, but the single item ends at 93 and leaves 4 bytes unaccounted for.
    const Case cases[] = {
        {"foreign magic",
         [] {
             auto frame = Frame(1, AnswerBlock(93, 4, 4));
             frame[0] ^= 1;
             return frame;
         }()},
        {"total length disagrees with the frame", Frame(1, AnswerBlock(92, 4, 4))},
        {"item passes the end of the block", Frame(1, AnswerBlock(93, 5, 4))},
        {"frame shorter than a block head", Frame(1, std::vector<std::uint8_t>(20))},
        {"bytes after the counted items", Frame(1, AnswerBlock(97, 4, 8))},
    };
    auto request = OneItemRequest(101, Words({0x20001}));
    for (const auto& c : cases) {
        // A new server per case, each good for one connection. The client site is shared, so it
        // has to connect anew every time.
        ScriptedServer server("ZOZ", c.reply);
        std::vector<std::uint8_t> answer(1024);
        EXPECT_EQ(dde::ServiceRequest_data(client_, "ZOZ", request, answer, 2000), dde::AnswerRefused) << c.what;
    }
}

TEST_F(TamoLinkTest, ServerThatIsMissingOrGoneGivesNoAnswer) {
    auto request = OneItemRequest(101, Words({0x20001}));
    std::vector<std::uint8_t> answer(1024);
    // Nothing has served this name yet, so both calls fail to find a server and do not get as far
    // as sending.
    EXPECT_EQ(dde::ServiceRequest_data(client_, "ZOZ", request, answer, 500), dde::NoAnswer);
    EXPECT_EQ(dde::ServicePoke_data(client_, "ZOZ", request, 500), dde::NoAnswer);
    {
        ScriptedServer closesAtOnce("ZOZ", {});
        EXPECT_EQ(dde::ServiceRequest_data(client_, "ZOZ", request, answer, 2000), dde::NoAnswer);
    }
    {
        // Half an answer, then the server is gone.
        auto frame = Frame(1, AnswerBlock(93, 4, 4));
        // 12 + 93 = 105 bytes become 95: the frame head still promises a block of 93, but only 83
        // of its bytes arrive. A cut-off answer counts as NoAnswer, not as AnswerRefused.
        frame.resize(frame.size() - 10);
        ScriptedServer cutShort("ZOZ", frame);
        EXPECT_EQ(dde::ServiceRequest_data(client_, "ZOZ", request, answer, 2000), dde::NoAnswer);
    }
    {
        EchoServer server("ZOZ");
        EXPECT_GT(dde::ServiceRequest_data(client_, "ZOZ", request, answer, 2000), 0);
    }
    EXPECT_EQ(dde::ServiceRequest_data(client_, "ZOZ", request, answer, 500), dde::NoAnswer);
}

// The server accepts a single connection: every exchange after the first travels over the one the site kept.
TEST_F(TamoLinkTest, ConnectionIsKeptAcrossExchanges) {
    auto request = OneItemRequest(101, Words({0x20001}));
    std::vector<std::uint8_t> answer(1024);
    ScriptedServer server("ZOZ", Frame(1, AnswerBlock(93, 4, 4)), false, 3);
    // A client that connected again would find nobody accepting and miss its time-out, so three
    // answers of 93 bytes can only come over one connection.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dde::ServiceRequest_data(client_, "ZOZ", request, answer, 2000), 93) << i;
    }
}

// A server that went away closed the kept connection: the next exchange connects to the server that serves the
// site now, and a dropped answer leaves no stale connection behind.
TEST_F(TamoLinkTest, ServerThatRestartedIsReachedAgain) {
    auto request = OneItemRequest(101, Words({0x20001}));
    std::vector<std::uint8_t> answer(1024);
    {
        EchoServer first("ZOZ");
        EXPECT_GT(dde::ServiceRequest_data(client_, "ZOZ", request, answer, 2000), 0);
        EXPECT_EQ(dde::ServicePoke_data(client_, "ZOZ", request, 2000), 1);
        EXPECT_EQ(first.blocks, 2);
    }
    EchoServer second("ZOZ", 5);
    // The result 5 tells the second server from the first, which returned 1. The client still
    // holds its connection to the first one at this point.
    EXPECT_EQ(dde::ServicePoke_data(client_, "ZOZ", request, 2000), 5);
    EXPECT_GT(dde::ServiceRequest_data(client_, "ZOZ", request, answer, 2000), 0);
    EXPECT_EQ(second.blocks, 2);
    // The echoed answer is 73 + 16 + 4 = 93 bytes and does not fit into 80. The handler has run
    // all the same, which is why the count below ends at 4 and not 3.
    EXPECT_EQ(dde::ServiceRequest_data(client_, "ZOZ", request, dde::DdeBuffer(answer).first(80), 2000),
              dde::AnswerRefused);
    EXPECT_GT(dde::ServiceRequest_data(client_, "ZOZ", request, answer, 2000), 0);
    EXPECT_EQ(second.blocks, 4);
}

// Clients of one site are served in turn while each keeps its connection open.
TEST_F(TamoLinkTest, SiteServesClientsThatKeepTheirConnections) {
    EchoServer server("ZOZ");
    const std::uint32_t other = dde::InitSite("VBD", 0, nullptr);
    ASSERT_NE(other, 0u);
    auto request = OneItemRequest(101, Words({0x20001}));
    std::vector<std::uint8_t> answer(1024);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(dde::ServiceRequest_data(client_, "ZOZ", request, answer, 2000), 0) << i;
        EXPECT_GT(dde::ServiceRequest_data(other, "ZOZ", request, answer, 2000), 0) << i;
    }
    dde::CloseSite(other);
    EXPECT_GT(dde::ServiceRequest_data(client_, "ZOZ", request, answer, 2000), 0);
    // Two clients with three requests each, and one more after the other client has closed: 3 * 2
    // + 1.
    EXPECT_EQ(server.blocks, 7);
}

// Clients that start a frame and stop in the middle hold up nobody but themselves: another client is answered
// while they stall (a site that waited on them would take 5 s for each), and each of them is dropped once its
// frame's time is up.
TEST_F(TamoLinkTest, StalledClientsDelayNobodyElse) {
    EchoServer server("ZOZ");
    const auto head = Words({dde::DdeConnection::Magic, dde::DdeConnection::Request, 200});
    // Keeps the connections open; if they were destroyed the site would see clients that left, not
    // clients that stall.
    std::vector<dde::DdeConnection> stalled;
    // The four stop inside the magic, inside the second word, right after the 12-byte head, and 50
    // bytes into a block announced as 200.
    for (const std::size_t sent : {std::size_t{1}, std::size_t{6}, head.size(), head.size()}) {
        auto connection = dde::DdeConnection::Connect(dde::DdeSocketPath("ZOZ"));
        ASSERT_TRUE(connection);
        // The last one sends the head and a part of the block.
        std::vector<std::uint8_t> bytes(head.begin(), head.begin() + static_cast<std::ptrdiff_t>(sent));
        if (stalled.size() == 3) {
            bytes.resize(bytes.size() + 50, 0);
        }
        ASSERT_EQ(send(connection->Socket(), bytes.data(), bytes.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(bytes.size()));
        stalled.push_back(std::move(*connection));
    }
    auto request = OneItemRequest(101, Words({0x20001}));
    std::vector<std::uint8_t> answer(1024);
    for (int i = 0; i < 3; ++i) {
        // The time-out of 4 s is below the 5 s that waiting for a single stalled client would
        // cost.
        EXPECT_GT(dde::ServiceRequest_data(client_, "ZOZ", request, answer, 4000), 0) << i;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (dde::DdeConnection& connection : stalled) {
        std::uint8_t byte = 0;
        EXPECT_FALSE(connection.Receive(dde::DdeBuffer(&byte, 1), deadline));
    }
    // Receive also fails when its own deadline passes, so the clock has to show that the site
    // closed the connections before that.
    EXPECT_LT(std::chrono::steady_clock::now(), deadline);
    EXPECT_EQ(server.blocks, 3);
}

TEST_F(TamoLinkTest, SilentServerMissesTheTimeOut) {
    auto request = OneItemRequest(101, Words({0x20001}));
    std::vector<std::uint8_t> answer(1024);
    ScriptedServer silent("ZOZ", {}, true);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(dde::ServiceRequest_data(client_, "ZOZ", request, answer, 300), dde::NoAnswer);
    const auto waited = std::chrono::steady_clock::now() - start;
    // NoAnswer alone could also mean that the call gave up at once; the lower bound shows that it
    // waited, with 50 ms of slack below the 300 ms asked for.
    EXPECT_GE(waited, std::chrono::milliseconds(250));
    EXPECT_LT(waited, std::chrono::seconds(30)) << "far above what a loaded machine adds to the time-out";
}

TEST_F(TamoLinkTest, BadCallsAreNotSent) {
    EchoServer server("ZOZ");
    auto request = OneItemRequest(101, Words({0x20001}));
    std::vector<std::uint8_t> answer(1024);
    EXPECT_EQ(dde::ServiceRequest_data(client_ + 1000, "ZOZ", request, answer, 500), dde::BadCall);
    EXPECT_EQ(dde::ServiceRequest_data(client_, "", request, answer, 500), dde::BadCall);
    std::vector<std::uint8_t> broken = request;
    // The count says 5 while the block holds one item, so the client's own check must stop it
    // before anything is sent.
    dde::DdeBlock::WriteWord(broken, 37, 5);
    EXPECT_EQ(dde::ServiceRequest_data(client_, "ZOZ", broken, answer, 500), dde::BadCall);
    EXPECT_EQ(server.blocks, 0);
}

TEST_F(TamoLinkTest, SiteNameIsServedOnce) {
    EchoServer first("ZOZ");
    ASSERT_NE(first.site, 0u);
    EXPECT_EQ(dde::InitSite("zoz", 1, [](dde::DdeBuffer, dde::DdeConstBuffer) { return 1; }), 0u);
    // A served site needs a handler, whereas a client site, as opened in SetUp, takes a null one.
    EXPECT_EQ(dde::InitSite("VBD", 1, nullptr), 0u);
    EXPECT_EQ(dde::InitSite("", 0, nullptr), 0u);
}

TEST_F(TamoLinkTest, SiteIgnoresBlocksThatAreNotWellFormed) {
    EchoServer server("ZOZ");
    auto connection = dde::DdeConnection::Connect(dde::DdeSocketPath("ZOZ"));
    ASSERT_TRUE(connection);
    // The total of 93 is right, but the item claims 40 data bytes and would end at 129. The frame
    // is sent over a bare connection because ServiceRequest_data would turn the block down itself.
    auto block = AnswerBlock(93, 40, 4);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    ASSERT_TRUE(connection->SendFrame(dde::DdeConnection::Request, block, deadline));
    EXPECT_FALSE(connection->ReceiveHead(deadline));
    EXPECT_EQ(server.blocks, 0);
}

// A handler that leaves no block answers nothing, whatever the handlers before it wrote: a long answer, a block
// written for a poke (which goes out with the result alone), a block left when the handler threw.
TEST_F(TamoLinkTest, HandlerThatLeavesNoBlockAnswersNothingAfterOthers) {
    enum class Step { Long, Nothing, PokeBlock, Throw };
    std::atomic<Step> step{Step::Long};
    // The handler reads step through a reference on the site's thread, so the site is closed at
    // the end of the test, before step goes out of scope.
    const std::uint32_t site = dde::InitSite("ZOZ", 1, [&step](dde::DdeBuffer answer, dde::DdeConstBuffer) {
        if (step == Step::Nothing) {
            return 1;
        }
        dde::ConstructReq(answer);
        const std::vector<std::uint8_t> data(3000, 0x5A);
        dde::AddRequest(answer, 100, 101, 0, static_cast<std::uint32_t>(data.size()), data.data());
        // Throws once the block is complete, so what lies in the answer buffer looks like a good
        // answer and must still not be sent.
        if (step == Step::Throw) {
            throw std::runtime_error("handler failed");
        }
        return 4;
    });
    ASSERT_NE(site, 0u);
    auto request = OneItemRequest(101, Words({0x20001}));
    std::vector<std::uint8_t> answer(8192);
    const struct {
        Step before;
        bool poke;
    } cases[] = {{Step::Long, false}, {Step::PokeBlock, true}, {Step::Throw, false}};
    for (const auto& c : cases) {
        step = c.before;
        if (c.poke) {
            EXPECT_EQ(dde::ServicePoke_data(client_, "ZOZ", request, 2000), 4);
        } else {
            EXPECT_EQ(dde::ServiceRequest_data(client_, "ZOZ", request, answer, 2000),
                      c.before == Step::Long ? 73 + 16 + 3000 : dde::NoAnswer);
        }
        // The handler now returns 1 without touching its buffer. If the block from the call before
        // were still in it, the client would receive that as its answer.
        step = Step::Nothing;
        EXPECT_EQ(dde::ServiceRequest_data(client_, "ZOZ", request, answer, 2000), dde::NoAnswer)
            << static_cast<int>(c.before);
    }
    dde::CloseSite(site);
}

TEST_F(TamoLinkTest, SocketFolderIsPrivate) {
    const std::string path = dde::DdeSocketPath("Zoz 1");
    // The name is put in upper case and the space becomes %20, so spellings that differ in case
    // lead to the same socket.
    EXPECT_EQ(path, home_.File("dde/ZOZ%201.sock"));
    EXPECT_EQ(std::filesystem::status(home_.File("dde")).permissions() & std::filesystem::perms::group_all,
              std::filesystem::perms::none);
}

} // namespace

namespace {

// Blocks of random bytes, with lengths and counts often near the truth, are walked without a read outside them
// (the sanitizer build checks the reads, the test where the items lie).
TEST(DdeBlockTest, RandomBlocksAreReadWithinBounds) {
    // The fixed seed gives the same blocks on every run, so a failing round can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 5000; ++round) {
        std::vector<std::uint8_t> bytes(random() % 200);
        for (auto& byte : bytes) {
            byte = static_cast<std::uint8_t>(random() % 4 == 0 ? random() : random() % 24);
        }
        if (bytes.size() >= dde::DdeBlock::HeadSize && random() % 2) {
            // The length word is exact or falls short by 1 or 2: for 100 bytes it says 100, 99 or
            // 98. Together with a count of 0 to 3 this gets more blocks past the first checks than
            // pure noise would.
            dde::DdeBlock::WriteWord(bytes, 0, static_cast<std::uint32_t>(bytes.size() - random() % 3));
            dde::DdeBlock::WriteWord(bytes, 37, random() % 4);
        }
        dde::DdeBlock block(bytes);
        // Taken before the walk and compared after it: the check must leave the position alone, or
        // the count of items below would fall short.
        const bool wellFormed = block.IsWellFormed();
        std::size_t end = dde::DdeBlock::HeadSize;
        std::uint32_t items = 0;
        while (const auto item = block.Next()) {
            ++items;
            // Adds up the data that is really there, not the item's length word, since an item
            // with a status has a length but no bytes.
            end += dde::DdeBlock::ItemHeadSize + item->data.size();
            ASSERT_LE(end, bytes.size());
            if (!item->data.empty()) {
                ASSERT_GE(item->data.data(), bytes.data() + dde::DdeBlock::HeadSize);
                ASSERT_LE(item->data.data() + item->data.size(), bytes.data() + bytes.size());
            }
        }
        // Any block has to be walked within its bounds, but only a well-formed one must yield as
        // many items as it counts and end exactly at its total length.
        if (wellFormed) {
            EXPECT_EQ(items, block.ItemCount());
            EXPECT_EQ(end, block.TotalLength());
        }
    }
}

} // namespace
