// The example project examples/messages translated by the build's velmorc with the analyser registered: for the
// operator station (run-time system 4, the SCADA server's dictionaries and variables over DDE) and for the
// controller (run-time system 3, the folder "База"), the wrong calls get the analyser's texts at their lines and
// the right calls none. Both targets' sources hold the same dictionaries and variables, so both translations
// report the same.

#include "platform/com/tests/DefaultDataFolder.h"
#include "testing/RunCommand.h"
#include "testing/ScadaPeer.h"
#include "testing/TemporaryFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace callscope {

namespace {

const std::vector<std::string> Expected = {
    "$DIR/НеверныеВызовы.lg(9,0): warning 1000: Сообщение2 - Словарь 99 не существует.",
    "$DIR/НеверныеВызовы.lg(10,0): error 1: Сообщение2 - Событие 77 в словаре 1 не существует.",
    "$DIR/НеверныеВызовы.lg(11,0): error 1: Message2 - Аргумент 5 должен иметь целочисленный тип вместо "
    "вещественного.",
    "$DIR/НеверныеВызовы.lg(12,0): error 1: Message3 - Событие 6 словаря 1 требует 2 аргументов вместо 1.",
    "$DIR/НеверныеВызовы.lg(13,0): error 1: Message3 - Событие 7 словаря 1 требует 1 аргументов вместо 2.",
    "$DIR/НеверныеВызовы.lg(14,0): warning 1000: Сообщение2 - Невозможно проверить номер словаря.",
    "$DIR/НеверныеВызовы.lg(15,0): error 1: Сообщение2 - Задана несуществующая переменная ва15.",
    "$DIR/НеверныеВызовы.lg(16,0): error 1: Сообщение2 - Задан неверный тип переменной 5.",
    "$DIR/НеверныеВызовы.lg(17,0): error 1: квит - Недопустимое задание номера переменной нулевым значением.",
    "$DIR/НеверныеВызовы.lg(18,0): error 1: квит - Недопустимое задание номера переменной отрицательным значением.",
    "$DIR/НеверныеВызовы.lg(19,0): error 1: квит - Задана несуществующая переменная ав2.",
    "$DIR/НеверныеВызовы.lg(20,0): error 1: квит - Недопустимое задание номера переменной нулевым значением.",
    "$DIR/НеверныеВызовы.lg(20,0): warning 1000: квит - Невозможно проверить тип переменной.",
};

class ExampleTranslationTest : public ::testing::Test {
protected:
    void SetUp() override {
        com::testing::InstallDefaultDataFolder(home_.Path());
        std::filesystem::copy(std::string(EXAMPLES_DIR) + "/messages", project_,
                              std::filesystem::copy_options::recursive);
        for (const char* module : {"VLShelf.so", "VLCompiler.so", "VLCallScope.so"}) {
            const auto [status, output] = Run("'" + Bin("velmorreg") + "' '" + Bin(module) + "'");
            ASSERT_EQ(status, 0) << output;
        }
    }

    static std::string Bin(const std::string& name) {
        const char* bin = std::getenv("VELMOR_BIN");
        return std::string(bin ? bin : "") + "/" + name;
    }

    std::pair<int, std::string> Run(const std::string& command) const {
        return testing_peers::RunCommand("VELMOR_HOME='" + home_.Path().string() + "' " + command + " 2>&1");
    }

    // Translates a project of the example from its folder, where its controller-database folder lies; velmorc's
    // status, its whole output, and the lines of errors and warnings with the folder written as $DIR.
    struct Translation {
        int status;
        std::string output;
        std::vector<std::string> messages;
    };
    Translation Translate(const std::string& projectFile) const {
        auto [status, output] = Run("sh -c \"cd '" + project_ + "' && '" + Bin("velmorc") + "' " + projectFile + "\"");
        std::vector<std::string> messages;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            if (line.find(": error ") == std::string::npos && line.find(": warning ") == std::string::npos) {
                continue;
            }
            if (line.starts_with(project_)) {
                line.replace(0, project_.size(), "$DIR");
            }
            messages.push_back(line);
        }
        return {status, output, messages};
    }

    testing_peers::TemporaryHome home_;
    std::string project_ = home_.File("messages");
};

TEST_F(ExampleTranslationTest, OperatorStationProjectIsCheckedAgainstTheServersDictionaries) {
    testing_peers::ScadaPeer server(testing_peers::ScadaPeer::ReadFixture(project_ + "/zoz.txt"));
    server.Start();
    const Translation translation = Translate("server.fbp");
    EXPECT_EQ(translation.status, 1) << translation.output;
    EXPECT_EQ(translation.messages, Expected) << translation.output;
    EXPECT_EQ(server.Requests(11), 1) << "the dictionaries are read once for the whole translation";
}

TEST_F(ExampleTranslationTest, ControllerProjectIsCheckedAgainstItsFolder) {
    const Translation translation = Translate("controller.fbp");
    EXPECT_EQ(translation.status, 1) << translation.output;
    EXPECT_EQ(translation.messages, Expected) << translation.output;
}

TEST_F(ExampleTranslationTest, WithoutTheServerEveryMessageCallSaysSo) {
    const Translation translation = Translate("server.fbp");
    EXPECT_EQ(translation.status, 1) << translation.output;
    ASSERT_FALSE(translation.messages.empty()) << translation.output;
    EXPECT_EQ(translation.messages.front(),
              "$DIR/ВерныеВызовы.lg(11,0): error 1: Сообщение2 - Недоступна информация о словарях и событиях.");
}

} // namespace

} // namespace callscope
