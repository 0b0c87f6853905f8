/*
 * Checks that the program's document type file is installed, warns the user when it is not, and
 * otherwise puts a copy in the trend file's folder. SetXmlPath chooses that folder, so it has to
 * run before Check; until then the copy goes to the current directory.
 */
#include "curvesheet/CheckXML_DTD_presence.h"

#include "platform/ui/MessageService.h"

#include <filesystem>

namespace curvesheet {
namespace {

constexpr const char* MissingDtd = "\"Ошибка инсталляции!\nНе найден файл '%1'!\nПереустановите программу!\"";

} // namespace

CheckXML_DTD_presence::CheckXML_DTD_presence(std::string programFolder) : programFolder_(std::move(programFolder)) {}

void CheckXML_DTD_presence::SetXmlPath(const std::string& xmlPath) {
    // The slash stays in the stored folder, so "a/b.xml" gives "a/". A path without a slash leaves
    // the earlier folder in place.
    const std::size_t slash = xmlPath.rfind('/');
    if (slash != std::string::npos) {
        xmlFolder_ = xmlPath.substr(0, slash + 1);
    }
}

std::string CheckXML_DTD_presence::ProgramDtdPath() const {
    return (std::filesystem::path(programFolder_) / DtdName).string();
}

bool CheckXML_DTD_presence::Check() const {
    std::error_code error;
    const std::string source = ProgramDtdPath();
    if (!std::filesystem::is_regular_file(source, error)) {
        std::string text = MissingDtd;
        text.replace(text.find("%1"), 2, DtdName);
        ui::GetMessageService().Show(text, "", ui::MessageIcon::Exclamation);
        return false;
    }
    // An empty path would name no folder, hence the ".".
    const std::filesystem::path target = std::filesystem::path(xmlFolder_.empty() ? "." : xmlFolder_) / DtdName;
    if (!std::filesystem::exists(target, error)) {
        std::filesystem::copy_file(source, target, std::filesystem::copy_options::skip_existing, error);
    }
    return true;
}

} // namespace curvesheet
