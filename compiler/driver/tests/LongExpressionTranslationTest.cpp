// Long operator chains and deep nesting through the whole translation, for both code generator families. Each
// translation runs on a thread with a small stack, so that a pass recursing once per term or per nesting level
// crashes here instead of passing on the main thread's large stack.

#include "compiler/driver/TranslationDriver.h"
#include "compiler/frontend/ParserState.h"
#include "compiler/frontend/tests/SourceFolder.h"
#include "compiler/frontend/tests/TranscriptSink.h"
#include "platform/com/tests/DefaultDataFolder.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
#include <pthread.h>
#include <string>
#include <vector>

namespace driver {

using namespace frontend;
namespace {

constexpr std::size_t SmallStack = 1024 * 1024;
constexpr int ManyTerms = 100000;
// The code of the old targets is addressed in one word (with slot moves and comparison jumps): far fewer terms fit.
constexpr int ManyTermsForOldTargets = 2000;
// The deepest nesting the parser accepts, far more than real programs need.
constexpr int DeepNesting = MaxNesting;

// Runs work on a thread of SmallStack bytes and waits for it.
void RunOnSmallStack(const std::function<void()>& work) {
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, SmallStack), 0);
    pthread_t thread;
    const auto start = [](void* argument) -> void* {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, start, const_cast<std::function<void()>*>(&work)), 0);
    pthread_attr_destroy(&attributes);
    ASSERT_EQ(pthread_join(thread, nullptr), 0);
}

std::string Chain(const std::string& first, const std::vector<std::string>& links, int terms) {
    std::string text = first;
    for (int i = 1; i < terms; ++i) {
        text += links[static_cast<std::size_t>(i) % links.size()];
    }
    return text;
}

// b op (b op (b op ... b)), nested levels deep.
std::string Nested(const std::string& link, int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) {
        text += "b " + link + " (";
    }
    return text + "b" + std::string(static_cast<std::size_t>(levels), ')');
}

// The regenerated source writes every operator in parentheses.
std::string Parenthesised(const std::string& first, const std::string& link, int terms) {
    std::string text(static_cast<std::size_t>(terms - 1), '(');
    text += first;
    for (int i = 1; i < terms; ++i) {
        text += link + ")";
    }
    return text;
}

struct Target {
    int runTimeSystem;
    int terms;
};

class LongExpressionTranslationTest : public ::testing::TestWithParam<Target> {
protected:
    void SetUp() override { com::testing::InstallDefaultDataFolder(home_.Path()); }

    // Translates program P with the statement given after the declarations of a, b, x and l, on the small stack.
    bool Translate(const std::string& statement) {
        folder_.WriteAnsi("main.lg", "Программа P\nНачало\nПеременные\nНачало\nВещ32 a\nВещ32 b\nВещ32 x\nЛог l\nКонец\n" +
                                         statement + "\nКонец\n");
        folder_.WriteAnsi("project.fbp", "[PROJECT]\nversion=7\ntarget_rts=" + std::to_string(GetParam().runTimeSystem) +
                                             "\ntarget_os=1\ntarget_ver=13\nfiles=1\n[FILE1]\nname=main.lg\n"
                                             "type=program\n");
        sink_.lines.clear();
        bool succeeded = false;
        RunOnSmallStack([&] {
            TranslationDriver driver(sink_, folder_.File("project.fbp"));
            succeeded = driver.TranslateProgram("P");
        });
        return succeeded;
    }

    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const std::string& line : sink_.lines) {
            if (line.starts_with("error ")) {
                errors.push_back(line);
            }
        }
        return errors;
    }

    // The statement of the regenerated source.
    std::string Regenerated() const {
        const std::string text = win::AnsiToUtf8(ReadFile(folder_.File("P.out.lg")));
        const std::size_t end = text.rfind("\r\nКонец");
        const std::size_t begin = text.rfind("\r\n", end - 1) + 2;
        return text.substr(begin, end - begin);
    }

    static std::string ReadFile(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    testing_peers::TemporaryHome home_;
    frontend::testing::SourceFolder folder_;
    frontend::testing::TranscriptSink sink_{folder_.Path()};
};

TEST_P(LongExpressionTranslationTest, LongChainsOfOneOperatorTranslate) {
    const int terms = GetParam().terms;
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(Translate("a = " + Chain("b", {" + b"}, terms))) << ::testing::PrintToString(sink_.lines);
    const auto elapsed = std::chrono::steady_clock::now() - started;
    std::cout << terms << " terms translated in "
              << std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() << " ms\n";
    EXPECT_EQ(Regenerated(), "  a = " + Parenthesised("b", " + b", terms));
}

// Only the code of the old targets has a bound that a long chain passes.
class OldTargetTranslationTest : public LongExpressionTranslationTest {};

TEST_P(OldTargetTranslationTest, CodeTooLargeFailsWithAMessage) {
    EXPECT_FALSE(Translate("a = " + Chain("b", {" + b"}, ManyTerms)));
    EXPECT_EQ(Errors(), std::vector<std::string>{"error $DIR/main.lg(0,0) 57: Ошибка генерации кода."});
}

TEST_P(LongExpressionTranslationTest, LongConstantChainsFoldToOneConstant) {
    ASSERT_TRUE(Translate("x = " + Chain("1", {" + 1"}, ManyTerms))) << ::testing::PrintToString(sink_.lines);
    EXPECT_EQ(Regenerated(), "  x = " + std::to_string(ManyTerms) + ".");
    ASSERT_TRUE(Translate("x = " + Chain("7", {" - 1", " + 1", " * 1"}, ManyTerms)))
        << ::testing::PrintToString(sink_.lines);
    EXPECT_EQ(Regenerated(), "  x = 7.00000");
}

// An arithmetic chain compared (the comparison's operands change places in the code generator) and then joined
// by logical operators, some of them with comparisons on their right.
TEST_P(LongExpressionTranslationTest, LongChainsOfMixedOperatorsTranslate) {
    const std::string arithmetic = Chain("b", {" - b", " * b", " + b * b", " / b", " + 1 - b"}, GetParam().terms / 4);
    const std::string logical = Chain("", {" & l", " | b > 1", " ^ l", " & b <= 2", " | b # 3", " & b >= 1"},
                                      GetParam().terms / 4);
    EXPECT_TRUE(Translate("l = " + arithmetic + " > b" + logical)) << ::testing::PrintToString(Errors());
}

TEST_P(LongExpressionTranslationTest, DeepNestingWithinTheParserTranslates) {
    for (const char* link : {"-", "*", "+", "/"}) {
        ASSERT_TRUE(Translate("a = " + Nested(link, DeepNesting))) << link << ::testing::PrintToString(sink_.lines);
    }
    EXPECT_TRUE(Translate("x = " + std::string(DeepNesting, '(') + "1 + 2" + std::string(DeepNesting, ')')));
    EXPECT_EQ(Regenerated(), "  x = 3.00000");
    std::string blocks;
    for (int i = 0; i < DeepNesting; ++i) {
        blocks += "Если l {\n";
    }
    EXPECT_TRUE(Translate(blocks + "a = b\n" + std::string(DeepNesting, '}'))) << ::testing::PrintToString(sink_.lines);
}

TEST_P(LongExpressionTranslationTest, NestingBeyondTheParserFailsWithAMessageAtItsLine) {
    EXPECT_FALSE(Translate("a = 1\na = " + Nested("-", 20000)));
    EXPECT_EQ(Errors(), std::vector<std::string>{
                            "error $DIR/main.lg(11,0) 1: Слишком глубокая вложенность выражений или операторов."});
}

std::string TargetName(const ::testing::TestParamInfo<Target>& info) {
    return "RunTimeSystem" + std::to_string(info.param.runTimeSystem);
}

INSTANTIATE_TEST_SUITE_P(RunTimeSystems, LongExpressionTranslationTest,
                         ::testing::Values(Target{4, ManyTerms}, Target{2, ManyTermsForOldTargets}), TargetName);
INSTANTIATE_TEST_SUITE_P(RunTimeSystems, OldTargetTranslationTest, ::testing::Values(Target{2, ManyTermsForOldTargets}),
                         TargetName);

} // namespace
} // namespace driver
