/*
 * Switches the commented flag of elements and lines and has the scheme builder update the row of
 * each object it handles. An element passes the change on to its lines, whereas a line visited by
 * itself leaves its elements alone. Taking back in depends on the flags of the elements at the
 * ends, so elements visited earlier affect what happens to later lines.
 */
#include "studio/fbd_model/CFbdElementsCommenting.h"

#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_model/CFBDConnection.h"
#include "studio/fbd_model/CFBDElement.h"
#include "studio/fbd_model/FbdSchemeDocument.h"

namespace studio {

namespace {

// An end of the line that lies in another element still in the program.
bool LeadsIntoProgram(const CFBDElement* end, const CFBDElement& from) {
    return end != nullptr && end != &from && !end->IsCommented();
}

} // namespace

void CFbdElementsCommenting::WriteLine(const CFBDConnection& line) {
    document_->GetSchemeBuilder().UpdateElement(fbdformat::FbdConnectionKind, line.GetId(), FbdScheme::RowOnly);
}

void CFbdElementsCommenting::VisitElement(CFBDElement& element) {
    if (document_ == nullptr)
        return;
    const bool comment = mode_ == Comment;
    element.SetCommented(comment);
    document_->GetSchemeBuilder().UpdateElement(element.GetKind(), element.GetId(), FbdScheme::RowOnly);
    for (const CFBDElement::ConnectionEntry& entry : element.GetConnections()) {
        CFBDConnection& line = *entry.line;
        if (comment) {
            if (line.IsCommented())
                continue;
            line.SetCommented(true);
        } else {
            if (!line.IsCommented())
                continue;
            // If A and B are both commented and A is taken back first, their line stays commented
            // because B still is; the visit to B then finds A in the program and frees it.
            if (LeadsIntoProgram(line.GetSource(), element) || LeadsIntoProgram(line.GetDestination(), element))
                line.SetCommented(false);
        }
        WriteLine(line);
    }
}

void CFbdElementsCommenting::VisitConnection(CFBDConnection* connection) {
    if (document_ == nullptr)
        return;
    // A line visited by itself returns only when both ends exist and are in the program;
    // commenting has no such condition.
    if (mode_ != Comment) {
        const CFBDElement* source = connection->GetSource();
        const CFBDElement* destination = connection->GetDestination();
        if (source == nullptr || destination == nullptr || source->IsCommented() || destination->IsCommented())
            return;
    }
    connection->SetCommented(mode_ == Comment);
    WriteLine(*connection);
}

} // namespace studio
