// velmor_project_generator SHAPE LINES FOLDER
// Writes a generated Velmor project of about LINES source lines into FOLDER ("project.fbp" and its ".lg" files in
// Windows-1251), and the same logic in C ("project.c") for comparing the translator with a C compiler's syntax
// check. Modules of 50 functions each; every function computes through a local variable and a condition, and
// calls the one before it unless it starts a chain of five. SHAPE says how programs use them:
//   shared      ten programs in a file of their own; every module gives each program one chain, so every program
//               shares every module and reaches a tenth of the functions;
//   per-module  every module has a program of its own that calls each function of that module.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iconv.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int FunctionsPerModule = 50;
constexpr int ChainLength = 5;
constexpr int SharedPrograms = 10;
// Source lines of one function and of one call in a program (Velmor form).
constexpr int FunctionLines = 24;
constexpr int CallLines = 2;

std::string Windows1251(std::string_view utf8) {
    iconv_t converter = iconv_open("CP1251", "UTF-8");
    std::string out(utf8.size(), '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* to = out.data();
    std::size_t outLeft = out.size();
    if (iconv(converter, &in, &inLeft, &to, &outLeft) == static_cast<std::size_t>(-1)) {
        throw std::runtime_error("cannot convert the generated text");
    }
    iconv_close(converter);
    out.resize(out.size() - outLeft);
    return out;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// The constants of function k, so that functions differ.
struct Constants {
    int factor;
    int limit;
    int step;
};

Constants ConstantsOf(int k) {
    return {k % 7 + 2, k % 50 + 100, k % 11 + 1};
}

class Project {
public:
    void Function(int k, bool callsPrevious) {
        const Constants c = ConstantsOf(k);
        const std::string name = "f" + std::to_string(k);
        const std::string first =
            callsPrevious ? "f" + std::to_string(k - 1) + "(a, b)" : std::string("a");
        module_ += "Функция " + name + "\nВходные_Переменные\nНачало\n    Цел32 a\n    Цел32 b\nКонец\n"
                   "Выходные_Переменные\nНачало\n    Цел32 r\nКонец\nНачало\n    Переменные\n    Начало\n"
                   "        Цел32 t\n    Конец\n    t = " + first + " * " + std::to_string(c.factor) + " + b\n"
                   "    Если t > " + std::to_string(c.limit) + " {\n        t = t - " + std::to_string(c.limit) +
                   "\n    } Иначе {\n        t = t + " + std::to_string(c.step) + "\n    }\n    r = t * 2 - a\n"
                   "Конец\n\n";
        c_ += "int " + name + "(int a, int b)\n{\n    int r;\n    int t;\n    t = " + first + " * " +
              std::to_string(c.factor) + " + b;\n    if (t > " + std::to_string(c.limit) + ") {\n        t = t - " +
              std::to_string(c.limit) + ";\n    } else {\n        t = t + " + std::to_string(c.step) +
              ";\n    }\n    r = t * 2 - a;\n    return r;\n}\n\n";
    }

    void Program(int j, const std::vector<int>& functions) {
        const std::string name = "p" + std::to_string(j);
        std::string velmor = "Программа " + name + "\nНачало\n    Переменные\n    Начало\n        Цел32 x\n"
                             "        Цел32 y\n    Конец\n";
        std::string c = "void " + name + "(void)\n{\n    static int x;\n    static int y;\n";
        for (const int k : functions) {
            velmor += "    x = f" + std::to_string(k) + "(x, " + std::to_string(k % 13) + ")\n    y = y + x\n";
            c += "    x = f" + std::to_string(k) + "(x, " + std::to_string(k % 13) + ");\n    y = y + x;\n";
        }
        programs_ += velmor + "Конец\n\n";
        programsC_ += c + "}\n\n";
    }

    // Ends the module being written, with the programs written since the last module.
    void EndModule(const std::filesystem::path& folder, const std::string& fileName) {
        WriteFile(folder / fileName, Windows1251(module_ + programs_));
        files_.push_back(fileName);
        wholeC_ += c_ + programsC_;
        module_.clear();
        programs_.clear();
        c_.clear();
        programsC_.clear();
    }

    void WriteProjectFile(const std::filesystem::path& folder) const {
        std::string text = "[PROJECT]\r\nversion=7\r\ntarget_rts=4\r\ntarget_os=257\r\ntarget_ver=13\r\n"
                           "target_name=Станция оператора\r\nfiles=" + std::to_string(files_.size()) + "\r\n";
        for (std::size_t i = 0; i < files_.size(); ++i) {
            text += "[FILE" + std::to_string(i + 1) + "]\r\nname=" + files_[i] + "\r\ntype=program\r\n";
        }
        WriteFile(folder / "project.fbp", Windows1251(text));
        WriteFile(folder / "project.c", wholeC_);
    }

private:
    std::string module_;
    std::string programs_;
    std::string c_;
    std::string programsC_;
    std::string wholeC_;
    std::vector<std::string> files_;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 || (std::string_view(argv[1]) != "shared" && std::string_view(argv[1]) != "per-module")) {
        std::fprintf(stderr, "usage: velmor_project_generator shared|per-module LINES FOLDER\n");
        return 2;
    }
    const bool shared = std::string_view(argv[1]) == "shared";
    const long lines = std::strtol(argv[2], nullptr, 10);
    const std::filesystem::path folder = argv[3];
    // Each function costs its own lines and one call in some program.
    const int functions = std::max(1, static_cast<int>(lines / (FunctionLines + CallLines)));
    const int modules = (functions + FunctionsPerModule - 1) / FunctionsPerModule;
    try {
        std::filesystem::create_directories(folder);
        Project project;
        for (int m = 0; m < modules; ++m) {
            std::vector<int> own;
            for (int k = m * FunctionsPerModule; k < std::min(functions, (m + 1) * FunctionsPerModule); ++k) {
                project.Function(k, k % ChainLength != 0);
                own.push_back(k);
            }
            if (!shared) {
                project.Program(m, own);
            }
            project.EndModule(folder, "m" + std::to_string(m) + ".lg");
        }
        if (shared) {
            for (int j = 0; j < SharedPrograms; ++j) {
                std::vector<int> called;
                for (int k = 0; k < functions; ++k) {
                    if (k / ChainLength % SharedPrograms == j) {
                        called.push_back(k);
                    }
                }
                project.Program(j, called);
            }
            project.EndModule(folder, "programs.lg");
        }
        project.WriteProjectFile(folder);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "velmor_project_generator: %s\n", error.what());
        return 1;
    }
    return 0;
}
