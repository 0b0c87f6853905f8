/*
 * Paints one element per Visit call in two steps: the frame, then the caption over it. The frame
 * step runs through DrawFrameFrom, which lays down the current-position mark, the body, the
 * contacts, the selection handles and the breakpoint in that order. The caption step picks a text,
 * a rectangle and a format table by kind and ends in DrawCaption. Commented elements take a second
 * set of colours for body, contacts and text. Drawing state is changed between Save and Restore,
 * so one element leaves nothing behind for the next. SetDC must come before any visit.
 */
#include "studio/fbd_paint/CFBDDrawElementVisitor.h"

#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_model/CFBDElemBlockOrder.h"
#include "studio/fbd_model/CFBDElemBreak.h"
#include "studio/fbd_model/CFBDElemComment.h"
#include "studio/fbd_model/CFBDElemConditionalOp.h"
#include "studio/fbd_model/CFBDElemConstant.h"
#include "studio/fbd_model/CFBDElemDataArray.h"
#include "studio/fbd_model/CFBDElemExit.h"
#include "studio/fbd_model/CFBDElemExpression.h"
#include "studio/fbd_model/CFBDElemFunction.h"
#include "studio/fbd_model/CFBDElemMessage.h"
#include "studio/fbd_model/CFBDElemProcedureCall.h"
#include "studio/fbd_model/CFBDElemSequenceOp.h"
#include "studio/fbd_model/CFBDElemVariable.h"
#include "studio/fbd_model/CFBDElemVariableDA.h"
#include "studio/fbd_paint/FbdLabelStyle.h"
#include "studio/fbd_paint/FbdStyleObjects.h"

#include <algorithm>
#include <string>

namespace studio {

namespace {

using Formats = CFBDDrawElementVisitor::AlignmentFormats;
using namespace FbdTextFormat;

constexpr Formats PlainFormats{Left, Center, Right, Left};
// Differs from PlainFormats only in the fallback: a stored alignment of 5 is centred here and
// left-aligned there.
constexpr Formats CallFormats{Left, Center, Right, Center};
// For texts that may run over several lines: the message title, the data array and the comment.
constexpr Formats WrappedFormats{WordBreak, WordBreak | Center, WordBreak | Right, WordBreak};
// The statement blocks and variables ask for centre and right at once; the device decides between them.
constexpr Formats StatementFormats{Center, Center | Right | VCenter, Center | Right, Center};
// Stored alignment 0 is centred here too, so expressions, constants and short variable names are
// never plainly left-aligned.
constexpr Formats OperandFormats{Center, Center, Center | Right, Center};

constexpr int32_t CurrentPositionColor = Rgb(210, 0, 0);
constexpr int32_t White = Rgb(255, 255, 255);
constexpr int32_t Black = Rgb(0, 0, 0);
constexpr int32_t BreakpointLineColor = Rgb(220, 0, 0);
constexpr int32_t EnabledBreakpointColor = Rgb(200, 0, 0);
constexpr int32_t DisabledBreakpointColor = Rgb(235, 235, 235);
// The number of a numbered function is written in this size whatever its text font's size.
constexpr int32_t NumberTextSize = 10;

// A negative amount shrinks the rectangle: {0, 0, 8, 8} by -1 gives {1, 1, 7, 7}, which the
// selection handles rely on.
FbdRect Inflated(const FbdRect& rect, int32_t by) {
    return {rect.left - by, rect.top - by, rect.right + by, rect.bottom + by};
}

constexpr int32_t CaptionMargin = 2;

// The caption's usual place: the element less a margin, wider on the left for the blocks with an input beside it.
FbdRect CaptionRect(const CFBDElement& element, int32_t leftMargin = CaptionMargin) {
    // With a left margin of 10, an element at {10, 10, 110, 50} gives {20, 12, 108, 48}; the other
    // three sides keep the usual margin.
    const FbdRect rect = element.GetRect();
    return {rect.left + leftMargin, rect.top + CaptionMargin, rect.right - CaptionMargin, rect.bottom - CaptionMargin};
}

// VisitMessage calls this for message types 1 and 3 only. Both share the dictionary and event
// lines and differ in the word put before variableName.
std::string MessageText(const CFBDElemMessage::Parameters& message) {
    const std::string head = "Словарь - (" + std::to_string(message.dictionaryCode) + ") " + message.dictionaryName +
                             "\r\nСобытие - (" + std::to_string(message.eventCode) + ") " + message.eventName;
    if (message.messageType == 1)
        return head + "\r\nПеременная - " + message.variableName;
    return head + "\r\nПозиция - " + message.variableName;
}

// DrawText takes a lone "&" for a mnemonic prefix, so an expression's own ampersands are doubled.
std::string WithLiteralAmpersands(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Each ampersand is copied and then added once more, so "a&b" becomes "a&&b" and an
        // existing "a&&b" becomes "a&&&&b", which DrawText shows as the two that were written.
        out += c;
        if (c == '&')
            out += '&';
    }
    return out;
}

} // namespace

// The environment is kept by reference and must outlive the visitor. The painter pointer stays
// null until SetDC, and Painter() dereferences it without a check.
CFBDDrawElementVisitor::CFBDDrawElementVisitor(const FbdPaintEnvironment& environment) : environment_(environment) {}

uint32_t CFBDDrawElementVisitor::FormatFor(int32_t alignment, const AlignmentFormats& formats) {
    // The range is tested before the cast, since a negative alignment would turn into a huge
    // index; -1 and 3 both end at formats[3].
    return alignment >= 0 && alignment <= 2 ? formats[static_cast<size_t>(alignment)] : formats[3];
}

void CFBDDrawElementVisitor::DrawFrame(const CFBDElement& element) {
    DrawFrameFrom(element, false, nullptr);
}

void CFBDDrawElementVisitor::DrawFunctionFrame(const CFBDElemFunction& element) {
    // Both values must be non-zero for the number input to be hidden and the number to be written;
    // otherwise the function is framed like any other element, input 0 included.
    DrawFrameFrom(element, element.GetNumbering() != 0 && element.GetNumberSet() != 0, &element);
}

// The order of the steps is the layering, later ones covering earlier ones. The function pointer
// is read only when numbered is true, which is why DrawFrame may pass null together with false.
void CFBDDrawElementVisitor::DrawFrameFrom(const CFBDElement& element, bool numbered,
                                           const CFBDElemFunction* function) {
    FbdPainter& painter = Painter();
    painter.Save();
    // Drawn first because its rectangle is larger than the element: the body then goes over the
    // middle and the mark remains as a border around it.
    if (element.IsCurrentPosition())
        DrawCurrentPosition(element);

    const bool commented = element.IsCommented();
    const FbdPen& line = element.GetLinePen();
    const FbdBrush& fill = element.GetFill();
    const FbdPen& contactLine = element.GetContactPen();
    const FbdBrush& contactFill = element.GetContactFill();
    const auto brush = CreateStyleBrush(fill.style, commented ? element.GetCommentedFillColor() : fill.color);
    // When the fill style gives no brush, the body, contacts, handles and breakpoint are all left
    // out. The current-position mark is already drawn by then, and the caption still follows from
    // the Visit method.
    if (brush) {
        painter.SetPen(
            CreateStylePen(line.style, line.width, commented ? element.GetCommentedLineColor() : line.color));
        painter.SetBrush(*brush);
        // Half the line width is added on each side so that a thick line grows outwards. The
        // division is whole: a width of 4 moves the edges by 2, a width of 3 by 1, and a width of
        // 1 not at all.
        painter.Rectangle(Inflated(element.GetRect(), line.width / 2));

        const auto contactBrush =
            CreateStyleBrush(contactFill.style, commented ? element.GetCommentedContactFillColor() : contactFill.color);
        // A contact fill style without a brush drops the contacts and the function's number, but
        // the handles and the breakpoint below are still drawn.
        if (contactBrush) {
            painter.SetPen(CreateStylePen(contactLine.style, contactLine.width,
                                          commented ? element.GetCommentedContactLineColor() : contactLine.color));
            painter.SetBrush(*contactBrush);
            const auto& inputs = element.GetInputs();
            // Starting at 1 skips the number input; the bound check also covers an element without
            // inputs.
            for (size_t i = numbered ? 1 : 0; i < inputs.size(); ++i)
                painter.Rectangle(Inflated(inputs[i]->GetRect(), contactLine.width / 2));
            if (numbered) {
                const FbdFont& font = function->GetTextFont();
                // The number goes into a strip 14 high along the bottom: an element at {0, 0, 100,
                // 60} gives {2, 44, 98, 58}. DrawCaption restores what it changes, so the contact
                // pen and brush still apply to the outputs below.
                const FbdRect rect = element.GetRect();
                DrawCaption(element, {font.color, font.face, 0, font.style, font.alignment, NumberTextSize},
                            function->GetCommentedTextColor(), function->GetAlgoblockNumber(),
                            {rect.left + 2, rect.bottom - 16, rect.right - 2, rect.bottom - 2},
                            FormatFor(font.alignment, CallFormats));
            }
            for (const auto& output : element.GetOutputs())
                painter.Rectangle(Inflated(output->GetRect(), contactLine.width / 2));
        }
        // Handles come after the contacts so that a contact near a corner can't cover them.
        if (element.IsSelected())
            DrawSelectionHandles(element);
        if (element.HasBreakpoint())
            DrawBreakpoint(element);
    }
    painter.Restore();
}

// Sets pen and brush without a Save of its own, relying on the pair in DrawFrameFrom, which calls
// it right after Save and then sets its own pen and brush for the body.
void CFBDDrawElementVisitor::DrawCurrentPosition(const CFBDElement& element) {
    FbdPainter& painter = Painter();
    painter.SetPen(CreateStylePen(element.GetLinePen().style, 2,
                                  environment_.debuggedSchemeActive ? CurrentPositionColor : White));
    painter.SetBrush(*CreateStyleBrush(-1, White));
    // Five units out on every side: an element at {10, 10, 50, 30} is marked at {5, 5, 55, 35}.
    painter.Rectangle(Inflated(element.GetRect(), 5));
}

void CFBDDrawElementVisitor::DrawSelectionHandles(const CFBDElement& element) {
    const FbdRect rect = element.GetRect();
    const FbdPoint corners[] = {
        {rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
    for (const FbdPoint& corner : corners) {
        // Each handle is an 8 by 8 white square centred on the corner with a 6 by 6 black one
        // inside, so the white rim sets it off from dark lines. Corner (100, 50) gives white {96,
        // 46, 104, 54} and black {97, 47, 103, 53}.
        const FbdRect handle{corner.x - 4, corner.y - 4, corner.x + 4, corner.y + 4};
        Painter().FillRect(handle, White);
        Painter().FillRect(Inflated(handle, -1), Black);
    }
}

// Leaves its pen and brush set, so it has to stay the last step before the Restore in
// DrawFrameFrom.
void CFBDDrawElementVisitor::DrawBreakpoint(const CFBDElement& element) {
    const FbdPen& line = element.GetLinePen();
    const FbdRect rect = element.GetRect();
    Painter().SetPen(CreateStylePen(line.style, line.width, BreakpointLineColor));
    Painter().SetBrush(
        *CreateStyleBrush(6, element.IsBreakpointEnabled() ? EnabledBreakpointColor : DisabledBreakpointColor));
    // A circle 10 across in the bottom left corner, one unit in from the edges: {0, 0, 80, 40}
    // gives {1, 29, 11, 39}.
    Painter().Ellipse({rect.left + 1, rect.bottom - 11, rect.left + 11, rect.bottom - 1});
}

// The text is a view used only during the call, so callers may pass a temporary string.
// commentedColor replaces the font's own colour only while the element is commented.
void CFBDDrawElementVisitor::DrawCaption(const CFBDElement& element, const FbdFont& font, int32_t commentedColor,
                                         std::string_view text, const FbdRect& rect, uint32_t format) {
    FbdPainter& painter = Painter();
    painter.Save();
    painter.SetFont(CreateStyleFont(font.face, font.style, font.height));
    painter.SetTextColor(element.IsCommented() ? commentedColor : font.color);
    painter.DrawText(text, rect, format);
    painter.Restore();
}

// Static and given its own painter, so it works without a visitor or SetDC. It sets the font
// between Save and Restore, which leaves the caller's painter as it was.
int32_t CFBDDrawElementVisitor::CaptionWidth(FbdPainter& painter, const CFBDElement& element,
                                             const FbdPaintEnvironment& environment) {
    const bool function = element.GetKind() == fbdformat::FbdFunctionKind;
    // This check has to stay ahead of the casts below, which are valid only for functions and
    // expressions.
    if (!function && element.GetKind() != fbdformat::FbdExpressionKind)
        return 0;
    const auto& textElement = static_cast<const CFBDTextElement&>(element);
    // Prepared the way VisitFunction and VisitExpression prepare their captions; a change to the
    // text there has to be repeated here, or the width no longer fits what is drawn.
    const std::string text = function ? static_cast<const CFBDElemFunction&>(element).GetFunctionName()
                                      : WithLiteralAmpersands(element.GetText());
    const FbdFont& font = textElement.GetTextFont();
    painter.Save();
    painter.SetFont(CreateStyleFont(font.face, font.style, font.height));
    const int32_t width = painter.MeasureText(text).width;
    painter.Restore();
    // Keeps its defaults when there is no type name source. Otherwise the larger side counts
    // twice: a text 60 wide with labels reaching 12 on the left and 20 on the right needs 60 + 2 *
    // 21 = 102.
    ContactLabelReach reach;
    if (environment.typeShortName)
        reach = MeasureContactTypeReach(painter, element, environment.typeShortName);
    // The text stands in the middle, as far from either edge as the farther reaching labels.
    return width + 2 * std::max({CaptionMargin, reach.left + 1, reach.right + 1});
}

void CFBDDrawElementVisitor::VisitBlockOrder(CFBDElemBlockOrder* element) {
    DrawFrame(*element);
    const FbdFont& font = element->GetNameFont();
    DrawCaption(*element, font, element->GetCommentedNameColor(), "ПОРЯДОК", CaptionRect(*element),
                FormatFor(font.alignment, PlainFormats));
}

void CFBDDrawElementVisitor::VisitMessage(CFBDElemMessage* element) {
    DrawFrame(*element);
    const FbdFont& name = element->GetNameFont();
    const int32_t commented = element->GetCommentedTextColor();
    DrawCaption(*element, name, commented, "СООБЩЕНИЕ", CaptionRect(*element, 10),
                FormatFor(name.alignment, WrappedFormats));

    const CFBDElemMessage::Parameters& message = element->GetParameters();
    const FbdFont& font = element->GetTextFont();
    const FbdRect rect = element->GetRect();
    // The body starts below the title: with the top at 100 and a title font height of 12 it begins
    // at 116.
    const FbdRect textRect{rect.left + 10, rect.top + name.height + 4, rect.right - 4, rect.bottom - 2};
    // Type 2 shows the message's own text, types 1 and 3 the composed dictionary and event lines;
    // any other type leaves just the title.
    switch (message.messageType) {
    case 2:
        DrawCaption(*element, font, commented, message.text, textRect, FormatFor(font.alignment, PlainFormats));
        break;
    case 1:
    case 3:
        DrawCaption(*element, font, commented, MessageText(message), textRect, FormatFor(font.alignment, CallFormats));
        break;
    default:
        break;
    }
}

void CFBDDrawElementVisitor::VisitDataArray(CFBDElemDataArray* element) {
    DrawFrame(*element);
    const FbdFont& font = element->GetTextFont();
    // The number of entries follows the text after a blank, so "Table" with three entries reads
    // "Table 3", and an empty array shows 0.
    DrawCaption(*element, font, element->GetCommentedTextColor(),
                element->GetText() + " " + std::to_string(element->GetEntries().size()), CaptionRect(*element),
                FormatFor(font.alignment, WrappedFormats));
}

void CFBDDrawElementVisitor::VisitConditionalOp(CFBDElemConditionalOp* element) {
    DrawFrame(*element);
    const FbdRect rect = element->GetRect();
    const int32_t divider = element->GetDividerY();
    const FbdPen& line = element->GetLinePen();
    // DrawFrame has restored the painter by now, so the line pen, with its commented colour, must
    // be chosen again for the divider.
    Painter().Save();
    Painter().SetPen(
        CreateStylePen(line.style, line.width, element->IsCommented() ? element->GetCommentedLineColor() : line.color));
    const FbdPoint dividerLine[] = {{rect.left, divider}, {rect.right - 1, divider}};
    Painter().Polyline(dividerLine);
    Painter().Restore();

    const FbdFont& font = element->GetNameFont();
    const uint32_t format = FormatFor(font.alignment, PlainFormats);
    // The two captions stay 2 units clear of the divider: with a top of 0, a bottom of 60 and the
    // divider at 30, they take 2 to 28 and 32 to 58.
    DrawCaption(*element, font, element->GetCommentedNameColor(), "    ЕСЛИ",
                {rect.left + 5, rect.top + 2, rect.right - 2, divider - 2}, format);
    DrawCaption(*element, font, element->GetCommentedNameColor(), "    ИНАЧЕ",
                {rect.left + 5, divider + 2, rect.right - 2, rect.bottom - 2}, format);
}

void CFBDDrawElementVisitor::VisitSequenceOp(CFBDElemSequenceOp* element) {
    DrawFrame(*element);
    const FbdFont& font = element->GetNameFont();
    DrawCaption(*element, font, element->GetCommentedNameColor(), "    ДЛЯ", CaptionRect(*element, 5),
                FormatFor(font.alignment, PlainFormats));
}

void CFBDDrawElementVisitor::VisitExit(CFBDElemExit* element) {
    DrawFrame(*element);
    const FbdFont& font = element->GetNameFont();
    DrawCaption(*element, font, element->GetCommentedNameColor(), "Выход", CaptionRect(*element),
                FormatFor(font.alignment, StatementFormats));
}

void CFBDDrawElementVisitor::VisitBreak(CFBDElemBreak* element) {
    DrawFrame(*element);
    const FbdFont& font = element->GetNameFont();
    DrawCaption(*element, font, element->GetCommentedNameColor(), "Прервать", CaptionRect(*element),
                FormatFor(font.alignment, StatementFormats));
}

void CFBDDrawElementVisitor::VisitComment(CFBDElemComment* element) {
    DrawFrame(*element);
    const FbdFont& font = element->GetTextFont();
    DrawCaption(*element, font, element->GetCommentedTextColor(), element->GetCommentText(), CaptionRect(*element),
                FormatFor(font.alignment, WrappedFormats));
}

void CFBDDrawElementVisitor::VisitExpression(CFBDElemExpression* element) {
    DrawFrame(*element);
    // Changes the stored text of the element itself, so painting is not read-only here. It has to
    // run before GetText below for the caption to start at the first visible character.
    element->TrimLeadingBlanks();
    const FbdFont& font = element->GetTextFont();
    DrawCaption(*element, font, element->GetCommentedTextColor(), WithLiteralAmpersands(element->GetText()),
                CaptionRect(*element), FormatFor(font.alignment, OperandFormats));
}

void CFBDDrawElementVisitor::VisitFunction(CFBDElemFunction* element) {
    // Unlike the other kinds, a function may have its first input hidden and its number written,
    // so it needs its own frame call.
    DrawFunctionFrame(*element);
    const FbdFont& font = element->GetTextFont();
    DrawCaption(*element, font, element->GetCommentedTextColor(), element->GetFunctionName(), CaptionRect(*element),
                FormatFor(font.alignment, CallFormats));
}

void CFBDDrawElementVisitor::VisitProcedureCall(CFBDElemProcedureCall* element) {
    DrawFrame(*element);
    const FbdFont& font = element->GetTextFont();
    DrawCaption(*element, font, element->GetCommentedTextColor(), element->GetParameters().procedureName,
                CaptionRect(*element, 5), FormatFor(font.alignment, CallFormats));
}

void CFBDDrawElementVisitor::VisitConstant(CFBDElemConstant* element) {
    DrawFrame(*element);
    const FbdFont& font = element->GetTextFont();
    DrawCaption(*element, font, element->GetCommentedTextColor(), element->GetText(), CaptionRect(*element),
                FormatFor(font.alignment, OperandFormats));
}

void CFBDDrawElementVisitor::VisitVariableDA(CFBDElemVariableDA* element) {
    DrawFrame(*element);
    std::string caption;
    // Fills the string passed in, so caption has to exist before the call.
    element->GetText(caption);
    const FbdFont& font = element->GetTextFont();
    DrawCaption(*element, font, element->GetCommentedTextColor(), caption, CaptionRect(*element),
                FormatFor(font.alignment, StatementFormats));
}

void CFBDDrawElementVisitor::VisitVariable(CFBDElemVariable* element) {
    DrawFrame(*element);
    const CFBDElemVariable::Parameters& variable = element->GetParameters();
    const FbdFont& font = element->GetTextFont();
    const int32_t commented = element->GetCommentedTextColor();
    // The full name is shown only for pattern 1 with the flag set. It is always left-aligned,
    // whatever alignment is stored, with a margin of 5 on both sides; every other case falls
    // through to the short name.
    if (variable.pattern == 1 && element->GetShowFullName() != 0) {
        const FbdRect rect = element->GetRect();
        DrawCaption(*element, font, commented, element->GetDisplayText(),
                    {rect.left + 5, rect.top + 2, rect.right - 5, rect.bottom - 2}, Left);
        return;
    }
    std::string text;
    element->GetShortDbName(text);
    DrawCaption(*element, font, commented, text, CaptionRect(*element), FormatFor(font.alignment, OperandFormats));
}

} // namespace studio
