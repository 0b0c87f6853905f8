#pragma once
// An element of a diagram: its place and size with their limits, pens and brushes, the container it lies in,
// its contacts and the lines attached to them, and the marks of the editor and the debugger. Each kind derives
// from it; every kind is built in three ways: from its stored row, as a copy of another element of its kind, and
// new (CreateNew) from the scheme style and what a dialog chose. The scheme style is the scheme properties
// record; each kind takes its look from its own block of it.

#include "fbdformat/FbdRecord.h"
#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_model/CFBDContact.h"
#include "studio/fbd_model/FbdGeometry.h"
#include "studio/fbd_model/FbdObjectMemory.h"
#include "studio/fbd_model/FbdStyleGroups.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace studio {

class CFBDConnection;
class CFBDSchemeVisitor;

class CFBDElement : public FbdPooledObject {
public:
    // A row of another table than the element kind's own.
    class RecordKindError : public std::invalid_argument {
    public:
        RecordKindError(int32_t kind, int32_t table);
    };

    // A line attached to the element, recorded once per line with the contact it ends at.
    struct ConnectionEntry {
        CFBDConnection* line;
        uint32_t number;
        bool input;
    };

    using ContactList = std::vector<std::unique_ptr<CFBDContact>, FbdObjectAllocator<std::unique_ptr<CFBDContact>>>;
    using ConnectionList = std::vector<ConnectionEntry, FbdObjectAllocator<ConnectionEntry>>;

    struct Size {
        int32_t width;
        int32_t height;
    };

    enum ResizeHandle : int32_t { NoHandle = 0, TopLeft = 1, TopRight = 2, BottomRight = 3, BottomLeft = 4 };

    virtual ~CFBDElement();
    CFBDElement& operator=(const CFBDElement&) = delete;

    // Takes the four commented colours and the kind's frame and contact pens and brushes from the style; the
    // kinds add their fonts.
    virtual bool ApplyStyle(const fbdformat::FbdRecord& style);
    virtual bool HitTest(int32_t x, int32_t y) const;
    virtual bool IsInRect(const FbdRect& rect) const;
    // The first contact whose box holds the point, inputs before outputs; null when none does.
    virtual CFBDContact* HitContact(int32_t x, int32_t y) const;
    // The corner handle (8 × 8 around the corner) that holds the point, which becomes the grabbed handle.
    virtual int32_t HitResizeHandle(int32_t x, int32_t y);
    virtual bool IntersectsRect(const FbdRect& rect) const;
    virtual void ClampSize();
    virtual int32_t HitSectionDivider(int32_t x, int32_t y) const;
    virtual FbdRect GetSectionDividerRect(int32_t section) const;
    virtual void MoveBy(int32_t dx, int32_t dy);
    virtual void MoveTo(int32_t x, int32_t y);
    // The rectangle a drag of the grabbed handle by (dx, dy) gives, within the size limits.
    virtual FbdRect GetResizedRect(int32_t dx, int32_t dy) const;
    virtual void SetRect(const FbdRect& rect);
    virtual void SetBounds(int32_t x, int32_t y, int32_t width, int32_t height);
    // Size limits, clamp, then the contacts spread evenly over each side.
    virtual void Relayout();
    virtual void ComputeMinSize();
    virtual void ResetMaxSize();
    virtual void Accept(CFBDSchemeVisitor& visitor) = 0;
    virtual std::string GetText() const;
    virtual void SetOutputValue(int32_t number, const std::string& text);
    // Fills a record of the kind's table; RecordKindError for another table.
    virtual void ToRecord(fbdformat::FbdRecord& record);
    // A new record of the kind's table, filled.
    fbdformat::FbdRecord MakeRecord();

    // The element takes the contact, puts it on its side in number order, and lays itself out again.
    void AddContact(std::unique_ptr<CFBDContact> contact);
    // Deletes input number n; the caller lays the element out again.
    bool RemoveContact(int32_t number);
    // Contacts are addressed by side and 1-based position; anything else is no contact.
    CFBDContact* GetContact(int64_t number, bool input) const;
    void AttachConnection(CFBDConnection* line, uint32_t number, bool input);
    void DetachConnection(CFBDConnection* line, uint32_t number, bool input);
    const ConnectionList& GetConnections() const { return connections_; }
    int32_t GetContactType(int32_t number, bool input) const;
    int32_t SetContactType(int32_t number, bool input, int32_t type);
    FbdPoint GetContactPoint(int32_t number, bool input) const;
    bool IsContactConnected(int32_t number, bool input) const;
    const ContactList& GetInputs() const { return inputs_; }
    const ContactList& GetOutputs() const { return outputs_; }

    void SetBreakpoint();
    void ClearBreakpoint();
    bool HasBreakpoint() const { return breakpoint_ != 0; }
    bool IsBreakpointEnabled() const { return breakpointEnabled_ != 0; }
    void EnableBreakpoint(bool enabled);
    void SetRunOrder(int32_t number) { runOrder_ = number; }
    int32_t GetRunOrder() const { return runOrder_; }

    int32_t GetKind() const { return kind_; }
    int32_t GetId() const { return id_; }
    void SetId(int32_t id) { id_ = id; }
    int32_t GetLevel() const { return level_; }
    void SetLevel(int32_t level) { level_ = level; }
    int32_t GetOwnerKind() const { return ownerKind_; }
    int32_t GetOwnerId() const { return ownerId_; }
    int32_t GetOwnerSection() const { return ownerSection_; }
    void SetContainer(int32_t ownerKind, int32_t ownerId, int32_t ownerSection);

    int32_t GetX() const { return x_; }
    int32_t GetY() const { return y_; }
    int32_t GetWidth() const { return width_; }
    int32_t GetHeight() const { return height_; }
    FbdRect GetRect() const { return {x_, y_, x_ + width_, y_ + height_}; }
    // The rectangle with the contacts' boxes, which stick out of its sides.
    FbdRect GetOuterRect() const;
    int32_t GetMinWidth() const { return minWidth_; }
    int32_t GetMinHeight() const { return minHeight_; }
    int32_t GetMaxWidth() const { return maxWidth_; }
    int32_t GetMaxHeight() const { return maxHeight_; }
    int32_t GetBaseMinWidth() const { return baseMinWidth_; }
    int32_t GetBaseMinHeight() const { return baseMinHeight_; }

    const FbdPen& GetLinePen() const { return linePen_; }
    void SetLinePen(const FbdPen& pen) { linePen_ = pen; }
    const FbdBrush& GetFill() const { return fill_; }
    void SetFill(const FbdBrush& brush) { fill_ = brush; }
    const FbdPen& GetContactPen() const { return contactPen_; }
    void SetContactPen(const FbdPen& pen) { contactPen_ = pen; }
    const FbdBrush& GetContactFill() const { return contactFill_; }
    void SetContactFill(const FbdBrush& brush) { contactFill_ = brush; }

    // A commented element is left out of the run order and drawn in the scheme's commented colours.
    bool IsCommented() const { return commented_; }
    void SetCommented(bool commented) { commented_ = commented; }
    int32_t GetCommentedLineColor() const { return commentedLineColor_; }
    int32_t GetCommentedFillColor() const { return commentedFillColor_; }
    int32_t GetCommentedContactLineColor() const { return commentedContactLineColor_; }
    int32_t GetCommentedContactFillColor() const { return commentedContactFillColor_; }

    FbdPoint GetLastMove() const { return lastMove_; }
    void SetLastMove(FbdPoint offset) { lastMove_ = offset; }
    bool IsSelected() const { return selected_; }
    void SetSelected(bool selected) { selected_ = selected; }
    bool IsMoving() const { return moving_; }
    void SetMoving(bool moving) { moving_ = moving; }
    int32_t GetGrabbedHandle() const { return grabbedHandle_; }
    bool IsCurrentPosition() const { return currentPosition_ != 0; }
    void SetCurrentPosition(bool current) { currentPosition_ = current ? 1 : 0; }
    // The colour of the online values at the last refresh, kept so that a repaint between refreshes shows the
    // same colours.
    int32_t GetValueColor() const { return valueColor_; }
    void SetValueColor(int32_t color) { valueColor_ = color; }

protected:
    // Only a kind's CreateNew makes the key that its constructor of a new element takes.
    struct NewElement {
        explicit NewElement() = default;
    };

    // One axis of a resize: the edge that the handle holds moves by delta within the size limits (0: none).
    struct Span {
        int32_t start;
        int32_t end;
    };
    static Span ResizedSpan(int32_t start, int32_t size, int32_t delta, bool endMoves, int32_t minimum,
                            int32_t maximum);

    // A new element (id 0) or one of a stored row, with the kind's base minimum size.
    CFBDElement(int32_t kind, int32_t id, Size baseMinimum);
    // The copy of an element: no id, copies of its contacts, no lines, no marks.
    CFBDElement(const CFBDElement& source);

    // The steps of the three ways of building, run by each kind's constructor once its own part is made, so
    // that they reach the kind's overrides.
    void BuildFromRecord(const fbdformat::FbdRecord& style, const fbdformat::FbdRecord& record);
    void BuildAsCopy(const fbdformat::FbdRecord& style, const CFBDElement& source);
    void BuildNew(const fbdformat::FbdRecord& style);

    // The kind's own fields (fonts included) from a row and into a record.
    virtual void ReadFields(const fbdformat::FbdRecord& record) = 0;
    virtual void WriteFields(fbdformat::FbdRecord& record) const = 0;
    // A copy takes the source's pens, brushes and fonts over the style's.
    virtual void CopyStyleFrom(const CFBDElement& source);
    // The contacts a kind builds itself from its fields; none in the base.
    virtual void CreateContacts();

    // Appends without laying out, for the constructors.
    void AppendContact(std::unique_ptr<CFBDContact> contact);
    // Input 1 of the logical type, which enables the statement elements.
    void AppendLogicalInput();
    // Output 1, and input 1 where asked, of the type of the operand's value.
    void AppendValueContacts(int32_t valueType, bool withInput);
    // The single input of the loop and IF blocks sits near their top, beside the caption.
    void PinInputNearTop();
    // "FBD" and the kind's style block, the prefix of its fields in the scheme properties record.
    std::string StylePrefix() const;

    int32_t x_ = 0;
    int32_t y_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t baseMinWidth_;
    int32_t baseMinHeight_;
    int32_t minWidth_ = 0;
    int32_t minHeight_ = 0;
    int32_t maxWidth_ = 0;
    int32_t maxHeight_ = 0;
    int32_t grabbedHandle_ = NoHandle;

private:
    void ReadCommonFields(const fbdformat::FbdRecord& record);
    void WriteCommonFields(fbdformat::FbdRecord& record) const;
    void LayoutSide(ContactList& contacts, int32_t contactX);

    ConnectionList connections_;
    int32_t kind_;
    int32_t id_;
    int32_t level_ = 1;
    int32_t ownerKind_ = 0;
    int32_t ownerId_ = 0;
    int32_t ownerSection_ = 0;
    FbdPen linePen_;
    FbdBrush fill_;
    FbdPen contactPen_;
    FbdBrush contactFill_;
    bool commented_ = false;
    int32_t commentedLineColor_ = 0;
    int32_t commentedFillColor_ = 0;
    int32_t commentedContactLineColor_ = 0;
    int32_t commentedContactFillColor_ = 0;
    FbdPoint lastMove_;
    ContactList inputs_;
    ContactList outputs_;
    bool selected_ = false;
    bool moving_ = false;
    int32_t runOrder_ = 0;
    int32_t breakpoint_ = 0;
    int32_t breakpointEnabled_ = 0;
    int32_t currentPosition_ = 0;
    int32_t valueColor_ = 0;
};

} // namespace studio
