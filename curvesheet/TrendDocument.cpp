/*
 * Ties one configuration to its file and remembers why a load went wrong. Load must be called
 * after construction, which only stores the paths. A non-empty loadFailure_ is the state that
 * links the two operations: Load sets it for a damaged file, and Save asks for consent while it is
 * there.
 */
#include "curvesheet/TrendDocument.h"

#include "curvesheet/CXML_Trends.h"
#include "platform/ui/MessageService.h"

namespace curvesheet {
namespace {

constexpr const char* NotLoaded = "Файл '%1' не прочитан: %2.\nОткрыта пустая конфигурация; файл не будет "
                                  "перезаписан без вашего согласия.";
constexpr const char* ReplaceNotLoaded = "Файл '%1' не был прочитан: %2.\nЗаменить его текущей конфигурацией? "
                                         "Прежнее содержимое файла будет потеряно.";

std::string Format(const char* format, const std::string& path, const std::string& failure) {
    std::string text = format;
    // Both marks must occur in the format, as replace throws std::out_of_range when find returns
    // npos.
    text.replace(text.find("%1"), 2, path);
    text.replace(text.find("%2"), 2, failure);
    return text;
}

} // namespace

TrendDocument::TrendDocument(std::string programFolder, std::string xmlPath)
    : programFolder_(std::move(programFolder)) {
    config_.xmlPath = std::move(xmlPath);
}

CheckXML_DTD_presence TrendDocument::Check() const {
    CheckXML_DTD_presence check(programFolder_);
    check.SetXmlPath(config_.xmlPath);
    return check;
}

void TrendDocument::Load() {
    const CXML_Trends::LoadResult result = CXML_Trends::Load(config_, Check());
    if (result.outcome != CXML_Trends::LoadOutcome::Damaged) {
        return;
    }
    loadFailure_ = result.failure;
    ui::GetMessageService().Show(Format(NotLoaded, config_.xmlPath, loadFailure_), "", ui::MessageIcon::Error);
}

bool TrendDocument::AgreeToReplaceDamagedFile() const {
    return ui::GetMessageService().Show(Format(ReplaceNotLoaded, config_.xmlPath, loadFailure_), "",
                                        ui::MessageIcon::Exclamation,
                                        ui::MessageButtons::YesNo) == ui::MessageAnswer::Yes;
}

bool TrendDocument::Save() {
    // The question comes before the write, so a refusal leaves the file untouched.
    if (!loadFailure_.empty() && !AgreeToReplaceDamagedFile()) {
        return false;
    }
    if (!CXML_Trends::Save(config_, Check())) {
        return false;
    }
    // Cleared only after a successful write: if the write fails, the next save asks again and the
    // changes stay marked.
    loadFailure_.clear();
    modified_ = false;
    return true;
}

} // namespace curvesheet
