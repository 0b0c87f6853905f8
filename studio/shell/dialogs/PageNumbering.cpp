/*
 * Keeps a working copy of the page numbering choices and works out from them the example text, the
 * start label and the enabled controls. A mode choice resets the format and passes through
 * ChooseFormat unless numbering is off. Changes reach the shared settings in Confirm, except that
 * Activate writes through numbering there at once when the batch is too short.
 */
#include "studio/shell/dialogs/PageNumbering.h"

namespace studio {

namespace {

constexpr const char* PageExample = "22";
constexpr const char* SectionExample = "1-23";
constexpr const char* FileExample = "Example.lg (1 из 23)";

} // namespace

// A stored first number of 0 is opened as 1. The steps in the body depend on their order.
PageNumbering::PageNumbering(PrintSettings& settings)
    : settings_(settings), mode_(settings.numberingMode), format_(settings.numberFormat),
      firstNumber_(settings.firstNumber == 0 ? 1 : settings.firstNumber), position_(settings.numberPosition),
      crossPageMarks_(settings.crossPageMarks), markerBorders_(settings.markerBorders) {
    controls_.markerBorders = crossPageMarks_;
    // Must run before ChooseMode, because it may replace the stored mode that the next line reads.
    Activate();
    ChooseMode(settings_.numberingMode);
    // ChooseMode has just reset the format, so the stored one is put back if it is on offer.
    // Through numbering with PageOfTotal becomes PageOnly and then PageOfTotal again, still
    // showing "22". With one file a stored FileAndPage is not offered and PageOnly stays.
    const bool formatOffered = settings_.numberFormat == PrintSettings::PageOnly ||
                               settings_.numberFormat == PrintSettings::PageOfTotal ||
                               (controls_.sectionFormats && (settings_.numberFormat == PrintSettings::SectionAndPage ||
                                                             settings_.numberFormat == PrintSettings::FileAndPage));
    // ChooseFormat switches the start control on, which must stay off when there is no number.
    if (mode_ != PrintSettings::NoNumber && formatOffered) {
        ChooseFormat(settings_.numberFormat);
    }
}

void PageNumbering::Activate() {
    if (settings_.printList.size() < 2) {
        mode_ = PrintSettings::Through;
        settings_.numberingMode = PrintSettings::Through;
        controls_.perFileMode = false;
        controls_.sectionFormats = false;
    } else {
        // A longer batch only makes the per-file choice available again; a mode forced earlier is
        // not undone.
        controls_.perFileMode = true;
    }
}

void PageNumbering::ChooseMode(int mode) {
    mode_ = mode;
    switch (mode) {
    case PrintSettings::NoNumber:
        format_ = PrintSettings::NoFormat;
        controls_.pageFormat = false;
        controls_.sectionFormats = false;
        controls_.start = false;
        controls_.position = false;
        example_.clear();
        break;
    case PrintSettings::PerFile:
        startLabel_ = SectionStartLabel;
        controls_.start = true;
        controls_.position = true;
        controls_.sectionFormats = true;
        controls_.pageFormat = false;
        // A file-name format survives the change of mode and any other becomes SectionAndPage. The
        // call comes last because FileAndPage switches off the start control enabled above.
        ChooseFormat(format_ == PrintSettings::FileAndPage ? PrintSettings::FileAndPage : PrintSettings::SectionAndPage);
        break;
    // An unknown mode value is treated as through numbering.
    default:
        mode_ = PrintSettings::Through;
        startLabel_ = PageStartLabel;
        controls_.pageFormat = true;
        controls_.start = true;
        controls_.position = true;
        controls_.sectionFormats = false;
        ChooseFormat(PrintSettings::PageOnly);
        break;
    }
}

void PageNumbering::ChooseFormat(int format) {
    // Switched on first so that leaving FileAndPage, which turns it off below, brings the control
    // back.
    controls_.start = true;
    format_ = format;
    switch (format) {
    case PrintSettings::PageOnly:
        example_ = PageExample;
        break;
    case PrintSettings::SectionAndPage:
        example_ = SectionExample;
        break;
    case PrintSettings::FileAndPage:
        example_ = FileExample;
        // The file's name stands where a section number would: there is nothing to start from.
        controls_.start = false;
        break;
    default: // the page of a total keeps the example
        break;
    }
}

void PageNumbering::SetCrossPageMarks(bool marks) {
    crossPageMarks_ = marks;
    // Only the control is disabled with the marks; the chosen border value is kept and Confirm
    // still stores it.
    controls_.markerBorders = marks;
}

void PageNumbering::Confirm() {
    settings_.numberingMode = mode_;
    settings_.numberFormat = format_;
    settings_.numberPosition = position_;
    settings_.firstNumber = firstNumber_;
    settings_.crossPageMarks = crossPageMarks_;
    settings_.markerBorders = markerBorders_;
}

} // namespace studio
