#pragma once
// A line that carries the value of one element's output to one element's input. Its route is a polyline of
// horizontal and vertical segments in scheme units, from the output's connection point (beyond the inversion
// circle when the output is inverted) to the input's. The line knows its elements but owns neither; the
// scheme's connection map owns the line. Built like the elements in three ways: from its stored row (the
// storage then adds the route points and links the elements), as a copy for a paste, and new between two
// contacts.

#include "fbdformat/FbdRecord.h"
#include "studio/fbd_model/FbdGeometry.h"
#include "studio/fbd_model/FbdObjectMemory.h"
#include "studio/fbd_model/FbdPageCrossing.h"
#include "studio/fbd_model/FbdStyleGroups.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace studio {

class CFBDElement;
class CFBDSchemeVisitor;

class CFBDConnection : public FbdPooledObject {
public:
    // A point of the route with the id of its row (0 until stored) and the key that orders the stored points.
    struct RoutePoint {
        int32_t id = 0;
        uint32_t number = 0;
        int32_t x = 0;
        int32_t y = 0;

        bool operator==(const RoutePoint&) const = default;
    };

    // The output and the input a new line joins, by contact number on each side.
    struct Ends {
        CFBDElement* source = nullptr;
        int32_t outputNumber = 0;
        bool outputInverted = false;
        CFBDElement* destination = nullptr;
        int32_t inputNumber = 0;
        bool inputInverted = false;
    };

    // The segment a hit test grabbed, from point first to point second = first + 1.
    struct Segment {
        uint32_t first = 0;
        uint32_t second = 0;
    };

    // From a stored row: the row's pen and comment over the style's; no route yet and no elements linked.
    CFBDConnection(const fbdformat::FbdRecord& style, const fbdformat::FbdRecord& record);
    // The copy pasted as a new line: no id, no elements linked, its route points without rows.
    CFBDConnection(const fbdformat::FbdRecord& style, const CFBDConnection& source);
    // A new line between two contacts, routed between their connection points; a missing contact is taken at
    // (0, 0). The editor attaches it to the contacts.
    CFBDConnection(const fbdformat::FbdRecord& style, const Ends& ends);
    CFBDConnection(const CFBDConnection&) = delete;
    CFBDConnection& operator=(const CFBDConnection&) = delete;

    bool ApplyStyle(const fbdformat::FbdRecord& style);
    // Fills an FbdConnection record; RecordKindError for another table.
    void ToRecord(fbdformat::FbdRecord& record) const;
    fbdformat::FbdRecord MakeRecord() const;
    // The FbdConnectionPoint row of route point `index`. Its number is the point's place in the route (from 1),
    // so that points a move inserted (number 0) load back where they are.
    fbdformat::FbdRecord MakePointRecord(std::size_t index) const;
    // Takes a stored point, truncated to whole units, in the order of the stored numbers.
    bool AddPoint(const fbdformat::FbdRecord& point);

    // After a move of elements: with both ends following, the route moves as a whole and its ends settle on the
    // contacts; with one, that end moves by its element's last move.
    void FollowElements(int32_t dx, int32_t dy);
    void MoveStartTo(int32_t x, int32_t y, bool inverted);
    void MoveEndTo(int32_t x, int32_t y, bool inverted);
    // An end moves and the segment beside it stretches; a two-point line gets two corners in the middle so
    // that it stays orthogonal. A slanted first segment is left as it is.
    void MoveStartBy(int32_t dx, int32_t dy);
    void MoveEndBy(int32_t dx, int32_t dy);
    // Shifts the grabbed segment across its own direction; a segment at an end of the line gets a new corner
    // there, so that the end stays on its contact. The grabbed segment stays the one that moved.
    void MoveSegment(int32_t dx, int32_t dy);
    // The first segment whose box, 3 units wider on every side, holds the point is grabbed.
    bool HitSegment(int32_t x, int32_t y);
    void Accept(CFBDSchemeVisitor& visitor);

    // Red and one unit wider while it closes a loop; in the commented colour while commented.
    FbdPen GetDrawingPen() const;

    int32_t GetKind() const;
    int32_t GetId() const { return id_; }
    void SetId(int32_t id) { id_ = id; }
    CFBDElement* GetSource() const { return source_; }
    void SetSource(CFBDElement* element) { source_ = element; }
    void SetSourceId(int32_t id) { sourceId_ = id; }
    int32_t GetSourceKind() const { return sourceKind_; }
    int32_t GetSourceId() const { return sourceId_; }
    int32_t GetOutputNumber() const { return outputNumber_; }
    bool IsOutputInverted() const { return outputInverted_; }
    CFBDElement* GetDestination() const { return destination_; }
    void SetDestination(CFBDElement* element) { destination_ = element; }
    void SetDestinationId(int32_t id) { destinationId_ = id; }
    int32_t GetDestinationKind() const { return destinationKind_; }
    int32_t GetDestinationId() const { return destinationId_; }
    int32_t GetInputNumber() const { return inputNumber_; }
    bool IsInputInverted() const { return inputInverted_; }

    const FbdPen& GetPen() const { return pen_; }
    void SetPen(const FbdPen& pen) { pen_ = pen; }
    bool IsCommented() const { return commented_; }
    void SetCommented(bool commented) { commented_ = commented; }
    int32_t GetCommentedLineColor() const { return commentedLineColor_; }
    bool ClosesLoop() const { return closesLoop_; }
    void SetClosesLoop(bool closes) { closesLoop_ = closes; }

    const std::vector<RoutePoint>& GetPoints() const { return points_; }
    // The route as the storage leaves it after dropping coinciding points and numbering their rows.
    void SetPoints(std::vector<RoutePoint> points) { points_ = std::move(points); }
    // Where lines from the same output leave this one; each place is kept once.
    const std::vector<FbdPoint>& GetBranchPoints() const { return branchPoints_; }
    void AddBranchPoint(FbdPoint point);
    void ClearBranchPoints() { branchPoints_.clear(); }

    bool IsSelected() const { return selected_; }
    void SetSelected(bool selected) { selected_ = selected; }
    // Both ends are selected: the line moves with the selection as a whole.
    bool IsInSelection() const { return inSelection_; }
    void SetInSelection(bool inSelection) { inSelection_ = inSelection; }
    bool IsSourceFollowing() const { return sourceFollows_; }
    void SetSourceFollowing(bool follows) { sourceFollows_ = follows; }
    bool IsDestinationFollowing() const { return destinationFollows_; }
    void SetDestinationFollowing(bool follows) { destinationFollows_ = follows; }
    Segment GetGrabbedSegment() const { return grabbed_; }
    // Written by the printing only; a copy starts without.
    FbdPageCrossing& GetPageCrossing() { return pageCrossing_; }
    const FbdPageCrossing& GetPageCrossing() const { return pageCrossing_; }

private:
    // The segment's points shifted across it: in x for a vertical segment, in y otherwise.
    RoutePoint Shifted(const RoutePoint& point, bool vertical, int32_t dx, int32_t dy) const;
    static RoutePoint NewPoint(int32_t x, int32_t y) { return {0, 0, x, y}; }

    int32_t id_ = 0;
    CFBDElement* source_ = nullptr;
    int32_t sourceKind_ = 0;
    int32_t sourceId_ = 0;
    int32_t outputNumber_ = 0;
    bool outputInverted_ = false;
    CFBDElement* destination_ = nullptr;
    int32_t destinationKind_ = 0;
    int32_t destinationId_ = 0;
    int32_t inputNumber_ = 0;
    bool inputInverted_ = false;
    FbdPen pen_;
    bool commented_ = false;
    int32_t commentedLineColor_ = 0;
    bool closesLoop_ = false;
    std::vector<RoutePoint> points_;
    std::vector<FbdPoint> branchPoints_;
    bool selected_ = false;
    bool inSelection_ = false;
    bool sourceFollows_ = false;
    bool destinationFollows_ = false;
    Segment grabbed_;
    FbdPageCrossing pageCrossing_;
};

} // namespace studio
