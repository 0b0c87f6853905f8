#pragma once
// The "Параметры" page of the print settings apart from its window: the numbering mode and number format the
// user picks, the example and label they show, and which controls each choice enables. Fewer than two files
// in the batch force through numbering, since a section per file needs files to number.

#include "studio/shell/services/PrintSettings.h"

#include <string>

namespace studio {

struct PageNumberingControls {
    bool perFileMode = true;       // "Для каждого файла"
    bool pageFormat = true;        // "<№Стр>"
    bool sectionFormats = true;    // "<№ Раздела> -< №Стр.>" and "<Имя файла>(<№Стр.>из<Всего стр>)"
    bool start = true;             // the start number and its label
    bool position = true;          // the group "Номер", "Расположение" and its label
    bool markerBorders = false;    // "Печатать границы маркеров"
};

class PageNumbering {
public:
    static constexpr const char* PageStartLabel = "<№ Страницы> начинать с";
    static constexpr const char* SectionStartLabel = "<№ Раздела> начинать с";

    // Loads the page from the settings as it opens; through numbering is forced at once when the batch has
    // fewer than two files.
    explicit PageNumbering(PrintSettings& settings);

    // The page became active again: the batch may have changed.
    void Activate();
    void ChooseMode(int mode);
    void ChooseFormat(int format);
    void SetCrossPageMarks(bool marks);
    void SetMarkerBorders(bool borders) { markerBorders_ = borders; }
    void SetPosition(int position) { position_ = position; }
    void SetFirstNumber(int number) { firstNumber_ = number; }
    // The sheet's "OK": the six values go to the settings.
    void Confirm();

    int GetMode() const { return mode_; }
    int GetFormat() const { return format_; }
    int GetFirstNumber() const { return firstNumber_; }
    int GetPosition() const { return position_; }
    bool GetCrossPageMarks() const { return crossPageMarks_; }
    bool GetMarkerBorders() const { return markerBorders_; }
    const std::string& GetExample() const { return example_; }
    const std::string& GetStartLabel() const { return startLabel_; }
    const PageNumberingControls& GetControls() const { return controls_; }

private:
    PrintSettings& settings_;
    int mode_;
    int format_;
    int firstNumber_;
    int position_;
    bool crossPageMarks_;
    bool markerBorders_;
    std::string example_;
    std::string startLabel_ = PageStartLabel;
    PageNumberingControls controls_;
};

} // namespace studio
