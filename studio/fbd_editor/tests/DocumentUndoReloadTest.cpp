// Undo and redo rebuild only what a step changed: after each, over random edits of generated schemes, every
// element and line, their links and the run order must be what opening the same tables anew gives.

#include "studio/fbd_editor/tests/EditFixture.h"
#include "studio/fbd_model/CFBDElemSequenceOp.h"
#include "studio/fbd_model/CFBDElemVariable.h"

#include <iomanip>
#include <random>

namespace studio::testing {
namespace {

using fbdformat::FbdCommentKind;

// Gives two lowercase digits per byte, so {10, 255} becomes "0aff". The width holds for one output
// only and has to be set for each byte, and without the cast the byte would print as a character.
std::string RowHex(const std::vector<uint8_t>& bytes) {
    std::ostringstream out;
    for (const uint8_t byte : bytes)
        out << std::hex << std::setw(2) << std::setfill('0') << static_cast<int>(byte);
    return out.str();
}

// One line per object: its row as it would write it, what it holds beside the row, and whether its links point
// at the objects the scheme keeps under the ids they name.
std::vector<std::string> DescribeObjects(const CFbdSchemeBuilder& scheme) {
    // Elements come first, then lines, each in the order of its map. The texts are later compared
    // by position, so both schemes must walk their maps in the same order.
    std::vector<std::string> lines;
    for (const auto& [key, element] : scheme.GetElementMap()) {
        std::ostringstream out;
        out << "element " << key.kind << ':' << key.id << ' ' << RowHex(element->MakeRecord().Bytes()) << " run "
            << element->GetRunOrder() << " selected " << element->IsSelected() << " min " << element->GetMinWidth()
            << 'x' << element->GetMinHeight() << " max " << element->GetMaxWidth() << 'x' << element->GetMaxHeight();
        for (const CFBDElement::ContactList* side : {&element->GetInputs(), &element->GetOutputs()}) {
            for (const auto& contact : *side) {
                const FbdPoint at = contact->GetConnectionPoint();
                // Links are printed as the result of a comparison and never as an address, since
                // addresses differ between two documents that are otherwise equal.
                out << " contact " << contact->GetId() << '/' << contact->GetNumber() << " type "
                    << contact->GetDataType() << " connected " << contact->IsConnected() << " at " << at.x << ','
                    << at.y << " owner " << (contact->GetOwner() == element.get());
            }
        }
        for (const CFBDElement::ConnectionEntry& entry : element->GetConnections()) {
            // Finding the id isn't enough: after a rebuild an element could still point at an old
            // line while the map holds a new one under the same id, so the objects themselves are
            // compared.
            const auto line = scheme.GetConnectionMap().find(entry.line->GetId());
            out << " line " << entry.line->GetId() << '.' << entry.number << (entry.input ? "in" : "out") << " kept "
                << (line != scheme.GetConnectionMap().end() && line->second.get() == entry.line);
        }
        lines.push_back(out.str());
    }
    for (const auto& [id, line] : scheme.GetConnectionMap()) {
        std::ostringstream out;
        out << "line " << id << ' ' << RowHex(line->MakeRecord().Bytes()) << " selected " << line->IsSelected()
            << " loop " << line->ClosesLoop() << " source "
            << (line->GetSource() == scheme.FindElement(line->GetSourceKind(), line->GetSourceId())) << " destination "
            << (line->GetDestination() == scheme.FindElement(line->GetDestinationKind(), line->GetDestinationId()));
        for (std::size_t i = 0; i < line->GetPoints().size(); ++i)
            out << " point " << RowHex(line->MakePointRecord(i).Bytes());
        for (const FbdPoint& branch : line->GetBranchPoints())
            out << " branch " << branch.x << ',' << branch.y;
        lines.push_back(out.str());
    }
    return lines;
}

// Generate writes and opens a scheme, Edit makes one random change through the document, and
// ExpectAsReopened compares the live objects with those of a second document opened from a saved
// copy. All randomness comes from the one generator passed along, so the order of the draws is
// part of what a seed means.
class DocumentUndoReloadTest : public EditFixture {
protected:
    // A grid of variables chained by lines, loops holding variables and a comment each, and IF blocks.
    void Generate(std::mt19937& random) {
        constexpr int32_t Columns = 12;
        std::vector<int32_t> variables;
        for (int32_t i = 0; i < 96; ++i) {
            const int32_t x = 20 + 150 * (i % Columns);
            // Twelve to a row makes eight rows: variable 13 lands at (170, 90), and the last row
            // ends at y 530, above the loops that start at 700.
            const int32_t y = 20 + 70 * (i / Columns);
            variables.push_back(Put(FbdVariableKind, {x, y, x + 60, y + 20}));
        }
        for (int32_t i = 0; i < 4; ++i) {
            const int32_t x = 20 + 450 * i;
            const int32_t loop = Put(FbdSequenceOpKind, {x, 700, x + 400, 1000});
            for (int32_t j = 0; j < 3; ++j)
                Put(FbdVariableKind, {x + 40 + 110 * j, 800, x + 100 + 110 * j, 820}, {FbdSequenceOpKind, loop, 0}, 2);
            Put(FbdCommentKind, {x + 40, 900, x + 200, 940}, {FbdSequenceOpKind, loop, 0}, 2);
            Put(FbdConditionalOpKind, {x, 1100, x + 400, 1400});
        }
        // The rows must all be put before opening, while the lines need the loaded elements and so
        // come after.
        Open();
        std::uniform_int_distribution<int32_t> skip(0, 3);
        for (std::size_t i = 1; i < variables.size(); ++i) {
            // Joins about three of four neighbours. The chain also runs from the end of one row to
            // the start of the next.
            if (skip(random) != 0)
                Connect(Element(FbdVariableKind, variables[i - 1]), Element(FbdVariableKind, variables[i]));
        }
    }

    // Kind 0 takes from all elements, and null comes back if none fits. The cast isn't checked, so
    // a caller asking for a class must also pass the kind that belongs to it. The pointer
    // shouldn't be kept across an edit, an undo or a redo.
    template <typename Kind = CFBDElement> Kind* Pick(std::mt19937& random, int32_t kind = 0) {
        std::vector<CFBDElement*> found;
        for (const auto& [key, element] : Scheme().GetElementMap()) {
            if (kind == 0 || key.kind == kind)
                found.push_back(element.get());
        }
        // Without this the upper bound, size minus one, would wrap round for an empty list.
        if (found.empty())
            return nullptr;
        return static_cast<Kind*>(found[std::uniform_int_distribution<std::size_t>(0, found.size() - 1)(random)]);
    }

    void MoveOne(std::mt19937& random, CFBDElement* element) {
        if (element == nullptr)
            return;
        std::uniform_int_distribution<int32_t> offset(-60, 60);
        // Braces fix the order of the two draws, x before y, which plain call arguments would not.
        const FbdPoint by{offset(random), offset(random)};
        document->Selection().Clear();
        document->Selection().Select(element, true);
        // The drop point lies 5 inside the corner of the element as shifted: at (100, 200) with a
        // shift of (30, -20) it is (135, 185).
        document->Moves().MoveSelection({element->GetX() + by.x + 5, element->GetY() + by.y + 5}, by);
        document->Selection().Clear();
    }

    // One edit of the kind the number names; the document may refuse it.
    void Edit(std::mt19937& random, int choice) {
        switch (choice) {
        case 0:
            MoveOne(random, Pick(random));
            break;
        case 1: {
            document->Selection().Clear();
            // The same variable can be picked more than once, so between one and three are copied.
            for (int i = 0; i < 3; ++i) {
                if (CFBDElement* element = Pick(random, FbdVariableKind))
                    document->Selection().Select(element, true);
            }
            document->CopyPaste().CopySelection();
            document->Selection().Clear();
            FbdElementRef ref;
            std::uniform_int_distribution<int32_t> place(0, 40);
            // Pastes at x 2000 to 3600 in steps of 40, to the right of everything generated, which
            // ends at 1770. Repeated pastes can still land on each other.
            document->CopyPaste().PasteAt(ref, {2000 + 40 * place(random), 200 + 40 * place(random)});
            break;
        }
        case 2:
            if (CFBDElement* element = Pick(random)) {
                document->Selection().Clear();
                // Selecting a block brings in what it holds, so this one step can delete many
                // elements and the undo has to bring them all back.
                document->Selection().Select(element, true);
                document->DeleteSelection();
            }
            break;
        case 3:
            if (auto* variable = Pick<CFBDElemVariable>(random, FbdVariableKind)) {
                // Starts from the variable's present parameters so that only the name, and in
                // about one case of four the type, is changed.
                CFBDElemVariable::Parameters chosen = variable->GetParameters();
                chosen.name = "Edited" + std::to_string(random() % 100);
                chosen.valueType = random() % 4 == 0 ? FbdInteger16 : chosen.valueType;
                document->EditVariable(*variable, chosen);
            }
            break;
        case 4: {
            CFBDElement* source = Pick(random, FbdVariableKind);
            CFBDElement* destination = Pick(random, FbdVariableKind);
            // Both ends are drawn before the check, and a variable is never joined to itself.
            if (source != nullptr && destination != nullptr && source != destination)
                Connect(source, destination);
            break;
        }
        default:
            // Takes the place of choice 5, the only other number drawn, so that loops, which carry
            // their members along, are moved more often.
            MoveOne(random, Pick(random, FbdSequenceOpKind));
            break;
        }
    }

    // The same tables opened by a document of their own.
    std::vector<std::string> Reopened() {
        // Each check writes to the same copy, beside the file the document works on.
        const std::string copy = (folder.Path() / "copy.dfb").string();
        EXPECT_TRUE(Scheme().SaveAs(copy));
        auto reopened = MakeDocument();
        reopened->SetPathName(copy);
        EXPECT_TRUE(reopened->Open(copy, false));
        // The run order is worked out with the same loop flag as in the edited document, otherwise
        // the loop marks and run numbers could differ for that reason alone.
        reopened->UpdateRunOrder(document->GetLoopDisplayFlag());
        // Returned as text because the second document goes away at the end of this method.
        return DescribeObjects(*reopened->GetSchemeBuilder());
    }

    void ExpectAsReopened(const std::string& what) {
        const std::vector<std::string> kept = DescribeObjects(Scheme());
        const std::vector<std::string> reopened = Reopened();
        // The sizes must agree first, or the loop below could read past the end of the shorter
        // list.
        ASSERT_EQ(kept.size(), reopened.size()) << what;
        for (std::size_t i = 0; i < kept.size(); ++i)
            ASSERT_EQ(kept[i], reopened[i]) << what;
        EXPECT_TRUE(document->Selection().GetElements().empty()) << what;
    }
};

TEST_F(DocumentUndoReloadTest, EveryUndoAndRedoGivesWhatOpeningTheTablesGives) {
    const struct {
        unsigned seed;
        int edits;
    } cases[] = {{1, 40}, {7, 40}, {51, 40}};
    for (const auto& c : cases) {
        // The generator's numbers are fixed for a seed, but the distributions may turn them into
        // other values under another standard library, so a seed from a failure message repeats
        // the same edits only with the same library.
        std::mt19937 random(c.seed);
        Generate(random);
        std::uniform_int_distribution<int> kind(0, 5);
        std::uniform_int_distribution<int> steps(0, 3);
        for (int edit = 0; edit < c.edits; ++edit) {
            const int choice = kind(random);
            Edit(random, choice);
            const std::string what =
                "seed " + std::to_string(c.seed) + " edit " + std::to_string(edit) + " kind " + std::to_string(choice);
            // Zero to three steps back, fewer if the history runs out. The comparison follows
            // undos and redos only, so an edit with neither after it isn't compared by itself.
            const int undos = steps(random);
            for (int i = 0; i < undos && Scheme().CanUndo(); ++i) {
                // A selection the undo must empty, whether or not it rebuilds the selected element.
                if (CFBDElement* element = Pick(random))
                    document->Selection().Select(element, true);
                document->Undo();
                ExpectAsReopened(what + " undo " + std::to_string(i));
            }
            const int redos = steps(random);
            for (int i = 0; i < redos && Scheme().CanRedo(); ++i) {
                document->Redo();
                ExpectAsReopened(what + " redo " + std::to_string(i));
            }
            // A failed ASSERT leaves only the method it stands in, so the test has to stop itself
            // here before it goes on editing a scheme that already differs.
            if (HasFatalFailure())
                return;
        }
        // The old document is let go before a new writer starts on the same path, and the next
        // seed then begins with a scheme of its own.
        document.reset();
        writer = std::make_unique<testing_peers::FbdSchemeWriter>(Path(), 1);
    }
}

} // namespace
} // namespace studio::testing
