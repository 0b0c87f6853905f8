/*
 * Holds what diagram elements share: place, size, colours, contacts, attached lines, breakpoint
 * state and the exchange with scheme records. A derived constructor ends with BuildFromRecord,
 * BuildAsCopy or BuildNew, which apply the style, fill in the element and finish with Relayout.
 * Relayout derives the size limits, clamps the size and places the contacts, so changes of place,
 * size or contacts have to be followed by it. The element owns its contacts, in two lists sorted
 * by number, but keeps plain pointers to the lines attached to them.
 */
#include "studio/fbd_model/CFBDElement.h"

#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_model/FbdElementKinds.h"

#include <algorithm>

using fbdformat::FbdField;

namespace studio {

using fbdformat::FbdRecord;

CFBDElement::RecordKindError::RecordKindError(int32_t kind, int32_t table)
    : std::invalid_argument("a row of table " + std::to_string(table) + " for an element of kind " +
                            std::to_string(kind)) {}

// The base minimum is the frame without contacts; ComputeMinSize adds the room they need to its
// height.
CFBDElement::CFBDElement(int32_t kind, int32_t id, Size baseMinimum)
    : baseMinWidth_(baseMinimum.width), baseMinHeight_(baseMinimum.height), kind_(kind), id_(id) {}

// The copy gets ID 0 and contacts of its own that name it as their element. The run order,
// breakpoint and attached lines are not taken over, while level and container are.
CFBDElement::CFBDElement(const CFBDElement& source)
    : x_(source.x_), y_(source.y_), width_(source.width_), height_(source.height_), baseMinWidth_(source.baseMinWidth_),
      baseMinHeight_(source.baseMinHeight_), kind_(source.kind_), id_(0), level_(source.level_),
      ownerKind_(source.ownerKind_), ownerId_(source.ownerId_), ownerSection_(source.ownerSection_),
      linePen_(source.linePen_), fill_(source.fill_), contactPen_(source.contactPen_),
      contactFill_(source.contactFill_), commented_(source.commented_) {
    for (const auto& contact : source.inputs_)
        inputs_.push_back(std::make_unique<CFBDContact>(this, *contact));
    for (const auto& contact : source.outputs_)
        outputs_.push_back(std::make_unique<CFBDContact>(this, *contact));
}

CFBDElement::~CFBDElement() = default;

// The order matters: the style gives defaults that the record's own colours then replace,
// CreateContacts may depend on fields just read, such as a variable's value type, and the layout
// needs the contacts.
void CFBDElement::BuildFromRecord(const FbdRecord& style, const FbdRecord& record) {
    ApplyStyle(style);
    ReadCommonFields(record);
    ReadFields(record);
    CreateContacts();
    Relayout();
}

// The style is applied for the colours of a commented element; the source's own pens and brushes
// then replace the others. CreateContacts is left out because the copy constructor has already
// made the contacts, and a second call would double them.
void CFBDElement::BuildAsCopy(const FbdRecord& style, const CFBDElement& source) {
    ApplyStyle(style);
    CopyStyleFrom(source);
    Relayout();
}

// There is no record to give a size, so the style gives it; Relayout then raises it where it is
// below the minimum.
void CFBDElement::BuildNew(const FbdRecord& style) {
    const std::string prefix = StylePrefix();
    width_ = ToSchemeUnits(style.GetFloat(StyleField(style, prefix, "Width")));
    height_ = ToSchemeUnits(style.GetFloat(StyleField(style, prefix, "Height")));
    ApplyStyle(style);
    CreateContacts();
    Relayout();
}

std::string CFBDElement::StylePrefix() const {
    return FieldName("FBD", StyleBlockName(kind_));
}

bool CFBDElement::ApplyStyle(const FbdRecord& style) {
    commentedLineColor_ = style.GetInt(FbdField::FBDIsCommentLineColor);
    commentedFillColor_ = style.GetInt(FbdField::FBDIsCommentFillColor);
    commentedContactLineColor_ = style.GetInt(FbdField::FBDIsCommentContLineColor);
    commentedContactFillColor_ = style.GetInt(FbdField::FBDIsCommentContFillColor);
    const std::string frame = StylePrefix();
    linePen_ = ReadPen(style, frame);
    fill_ = ReadBrush(style, frame);
    const std::string contact = FieldName(frame, "Cont");
    // A style without contact colours for this kind leaves the contact pen and brush as they are.
    if (HasField(style, FieldName(contact, "LineColor"))) {
        contactPen_ = ReadPen(style, contact);
        contactFill_ = ReadBrush(style, contact);
    }
    return true;
}

void CFBDElement::CopyStyleFrom(const CFBDElement& source) {
    linePen_ = source.linePen_;
    fill_ = source.fill_;
    contactPen_ = source.contactPen_;
    contactFill_ = source.contactFill_;
}

void CFBDElement::CreateContacts() {}

void CFBDElement::ReadCommonFields(const FbdRecord& record) {
    // Checked before any field is read, so a row of another kind's table throws instead of being
    // taken for this one. The ID is not read here: the constructor has received it.
    if (record.Table().instance != kind_)
        throw RecordKindError(kind_, record.Table().instance);
    level_ = record.GetInt(FbdField::FBDLevel);
    ownerKind_ = record.GetInt(FbdField::FBDOwnerTable);
    ownerId_ = record.GetInt(FbdField::FBDOwnerNumber);
    ownerSection_ = record.GetInt(FbdField::FBDOwnerSection);
    x_ = ToSchemeUnits(record.GetFloat(FbdField::FBDLeft));
    y_ = ToSchemeUnits(record.GetFloat(FbdField::FBDTop));
    width_ = ToSchemeUnits(record.GetFloat(FbdField::FBDWidth));
    height_ = ToSchemeUnits(record.GetFloat(FbdField::FBDHeight));
    linePen_ = ReadPen(record, "FBD");
    fill_ = ReadBrush(record, "FBD");
    // Not every table has the contact colours, the comment flag and the run order. Where a field
    // is absent, the value set earlier stays.
    if (HasField(record, FbdField::FBDContLineColor)) {
        contactPen_ = ReadPen(record, "FBDCont");
        contactFill_ = ReadBrush(record, "FBDCont");
    }
    if (HasField(record, FbdField::FBDComment))
        commented_ = record.GetBool(FbdField::FBDComment);
    if (HasField(record, FbdField::FBDRunOrder))
        runOrder_ = record.GetInt(FbdField::FBDRunOrder);
}

// The counterpart of ReadCommonFields: a field added to one belongs in the other, with the same
// test where a table may lack it.
void CFBDElement::WriteCommonFields(FbdRecord& record) const {
    if (record.Table().instance != kind_)
        throw RecordKindError(kind_, record.Table().instance);
    record.SetInt(FbdField::RecordID, id_);
    record.SetInt(FbdField::FBDLevel, level_);
    record.SetInt(FbdField::FBDOwnerTable, ownerKind_);
    record.SetInt(FbdField::FBDOwnerNumber, ownerId_);
    record.SetInt(FbdField::FBDOwnerSection, ownerSection_);
    record.SetFloat(FbdField::FBDLeft, static_cast<float>(x_));
    record.SetFloat(FbdField::FBDTop, static_cast<float>(y_));
    record.SetFloat(FbdField::FBDWidth, static_cast<float>(width_));
    record.SetFloat(FbdField::FBDHeight, static_cast<float>(height_));
    WritePen(record, "FBD", linePen_);
    WriteBrush(record, "FBD", fill_);
    if (HasField(record, FbdField::FBDContLineColor)) {
        WritePen(record, "FBDCont", contactPen_);
        WriteBrush(record, "FBDCont", contactFill_);
    }
    if (HasField(record, FbdField::FBDComment))
        record.SetBool(FbdField::FBDComment, commented_);
    if (HasField(record, FbdField::FBDRunOrder))
        record.SetInt(FbdField::FBDRunOrder, runOrder_);
}

void CFBDElement::ToRecord(FbdRecord& record) {
    WriteCommonFields(record);
    WriteFields(record);
}

FbdRecord CFBDElement::MakeRecord() {
    FbdRecord record(fbdformat::SchemeTable(kind_));
    ToRecord(record);
    return record;
}

bool CFBDElement::HitTest(int32_t x, int32_t y) const {
    return GetRect().Contains(x, y);
}

// Two opposite corners inside mean that the whole frame is inside. Contacts that stick out are not
// counted.
bool CFBDElement::IsInRect(const FbdRect& rect) const {
    return rect.Contains(x_, y_) && rect.Contains(x_ + width_, y_ + height_);
}

// Inputs are tried before outputs, and the first contact hit is returned.
CFBDContact* CFBDElement::HitContact(int32_t x, int32_t y) const {
    for (const ContactList* side : {&inputs_, &outputs_}) {
        for (const auto& contact : *side) {
            if (contact->HitTest(x, y))
                return contact.get();
        }
    }
    return nullptr;
}

// Remembers the corner grabbed, which GetResizedRect uses until the next call. The corners run
// clockwise from the top left, in the order of the handle numbers from 1, so the table and the
// numbers must be changed together. A point within 4 units of a corner in both directions grabs
// it; where two corners overlap, the earlier one wins.
int32_t CFBDElement::HitResizeHandle(int32_t x, int32_t y) {
    const FbdPoint corners[] = {{x_, y_}, {x_ + width_, y_}, {x_ + width_, y_ + height_}, {x_, y_ + height_}};
    grabbedHandle_ = NoHandle;
    for (int32_t handle = TopLeft; handle <= BottomLeft; ++handle) {
        const FbdPoint corner = corners[handle - 1];
        if (FbdRect{corner.x - 4, corner.y - 4, corner.x + 4, corner.y + 4}.Contains(x, y)) {
            grabbedHandle_ = handle;
            break;
        }
    }
    return grabbedHandle_;
}

bool CFBDElement::IntersectsRect(const FbdRect& rect) const {
    return GetRect().Intersects(rect);
}

// A maximum of 0 means no limit. The maximum is applied last, so it wins if it is below the
// minimum.
void CFBDElement::ClampSize() {
    width_ = std::max(width_, minWidth_);
    height_ = std::max(height_, minHeight_);
    if (maxWidth_ > 0)
        width_ = std::min(width_, maxWidth_);
    if (maxHeight_ > 0)
        height_ = std::min(height_, maxHeight_);
}

int32_t CFBDElement::HitSectionDivider(int32_t, int32_t) const {
    return 0;
}

FbdRect CFBDElement::GetSectionDividerRect(int32_t section) const {
    return section == 0 ? GetRect() : FbdRect{};
}

void CFBDElement::MoveBy(int32_t dx, int32_t dy) {
    MoveTo(x_ + dx, y_ + dy);
}

void CFBDElement::MoveTo(int32_t x, int32_t y) {
    x_ = x;
    y_ = y;
    Relayout();
}

// Moves one end of a span and holds the other. A limit shortens or lengthens the move itself, so
// the fixed end stays put. With start 100, size 80, a moving start, delta 40 and minimum 50, the
// size would be 40; delta becomes 30 and the span runs from 130 to 180. A limit of 0 is not
// applied.
CFBDElement::Span CFBDElement::ResizedSpan(int32_t start, int32_t size, int32_t delta, bool endMoves, int32_t minimum,
                                           int32_t maximum) {
    const int32_t resized = endMoves ? size + delta : size - delta;
    if (maximum > 0 && resized > maximum)
        delta = endMoves ? maximum - size : size - maximum;
    if (minimum > 0 && resized < minimum)
        delta = endMoves ? minimum - size : size - minimum;
    return endMoves ? Span{start, start + size + delta} : Span{start + delta, start + size};
}

// Works out the frame for a drag without changing the element; SetRect puts it into effect. The
// corner opposite the grabbed one stays where it is, and without a grabbed corner the frame is
// returned as it stands.
FbdRect CFBDElement::GetResizedRect(int32_t dx, int32_t dy) const {
    if (grabbedHandle_ == NoHandle)
        return GetRect();
    const bool rightMoves = grabbedHandle_ == TopRight || grabbedHandle_ == BottomRight;
    const bool bottomMoves = grabbedHandle_ == BottomRight || grabbedHandle_ == BottomLeft;
    const Span horizontal = ResizedSpan(x_, width_, dx, rightMoves, minWidth_, maxWidth_);
    const Span vertical = ResizedSpan(y_, height_, dy, bottomMoves, minHeight_, maxHeight_);
    return {horizontal.start, vertical.start, horizontal.end, vertical.end};
}

void CFBDElement::SetRect(const FbdRect& rect) {
    SetBounds(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

// The left and top are taken as given, so a size raised to its minimum grows to the right and
// down. A maximum counts here when it is above the minimum.
void CFBDElement::SetBounds(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (minWidth_ > 0 && width < minWidth_)
        width = minWidth_;
    if (maxWidth_ > 0 && maxWidth_ > minWidth_ && maxWidth_ < width)
        width = maxWidth_;
    if (minHeight_ > 0 && height < minHeight_)
        height = minHeight_;
    if (maxHeight_ > 0 && maxHeight_ > minHeight_ && maxHeight_ < height)
        height = maxHeight_;
    x_ = x;
    y_ = y;
    width_ = width;
    height_ = height;
    Relayout();
}

// The minimum depends on the number of contacts and must be known before clamping. The outputs
// stand on the right edge, so they are placed after the width is final.
void CFBDElement::Relayout() {
    ComputeMinSize();
    ResetMaxSize();
    ClampSize();
    LayoutSide(inputs_, x_ - 4);
    LayoutSide(outputs_, x_ + width_ - 4);
}

void CFBDElement::LayoutSide(ContactList& contacts, int32_t contactX) {
    if (contacts.empty())
        return;
    // The spacing is a float, as the contact tops have always been computed, so that they fall on the same
    // whole units.
    const auto count = static_cast<int32_t>(contacts.size());
    // The height left over is shared out above, between and below the contacts: 30 spare units and
    // two contacts give three gaps of 10. At the minimum height the fuller side has gaps of 0.
    const float gap =
        static_cast<float>(height_ - baseMinHeight_ - CFBDContact::Size * count) / static_cast<float>(count + 1);
    // Half of the base height stays free above the first gap, in whole units: 31 gives 15.
    const auto top = static_cast<float>(y_ + baseMinHeight_ / 2);
    for (int32_t i = 0; i < count; ++i) {
        const float contactY = top + static_cast<float>(i + 1) * gap + static_cast<float>(CFBDContact::Size * i);
        contacts[static_cast<std::size_t>(i)]->SetPosition(contactX, static_cast<int32_t>(contactY));
    }
}

void CFBDElement::ComputeMinSize() {
    minWidth_ = baseMinWidth_;
    // The side with more contacts decides the height, so both sides fit.
    minHeight_ = CFBDContact::Size * static_cast<int32_t>(std::max(inputs_.size(), outputs_.size())) + baseMinHeight_;
}

void CFBDElement::ResetMaxSize() {
    maxWidth_ = 0;
    maxHeight_ = 0;
}

// For blocks whose input belongs at a fixed height near the top; to be called after the contacts
// have been laid out. Without inputs it does nothing.
void CFBDElement::PinInputNearTop() {
    if (!inputs_.empty())
        inputs_.front()->SetPosition(x_ - 4, y_ + 6);
}

std::string CFBDElement::GetText() const {
    return {};
}

void CFBDElement::SetOutputValue(int32_t number, const std::string& text) {
    if (CFBDContact* contact = GetContact(number, false))
        contact->SetValue(text);
}

// Does no layout, so that the build steps can add several contacts and lay them out once;
// AddContact does both.
void CFBDElement::AppendContact(std::unique_ptr<CFBDContact> contact) {
    // In number order, after any contact of the same number; contacts mostly come in order, so this is an append.
    ContactList& side = contact->IsInput() ? inputs_ : outputs_;
    const auto at = std::upper_bound(side.begin(), side.end(), contact->GetNumber(),
                                     [](int32_t number, const auto& other) { return number < other->GetNumber(); });
    side.insert(at, std::move(contact));
}

void CFBDElement::AppendLogicalInput() {
    AppendContact(std::make_unique<CFBDContact>(this, true, 1, FbdLogical, ""));
}

void CFBDElement::AppendValueContacts(int32_t valueType, bool withInput) {
    if (withInput)
        AppendContact(std::make_unique<CFBDContact>(this, true, 1, valueType, ""));
    AppendContact(std::make_unique<CFBDContact>(this, false, 1, valueType, ""));
}

void CFBDElement::AddContact(std::unique_ptr<CFBDContact> contact) {
    AppendContact(std::move(contact));
    Relayout();
}

// Removes by place in the list, as GetContact finds it: with input 2 gone, the former third input
// is found under 2. No layout is done here.
bool CFBDElement::RemoveContact(int32_t number) {
    if (GetContact(number, true) == nullptr)
        return false;
    inputs_.erase(inputs_.begin() + (number - 1));
    return true;
}

// The number is used as a place counted from 1 and is not compared with the contact's own number,
// so the two agree while the numbers run from 1 without gaps or repeats. Zero, negative and too
// large numbers give null.
CFBDContact* CFBDElement::GetContact(int64_t number, bool input) const {
    const ContactList& side = input ? inputs_ : outputs_;
    if (number < 1 || number > static_cast<int64_t>(side.size()))
        return nullptr;
    return side[static_cast<std::size_t>(number - 1)].get();
}

void CFBDElement::AttachConnection(CFBDConnection* line, uint32_t number, bool input) {
    CFBDContact* contact = GetContact(number, input);
    if (contact == nullptr)
        return;
    // Outputs are not marked as connected here, nor unmarked in DetachConnection.
    if (input)
        contact->SetConnected(true);
    // A line is recorded once, by its pointer: attaching it again keeps the number and side of the
    // first entry.
    const bool known = std::any_of(connections_.begin(), connections_.end(),
                                   [line](const ConnectionEntry& entry) { return entry.line == line; });
    if (!known)
        connections_.push_back({line, number, input});
}

void CFBDElement::DetachConnection(CFBDConnection* line, uint32_t number, bool input) {
    // The line is forgotten even when its contact has gone meanwhile, or the element would keep a line that is
    // about to be deleted.
    CFBDContact* contact = GetContact(number, input);
    if (contact != nullptr && input)
        contact->SetConnected(false);
    std::erase_if(connections_, [line](const ConnectionEntry& entry) { return entry.line == line; });
}

int32_t CFBDElement::GetContactType(int32_t number, bool input) const {
    const CFBDContact* contact = GetContact(number, input);
    return contact == nullptr ? -1 : contact->GetDataType();
}

// Changes the contact alone, not the lines attached to it. Returns 1 when done and -1 when there
// is no such contact, as GetContactType does for a missing one.
int32_t CFBDElement::SetContactType(int32_t number, bool input, int32_t type) {
    CFBDContact* contact = GetContact(number, input);
    if (contact == nullptr)
        return -1;
    contact->SetDataType(type);
    return 1;
}

// Contacts reach over the frame's edge, inputs by 4 units on the left, so the frame is widened to
// take in the box of each contact.
FbdRect CFBDElement::GetOuterRect() const {
    FbdRect outer = GetRect();
    for (const ContactList* contacts : {&inputs_, &outputs_}) {
        for (const auto& contact : *contacts) {
            const FbdRect box = contact->GetRect();
            outer = {std::min(outer.left, box.left), std::min(outer.top, box.top), std::max(outer.right, box.right),
                     std::max(outer.bottom, box.bottom)};
        }
    }
    return outer;
}

// A missing contact gives a default point, not an error; a caller that must tell the two apart has
// to ask GetContact.
FbdPoint CFBDElement::GetContactPoint(int32_t number, bool input) const {
    const CFBDContact* contact = GetContact(number, input);
    return contact == nullptr ? FbdPoint{} : contact->GetConnectionPoint();
}

bool CFBDElement::IsContactConnected(int32_t number, bool input) const {
    const CFBDContact* contact = GetContact(number, input);
    return contact != nullptr && contact->IsConnected();
}

void CFBDElement::SetBreakpoint() {
    breakpoint_ = 1;
    breakpointEnabled_ = 1;
}

void CFBDElement::ClearBreakpoint() {
    breakpoint_ = 0;
    breakpointEnabled_ = 0;
}

// Switching off keeps the breakpoint, so it can be switched on again. Without a breakpoint the
// call has no effect, which keeps the enabled flag from being set alone.
void CFBDElement::EnableBreakpoint(bool enabled) {
    if (breakpoint_ != 0)
        breakpointEnabled_ = enabled ? 1 : 0;
}

// Records the container's kind, ID and section as given; the element is neither moved nor laid out
// again.
void CFBDElement::SetContainer(int32_t ownerKind, int32_t ownerId, int32_t ownerSection) {
    ownerKind_ = ownerKind;
    ownerId_ = ownerId;
    ownerSection_ = ownerSection;
}

} // namespace studio
