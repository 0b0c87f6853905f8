// The order of a project's programs, as the kernel's program list takes it from the project: the files in the
// project's order and the programs each text file declares; and the project a station folder holds.

#include "tools/ProjectProgramOrder.h"

#include "platform/win/CodePage.h"
#include "testing/SourceProject.h"
#include "testing/TemporaryFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

// The keyword counts in either letter case, and names come back in text order: the second case
// expects Б before А, which sorting would reverse. A keyword with no name after it yields no
// entry.
TEST(ProjectProgramOrderTest, TextProgramsAreTheHeadersOutsideCommentsAndTexts) {
    const struct {
        const char* name;
        const char* text;
        Names programs;
    } cases[] = {
        {"one program", "Программа Насосная\nНачало\nКонец\n", {"Насосная"}},
        {"two in their order", "Программа Б\nНачало\nКонец\nпрограмма А\nНачало\nКонец\n", {"Б", "А"}},
        {"procedures and functions are no programs", "Процедура П\nНачало\nКонец\nФункция Ф\n", {}},
        {"a bracket comment", "(* Программа Старая *)\nПрограмма Новая\n", {"Новая"}},
        {"a comment line", ": Программа Старая\nПрограмма Новая\n", {"Новая"}},
        {"a quoted text", "Сообщение(\"Программа Старая\")\nПрограмма Новая\n", {"Новая"}},
        {"a comment glued to the keyword", "(*заголовок*)Программа Новая(*имя*)\n", {"Новая"}},
        {"a header without a name", "Программа", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tools::TextPrograms(c.text), c.programs);
    }
}

// The demo runs in the IDE as its project lists it, not in the order of its file names.
TEST(ProjectProgramOrderTest, TheDemoProjectsOrder) {
    EXPECT_EQ(tools::ProjectPrograms(std::filesystem::path(EXAMPLES_DIR) / "demo" / "demo.fbp"),
              (Names{"Насосная", "Освещение", "Накопление", "Сигнализация", "Оповещение"}));
}

// The files are listed as Б, Процедуры, А, and the result keeps that order. Б.lg gives both of its
// headers, the procedure file gives none, and the diagram gives its file name without the
// extension.
TEST(ProjectProgramOrderTest, AProjectOfTextsAndADiagram) {
    testing_peers::TemporaryFolder folder;
    testing_project::WriteSourceProject(folder.Path(), "p.fbp", 4,
                                        {{"Б.lg", "program", "Программа Вторая\nНачало\nКонец\nПрограмма Третья\n"},
                                         {"Процедуры.lg", "procedure", "Процедура П\nНачало\nКонец\n"},
                                         {"А.lg", "program", "Программа Первая\nНачало\nКонец\n"}});
    std::string project;
    {
        // Binary mode keeps the line ends and the ANSI bytes as they are; the block closes the
        // reader before the file is rewritten.
        std::ifstream in(folder.Path() / "p.fbp", std::ios::binary);
        project.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The count must agree with the section added below. If "files=3" were not found, replace
    // would throw std::out_of_range and fail the test here.
    project.replace(project.find("files=3"), 7, "files=4");
    // The test creates no Схема.dfb, so the expected name can come only from this entry.
    project += win::Utf8ToAnsi("[FILE4]\r\nname=Схема.dfb\r\ntype=program\r\n");
    // The temporary stream closes at the end of the statement, so the next line reads the complete
    // file.
    std::ofstream(folder.Path() / "p.fbp", std::ios::binary | std::ios::trunc) << project;
    EXPECT_EQ(tools::ProjectPrograms(folder.Path() / "p.fbp"), (Names{"Вторая", "Третья", "Первая", "Схема"}));
    // A project that does not exist gives an empty list.
    EXPECT_TRUE(tools::ProjectPrograms(folder.Path() / "нет.fbp").empty());
}

TEST(ProjectProgramOrderTest, AFolderHoldsItsProjectWhenItHasOnlyOne) {
    testing_peers::TemporaryFolder folder;
    EXPECT_EQ(tools::FindProjectFile(folder.Path()), std::nullopt);
    // The same stem with another extension must not count as a project.
    std::ofstream(folder.Path() / "a.out") << "x";
    std::ofstream(folder.Path() / "a.fbp") << "x";
    EXPECT_EQ(tools::FindProjectFile(folder.Path()), folder.Path() / "a.fbp");
    // The upper-case extension has to count too: otherwise a.fbp would still be the only project
    // and be returned.
    std::ofstream(folder.Path() / "b.FBP") << "x";
    EXPECT_EQ(tools::FindProjectFile(folder.Path()), std::nullopt) << "which of two projects is not to guess";
}

} // namespace
