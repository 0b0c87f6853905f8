// The default look of each kind, taken from an element of that kind.

#include "studio/fbd_model/CFBDElemMessage.h"
#include "studio/fbd_model/CFBDNamedBlock.h"
#include "studio/fbd_model/CFBDTextElement.h"
#include "studio/fbd_model/FbdElementKinds.h"
#include "studio/fbd_storage/CFbdSchemeBuilder.h"

namespace studio {

namespace {

// The font goes in under the prefix with the character set the record already holds.
void StoreFont(fbdformat::FbdRecord& properties, const std::string& prefix, FbdFont font) {
    // The font is a copy, so only the stored style is affected; the record's language must be read
    // before WriteFont overwrites the block.
    font.language = ReadFont(properties, prefix).language;
    WriteFont(properties, prefix, font);
}

} // namespace

// Copies an element's look into the properties held in memory, frame and text independently of
// each other; nothing is saved here.
void CFbdSchemeBuilder::StoreDefaultStyle(const CFBDElement& element, bool text, bool frame) {
    const std::string prefix = FieldName("FBD", StyleBlockName(element.GetKind()));
    // The bare prefix means the kind has no style block of its own, so there is nowhere to store a
    // look.
    if (prefix == "FBD")
        return;
    if (frame) {
        properties_.SetFloat(StyleField(properties_, prefix, "Width"), static_cast<float>(element.GetWidth()));
        properties_.SetFloat(StyleField(properties_, prefix, "Height"), static_cast<float>(element.GetHeight()));
        WritePen(properties_, prefix, element.GetLinePen());
        WriteBrush(properties_, prefix, element.GetFill());
        const std::string contact = FieldName(prefix, "Cont");
        // Not each kind has contact fields; the presence of LineColor decides for the contact pen
        // and brush together.
        if (HasField(properties_, FieldName(contact, "LineColor"))) {
            WritePen(properties_, contact, element.GetContactPen());
            WriteBrush(properties_, contact, element.GetContactFill());
        }
    }
    if (!text)
        return;
    // These casts are separate tests, not alternatives: each class keeps its font under its own
    // prefix, and an element matching none stores no font.
    if (const auto* textElement = dynamic_cast<const CFBDTextElement*>(&element))
        StoreFont(properties_, FieldName(prefix, "Text"), textElement->GetTextFont());
    if (const auto* block = dynamic_cast<const CFBDNamedBlock*>(&element))
        StoreFont(properties_, FieldName(prefix, "Name"), block->GetNameFont());
    if (const auto* message = dynamic_cast<const CFBDElemMessage*>(&element))
        StoreFont(properties_, FieldName(prefix, "Name"), message->GetNameFont());
}

// Lines share one style block, so no kind lookup is needed.
void CFbdSchemeBuilder::StoreConnectionStyle(const CFBDConnection& line) {
    WritePen(properties_, "FBDConnection", line.GetPen());
}

} // namespace studio
