/*
 * Holds a scheme's elements and lines in two maps and notes, as text, the updates and removals
 * asked of it. A new line is attached at once to the contacts of the elements at its ends, so
 * those must exist first. Removals really change the maps, so later lookups see them.
 */
#include "studio/fbd_model/tests/RecordingScheme.h"

#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_model/CFBDDefaultData.h"

namespace studio::testing {

CFBDConnection& RecordingScheme::AddConnection(std::unique_ptr<CFBDConnection> line) {
    // Taken before the move below empties the pointer; the object itself stays in place, so the
    // reference holds.
    CFBDConnection& added = *line;
    connections_[added.GetId()] = std::move(line);
    if (added.GetSource() != nullptr)
        added.GetSource()->AttachConnection(&added, static_cast<uint32_t>(added.GetOutputNumber()), false);
    if (added.GetDestination() != nullptr)
        added.GetDestination()->AttachConnection(&added, static_cast<uint32_t>(added.GetInputNumber()), true);
    return added;
}

CFBDConnection& RecordingScheme::Connect(int32_t id, CFBDElement& source, int32_t output, CFBDElement& destination,
                                         int32_t input) {
    auto line =
        std::make_unique<CFBDConnection>(CFBDDefaultData::GetInstance().GetSchemeProperties(),
                                         CFBDConnection::Ends{&source, output, false, &destination, input, false});
    line->SetId(id);
    return AddConnection(std::move(line));
}

CFBDElement& RecordingScheme::Element(int32_t kind, int32_t id) const {
    return *elements_.at({kind, id});
}

CFBDConnection& RecordingScheme::Connection(int32_t id) const {
    return *connections_.at(id);
}

bool RecordingScheme::UpdateElement(int32_t kind, int32_t id, int32_t mode) {
    if (!recording)
        return true;
    // Noted before the lookup, so a request for an unknown id is recorded too and then returns
    // false.
    calls.push_back("update " + std::to_string(kind) + " " + std::to_string(id) + " " + std::to_string(mode));
    return kind == fbdformat::FbdConnectionKind ? connections_.contains(id) : elements_.contains({kind, id});
}

bool RecordingScheme::RemoveElement(int32_t kind, int32_t id) {
    if (recording)
        calls.push_back("remove " + std::to_string(kind) + " " + std::to_string(id));
    // Erases with recording off as well; a second removal of the same id returns false.
    return kind == fbdformat::FbdConnectionKind ? connections_.erase(id) == 1 : elements_.erase({kind, id}) == 1;
}

bool RecordingScheme::IsElementMoving(int32_t kind, int32_t id) const {
    const auto found = elements_.find({kind, id});
    // Kind 0 means no container, and that does not move.
    return kind != 0 && found != elements_.end() && found->second->IsSelected();
}

} // namespace studio::testing
