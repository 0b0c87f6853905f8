/*
 * Moves style values between the selected elements and lines, the scheme's default style record
 * and the FbdSchemeStyle exchanged with the sheet. An element's kind leads to its item entry,
 * which decides whether a fill, a name font or a text font takes part, and the entry gives the
 * field prefix for the default record. Absent optionals and clear mask bits pass through the apply
 * helpers as no change. Both apply calls change the objects or the record first, then save the
 * scheme properties, for a selection only with a use-as-default box set, and commit last.
 */
#include "studio/fbd_editor/FbdStyles.h"

#include "studio/fbd_editor/FbdEditSteps.h"
#include "studio/fbd_editor/FbdSelection.h"
#include "studio/fbd_model/CFBDElemMessage.h"
#include "studio/fbd_model/CFBDNamedBlock.h"
#include "studio/fbd_model/CFBDTextElement.h"
#include "studio/fbd_model/FbdElementKinds.h"
#include "studio/fbd_storage/CFbdSchemeBuilder.h"

namespace studio {

using namespace fbdformat;

namespace {

constexpr const char* ElementStyleCaption = "Редактирование стилей.";
constexpr const char* DefaultStyleCaption = "Изменение стиля схемы";
// Covers the four style bits the sheet knows. Higher bits of a font's style word are left out of
// comparisons and survive ApplyFont even on a full reset.
constexpr std::int32_t AllStyleBits = 0xF;
// Applied only where ApplyDefaultStyle writes a face into the record; a face set on an element is
// not cut here.
constexpr std::size_t MaxFaceLength = 63;

// The field prefix of the item in the scheme's default style: "FBDFunction", "FBDFunctionCont", "FBDConnection".
std::string DefaultPrefix(const FbdStyleItem& entry) {
    if (entry.part == FbdStyleItem::Part::Lines)
        return "FBDConnection";
    const std::string prefix = FieldName("FBD", StyleBlockName(entry.kind));
    return entry.part == FbdStyleItem::Part::Contacts ? FieldName(prefix, "Cont") : prefix;
}

// Joined like the prefix above, so the text font of the function kind is found under
// "FBDFunctionText".
std::string FontPrefix(std::int32_t kind, bool name) {
    return FieldName(FieldName("FBD", StyleBlockName(kind)), name ? "Name" : "Text");
}

// Once mixed, a value stays mixed: widths 1, 1, 2, 1 give 1, 1, -1, -1, since the last 1 no longer
// equals the marker and the marker is written again.
void Merge(std::optional<std::int32_t>& shown, std::int32_t value, std::int32_t mixed, bool first) {
    if (first)
        shown = value;
    else if (shown != value)
        shown = mixed;
}

// The values the item shows for one object; size only for an element's own item.
FbdItemStyle Values(const FbdPen& pen, const FbdBrush& fill, const FbdStyleItem& entry) {
    FbdItemStyle values;
    values.lineColor = pen.color;
    values.lineWidth = pen.width;
    // An item without fill leaves the optional empty, which MergeStyle reads as nothing to merge.
    if (entry.fill)
        values.fillColor = fill.color;
    return values;
}

// Colour and width are dereferenced unchecked because Values fills both each time. Fill depends on
// the item, and the size is set only for an element's own item, so these three are tested first.
void MergeStyle(FbdItemStyle& shown, const FbdItemStyle& values, bool first) {
    Merge(shown.lineColor, *values.lineColor, MixedColour, first);
    Merge(shown.lineWidth, *values.lineWidth, MixedValue, first);
    if (values.fillColor)
        Merge(shown.fillColor, *values.fillColor, MixedColour, first);
    if (values.width)
        Merge(shown.width, *values.width, MixedValue, first);
    if (values.height)
        Merge(shown.height, *values.height, MixedValue, first);
}

void MergeFont(FbdItemFont& shown, const FbdFont& font, bool first) {
    if (first) {
        shown.face = font.face;
        shown.style = font.style & AllStyleBits;
    } else {
        if (shown.face != font.face)
            shown.face = std::string();
        // The style word keeps the first font's bits and the mask gathers each bit in which a
        // later font differs. A bold font (1) followed by a bold italic one (3) leaves style 1 and
        // mask 2: bold is shared, italic is mixed.
        shown.styleMask |= (shown.style ^ font.style) & AllStyleBits;
    }
    Merge(shown.height, font.height, MixedValue, first);
    Merge(shown.color, font.color, MixedColour, first);
}

// The brush is written even when the caller has none to change; for connection lines a throwaway
// one is passed.
void ApplyPen(FbdPen& pen, FbdBrush& fill, const FbdItemStyle& changes) {
    pen.color = changes.lineColor.value_or(pen.color);
    pen.width = changes.lineWidth.value_or(pen.width);
    fill.color = changes.fillColor.value_or(fill.color);
}

void ApplyFont(FbdFont& font, const FbdItemFont& changes) {
    font.face = changes.face.value_or(font.face);
    font.height = changes.height.value_or(font.height);
    font.color = changes.color.value_or(font.color);
    // Mask bits are cleared first and then taken from the change. A style of 5 (bold, underline)
    // with mask 3 and change 2 becomes 4 | 2 = 6: bold goes, italic comes, underline outside the
    // mask stays.
    font.style = (font.style & ~changes.styleMask) | (changes.style & changes.styleMask);
}

// The item's colours and widths in the scheme's default style.
FbdItemStyle RecordValues(const FbdRecord& style, const FbdStyleItem& entry) {
    const std::string prefix = DefaultPrefix(entry);
    FbdItemStyle values;
    values.lineColor = style.GetInt(StyleField(style, prefix, "LineColor"));
    values.lineWidth = style.GetInt(StyleField(style, prefix, "LineWidth"));
    if (entry.fill)
        values.fillColor = style.GetInt(StyleField(style, prefix, "FillColor"));
    return values;
}

// The item's values in the scheme's default style as a change that brings them all back.
FbdItemStyle DefaultValues(const FbdRecord& style, const FbdStyleItem& entry) {
    const std::string prefix = DefaultPrefix(entry);
    FbdItemStyle values = RecordValues(style, entry);
    // Contacts and lines have no size of their own, so their width and height stay absent. The
    // record holds sizes as floats, hence the conversion to scheme units.
    if (entry.part == FbdStyleItem::Part::Element) {
        values.width = ToSchemeUnits(style.GetFloat(StyleField(style, prefix, "Width")));
        values.height = ToSchemeUnits(style.GetFloat(StyleField(style, prefix, "Height")));
    }
    return values;
}

// The full mask makes the result a complete change: given to ApplyFont it replaces all four bits,
// so a bit that is off in the default is cleared too.
FbdItemFont DefaultFont(const FbdRecord& style, std::int32_t kind, bool name) {
    const FbdFont font = ReadFont(style, FontPrefix(kind, name));
    return {font.face, font.height, font.color, font.style & AllStyleBits, AllStyleBits};
}

// The element's name or text font; none for a kind without it or, when shown, with no face.
std::optional<FbdFont> ElementFont(const CFBDElement& element, bool name) {
    // A text font comes only from a text element, a name font from a named block or a message.
    // SetElementFont must keep the same branches, or a font read here would not be written back to
    // the same place.
    if (!name) {
        if (const auto* text = dynamic_cast<const CFBDTextElement*>(&element))
            return text->GetTextFont();
    } else if (const auto* block = dynamic_cast<const CFBDNamedBlock*>(&element)) {
        return block->GetNameFont();
    } else if (const auto* message = dynamic_cast<const CFBDElemMessage*>(&element)) {
        return message->GetNameFont();
    }
    return std::nullopt;
}

void SetElementFont(CFBDElement& element, bool name, const FbdFont& font) {
    if (!name) {
        if (auto* text = dynamic_cast<CFBDTextElement*>(&element))
            text->SetTextFont(font);
    } else if (auto* block = dynamic_cast<CFBDNamedBlock*>(&element)) {
        block->SetNameFont(font);
    } else if (auto* message = dynamic_cast<CFBDElemMessage*>(&element)) {
        message->SetNameFont(font);
    }
}

// Null means the sheet gave no change for the item. The pointer leads into the passed map, so it
// is good only as long as that map is neither destroyed nor loses the entry.
template <class Value> const Value* Find(const std::map<int, Value>& values, int item) {
    const auto found = values.find(item);
    return found == values.end() ? nullptr : &found->second;
}

} // namespace

FbdSchemeStyle FbdStyles::ReadSelectionStyle() const {
    FbdSchemeStyle shown;
    for (const auto& [element, flag] : selection_.GetElements()) {
        // A kind without an element item gives -1, then null, and the element adds nothing to the
        // shown style, not even its contacts.
        const FbdStyleItem* entry = FindStyleItem(ElementStyleItem(element->GetKind()));
        if (entry == nullptr)
            continue;
        // Size is added here rather than in Values, which also serves contacts and lines.
        FbdItemStyle values = Values(element->GetLinePen(), element->GetFill(), *entry);
        values.width = element->GetWidth();
        values.height = element->GetHeight();
        MergeStyle(shown.items[entry->item], values, !shown.items.contains(entry->item));
        if (const FbdStyleItem* contacts = FindStyleItem(ContactStyleItem(element->GetKind()))) {
            MergeStyle(shown.items[contacts->item],
                       Values(element->GetContactPen(), element->GetContactFill(), *contacts),
                       !shown.items.contains(contacts->item));
        }
        for (const bool name : {true, false}) {
            auto& fonts = name ? shown.nameFonts : shown.textFonts;
            const std::optional<FbdFont> font = ElementFont(*element, name);
            // Three conditions must hold before a font counts: the item offers it, the element has
            // it, and its face is not empty.
            if ((name ? entry->nameFont : entry->textFont) && font && !font->face.empty())
                MergeFont(fonts[entry->item], *font, !fonts.contains(entry->item));
        }
    }
    const FbdStyleItem& lines = *FindStyleItem(LinesStyleItem);
    for (const auto& [line, flag] : selection_.GetConnections())
        MergeStyle(shown.items[lines.item], Values(line->GetPen(), {}, lines), !shown.items.contains(lines.item));
    return shown;
}

// The element's kind must have an element item, since the entry is dereferenced unchecked;
// ApplySelectionStyle filters out the others. Fonts, frame, size and contacts are set in turn, and
// the scheme is updated once after them.
void FbdStyles::ApplyElementStyle(CFBDElement& element, const FbdSchemeStyle& changes) {
    const FbdRecord& style = scheme_->GetSchemeProperties();
    const FbdStyleItem& entry = *FindStyleItem(ElementStyleItem(element.GetKind()));
    for (const bool name : {true, false}) {
        std::optional<FbdFont> font = ElementFont(element, name);
        // Having a font is not enough: the item must offer it as well, otherwise the sheet had no
        // way to change it.
        if (!font || !(name ? entry.nameFont : entry.textFont))
            continue;
        const FbdItemFont reset = DefaultFont(style, element.GetKind(), name);
        // A restored item takes the default and ignores any single changes given for it; the frame
        // and the contacts below follow the same precedence.
        const FbdItemFont* taken = changes.fontReset.contains(entry.item)
                                       ? &reset
                                       : Find(name ? changes.nameFonts : changes.textFonts, entry.item);
        if (taken != nullptr) {
            ApplyFont(*font, *taken);
            SetElementFont(element, name, *font);
        }
    }
    const FbdItemStyle reset = DefaultValues(style, entry);
    if (const FbdItemStyle* taken =
            changes.styleReset.contains(entry.item) ? &reset : Find(changes.items, entry.item)) {
        FbdPen pen = element.GetLinePen();
        FbdBrush fill = element.GetFill();
        ApplyPen(pen, fill, *taken);
        element.SetLinePen(pen);
        element.SetFill(fill);
        // The resize is a difference, not a size: a width of 120 for an element 100 wide gives 20,
        // and an absent value gives 0. With both at 0 the resize is not called.
        const FbdPoint resize{taken->width.value_or(element.GetWidth()) - element.GetWidth(),
                              taken->height.value_or(element.GetHeight()) - element.GetHeight()};
        // A size the neighbours leave no room for stays as it was; the other values still apply.
        if (resize.x != 0 || resize.y != 0) {
            steps_.ResizeFromCorner(element, resize);
        }
    }
    // Contacts have their own item number, so they can be restored or changed while the frame
    // keeps its values, and the reverse.
    if (const FbdStyleItem* contacts = FindStyleItem(ContactStyleItem(element.GetKind()))) {
        const FbdItemStyle contactReset = DefaultValues(style, *contacts);
        if (const FbdItemStyle* taken =
                changes.styleReset.contains(contacts->item) ? &contactReset : Find(changes.items, contacts->item)) {
            FbdPen pen = element.GetContactPen();
            FbdBrush fill = element.GetContactFill();
            ApplyPen(pen, fill, *taken);
            element.SetContactPen(pen);
            element.SetContactFill(fill);
        }
    }
    // This follows the last setter, so the scheme is updated from the final look and size, and
    // only then is the element offered as its kind's default.
    scheme_->UpdateElement(element.GetKind(), element.GetId(), FbdScheme::RowAndRoute);
    scheme_->StoreDefaultStyle(element, changes.fontAsDefault, changes.styleAsDefault);
}

int FbdStyles::ApplySelectionStyle(const FbdSchemeStyle& changes) {
    // Without a scheme or a selection the call returns 0 before anything is touched, so no undo
    // step appears. Past this point it commits and returns 1, even when the changes are empty.
    if (!scheme_ || (selection_.GetElements().empty() && selection_.GetConnections().empty()))
        return 0;
    for (const auto& [element, flag] : selection_.GetElements()) {
        if (FindStyleItem(ElementStyleItem(element->GetKind())) != nullptr)
            ApplyElementStyle(*element, changes);
    }
    const FbdStyleItem& lines = *FindStyleItem(LinesStyleItem);
    // Lines share one item, so the reset values are read once, before the loop, and serve each
    // selected line.
    const FbdItemStyle reset = DefaultValues(scheme_->GetSchemeProperties(), lines);
    const FbdItemStyle* taken = changes.styleReset.contains(lines.item) ? &reset : Find(changes.items, lines.item);
    for (const auto& [line, flag] : selection_.GetConnections()) {
        FbdPen pen = line->GetPen();
        FbdBrush none;
        if (taken != nullptr)
            ApplyPen(pen, none, *taken);
        line->SetPen(pen);
        scheme_->UpdateElement(FbdConnectionKind, line->GetId(), FbdScheme::RowOnly);
        if (changes.styleAsDefault)
            scheme_->StoreConnectionStyle(*line);
    }
    // Elements and lines have by now handed over their defaults, so one save covers them all;
    // without either box the properties are not saved.
    if (changes.styleAsDefault || changes.fontAsDefault)
        scheme_->SaveSchemeProperties();
    steps_.CommitEdit(ElementStyleCaption);
    return 1;
}

FbdSchemeStyle FbdStyles::ReadDefaultStyle() const {
    FbdSchemeStyle shown;
    if (!scheme_)
        return shown;
    const FbdRecord& style = scheme_->GetSchemeProperties();
    // The loop runs over item numbers, not table rows, so 23 yields no entry and is skipped.
    for (int item = 0; item <= LastStyleItem; ++item) {
        const FbdStyleItem* entry = FindStyleItem(item);
        if (entry == nullptr)
            continue;
        // RecordValues is used instead of DefaultValues, which would add the sizes.
        shown.items[item] = RecordValues(style, *entry);
        if (entry->nameFont)
            shown.nameFonts[item] = DefaultFont(style, entry->kind, true);
        if (entry->textFont)
            shown.textFonts[item] = DefaultFont(style, entry->kind, false);
    }
    for (auto* fonts : {&shown.nameFonts, &shown.textFonts}) {
        // DefaultFont sets the full mask for use as a reset. In a shown style a mask bit means
        // mixed, and a single record has nothing to differ from, so the masks are cleared.
        for (auto& [item, font] : *fonts)
            font.styleMask = 0;
    }
    return shown;
}

int FbdStyles::ApplyDefaultStyle(const FbdSchemeStyle& changes) {
    if (!scheme_)
        return 0;
    FbdRecord& style = scheme_->GetSchemeProperties();
    for (const auto& [item, taken] : changes.items) {
        const FbdStyleItem* entry = FindStyleItem(item);
        if (entry == nullptr)
            continue;
        const std::string prefix = DefaultPrefix(*entry);
        // The stored values stand in for the absent ones, so a field the user left alone is
        // written back unchanged. Width and height in the changes are not used here.
        const FbdItemStyle stored = RecordValues(style, *entry);
        style.SetInt(StyleField(style, prefix, "LineColor"), taken.lineColor.value_or(*stored.lineColor));
        style.SetInt(StyleField(style, prefix, "LineWidth"), taken.lineWidth.value_or(*stored.lineWidth));
        if (entry->fill)
            style.SetInt(StyleField(style, prefix, "FillColor"), taken.fillColor.value_or(*stored.fillColor));
    }
    for (const bool name : {true, false}) {
        for (const auto& [item, taken] : name ? changes.nameFonts : changes.textFonts) {
            const FbdStyleItem* entry = FindStyleItem(item);
            // A font entry for an item that does not offer that font is passed over, so no font
            // fields are written for it.
            if (entry == nullptr || !(name ? entry->nameFont : entry->textFont))
                continue;
            const std::string prefix = FontPrefix(entry->kind, name);
            // The font is read whole from the record, changed and written back whole, which keeps
            // the parts the change leaves absent and the style bits outside its mask.
            FbdFont font = ReadFont(style, prefix);
            ApplyFont(font, taken);
            style.SetText(StyleField(style, prefix, "Font"), font.face.substr(0, MaxFaceLength));
            style.SetFloat(StyleField(style, prefix, "Height"), static_cast<float>(font.height));
            style.SetInt(StyleField(style, prefix, "Color"), font.color);
            style.SetInt(StyleField(style, prefix, "Style"), font.style);
        }
    }
    // The save comes before the commit, as in ApplySelectionStyle. This step goes straight to the
    // scheme because no element is edited.
    scheme_->SaveSchemeProperties();
    scheme_->CommitUndoStep(DefaultStyleCaption);
    return 1;
}

} // namespace studio
