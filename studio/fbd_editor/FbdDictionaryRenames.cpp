/*
 * Finds renamed dictionary rows by matching a remembered snapshot against the rows read anew, by
 * table and id. Elements that read an old name are rewritten, and all renames of one notice become
 * one undo step, kept as a batch in done_. Undo and redo move a batch between done_ and undone_
 * and rename the rows instead of the elements. RememberEntries has to run before the first change,
 * since a row with no earlier entry is never taken for a renamed one.
 */
#include "studio/fbd_editor/FbdDictionaryRenames.h"

#include "platform/win/AnsiCompare.h"
#include "studio/dictionaries/view/DictionaryViewTexts.h"
#include "studio/fbd_editor/FbdDocumentHost.h"
#include "studio/fbd_editor/FbdDocumentWindows.h"
#include "studio/fbd_editor/FbdEditSteps.h"
#include "studio/fbd_editor/FbdEditTexts.h"
#include "studio/fbd_model/CFBDElemConstant.h"
#include "studio/fbd_model/CFBDElemVariable.h"
#include "studio/fbd_model/CFBDElemVariableDA.h"
#include "studio/fbd_model/FbdElementKinds.h"
#include "studio/fbd_storage/CFbdSchemeBuilder.h"
#include "studio/shell/CharacterClasses.h"

#include <algorithm>
#include <tuple>

namespace studio {

namespace {

// The variables shown by their name or as an element of an array read a dictionary; those of a database do not.
bool ReadsByName(const CFBDElemVariable& variable) {
    const std::int32_t pattern = variable.GetParameters().pattern;
    return pattern >= 3 && pattern <= 5;
}

// The text with each whole name equal to `from` (ignoring case) replaced by `to`; quoted texts stay as they are.
std::string RenameInText(const std::string& text, const std::string& from, const std::string& to) {
    std::string renamed;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t end = i + 1;
        // A quoted part is copied whole, quotes included; without a closing quote the rest of the
        // text counts as quoted. Renaming a to b turns a+"a"+ab into b+"a"+ab.
        if (byte == '"' || byte == '\'') {
            const std::size_t closing = text.find(text[i], i + 1);
            end = closing == std::string::npos ? text.size() : closing + 1;
        } else if (IsIdentChar(byte)) {
            // The run is extended to its end before comparing, so a name that is merely part of a
            // longer one, as a in ab, is not replaced.
            while (end < text.size() && IsIdentChar(static_cast<unsigned char>(text[end])))
                ++end;
            if (win::EqualNoCase(std::string_view(text).substr(i, end - i), from)) {
                renamed += to;
                i = end;
                continue;
            }
        }
        renamed.append(text, i, end - i);
        i = end;
    }
    return renamed;
}

// What the rows with a name declare, in an order that leaves out the order of the rows.
std::vector<std::tuple<DictionaryTable, std::string, std::string>>
Declared(const std::vector<SchemeDictionaryEntry>& entries) {
    std::vector<std::tuple<DictionaryTable, std::string, std::string>> declared;
    for (const SchemeDictionaryEntry& entry : entries) {
        // An unnamed row declares nothing, so adding or removing one does not count as a changed
        // declaration.
        if (!entry.name.empty())
            declared.emplace_back(entry.table, entry.name, entry.type);
    }
    // Ids are left out and the order is fixed by sorting, so two lists differ only when a table,
    // name or type does.
    std::sort(declared.begin(), declared.end());
    return declared;
}

} // namespace

void FbdDictionaryRenames::RememberEntries() {
    // Without a scheme or dictionaries the snapshot is emptied, so rows of an earlier scheme
    // cannot be matched later.
    entries_ = dictionaries_ && scheme_ ? dictionaries_->ReadEntries() : std::vector<SchemeDictionaryEntry>{};
}

void FbdDictionaryRenames::Forget() {
    // The snapshot in entries_ is left alone here; it is renewed by RememberEntries.
    done_.clear();
    undone_.clear();
}

void FbdDictionaryRenames::DictionaryChanged() {
    if (!dictionaries_ || !scheme_)
        return;
    // The old snapshot is moved out first because RememberEntries overwrites entries_ with the
    // present rows.
    std::vector<SchemeDictionaryEntry> before = std::move(entries_);
    RememberEntries();
    // Looks through the rows of every table as they are now. If two rows were named A and one
    // becomes B, the other still declares A, so the readers of A stay.
    const auto declares = [this](const std::string& name) {
        return std::any_of(entries_.begin(), entries_.end(),
                           [&](const SchemeDictionaryEntry& entry) { return win::EqualNoCase(entry.name, name); });
    };
    std::vector<Rename> renames;
    for (const SchemeDictionaryEntry& now : entries_) {
        const auto old = std::find_if(before.begin(), before.end(), [&](const SchemeDictionaryEntry& entry) {
            return entry.table == now.table && entry.id == now.id;
        });
        // The rows renamed here, after an undo or a redo, follow the elements, which stay.
        if (renamingRows_ || old == before.end() || old->name.empty() || now.name.empty() ||
            win::EqualNoCase(old->name, now.name) || declares(old->name))
            continue;
        // A rename that no element reads is not recorded, as there is nothing in the scheme to
        // undo for it.
        if (RenameReaders(now.table, old->name, now.name))
            renames.push_back({now.table, now.id, old->name, now.name});
    }
    // One batch is pushed for the one step committed, which keeps done_ in line with the scheme's
    // rename steps.
    if (!renames.empty()) {
        steps_.CommitEdit(FbdEditTexts::RenameFromDictionary);
        done_.push_back(std::move(renames));
        if (windows_ != nullptr)
            windows_->RedrawScheme();
    }
    // Also reached while rows are renamed after an undo or redo, so those renames mark the types
    // changed too.
    if (Declared(before) != Declared(entries_))
        host_.MarkTypesChanged();
}

void FbdDictionaryRenames::CarryRenames(RenameSteps& taken, RenameSteps& kept, bool back) {
    if (taken.empty() || !dictionaries_)
        return;
    std::vector<Rename> renames = std::move(taken.back());
    taken.pop_back();
    // A DictionaryChanged that arrives during these calls must still renew the snapshot but leave
    // the elements alone, since the scheme's own undo or redo has already changed them.
    renamingRows_ = true;
    for (const Rename& rename : renames) {
        // For a row renamed from A to B, an undo passes B then A, and a redo passes A then B.
        dictionaries_->RenameRow(rename.table, rename.id, back ? rename.to : rename.from,
                                 back ? rename.from : rename.to, std::string(DictionaryViewText::EditCellStep));
    }
    renamingRows_ = false;
    kept.push_back(std::move(renames));
    if (windows_ != nullptr)
        windows_->ReloadDictionary();
}

bool FbdDictionaryRenames::RenameReaders(DictionaryTable table, const std::string& from, const std::string& to) {
    bool renamed = false;
    for (const auto& [key, element] : scheme_->GetElementMap()) {
        // Expressions are searched whatever the table, as their text can name rows of any of them;
        // the other elements are matched by their whole name.
        if (element->GetKind() == fbdformat::FbdExpressionKind) {
            auto& expression = static_cast<CFBDValueElement&>(*element);
            CFBDValueElement::Parameters parameters = expression.GetParameters();
            std::string text = RenameInText(parameters.text, from, to);
            if (text == parameters.text)
                continue;
            parameters.text = std::move(text);
            expression.SetParameters(parameters);
        } else if (table == DictionaryTable::Constants) {
            auto* constant = dynamic_cast<CFBDElemConstant*>(element.get());
            if (constant == nullptr || !win::EqualNoCase(constant->GetParameters().text, from))
                continue;
            CFBDValueElement::Parameters parameters = constant->GetParameters();
            parameters.text = to;
            constant->SetParameters(parameters);
        } else if (auto* variable = dynamic_cast<CFBDElemVariable*>(element.get())) {
            if (!ReadsByName(*variable) || !win::EqualNoCase(variable->GetParameters().name, from))
                continue;
            CFBDElemVariable::Parameters parameters = variable->GetParameters();
            parameters.name = to;
            variable->SetParameters(parameters);
        } else if (auto* arrayVariable = dynamic_cast<CFBDElemVariableDA*>(element.get())) {
            if (!win::EqualNoCase(arrayVariable->GetParameters().variableName, from))
                continue;
            CFBDElemVariableDA::Parameters parameters = arrayVariable->GetParameters();
            parameters.variableName = to;
            arrayVariable->SetParameters(parameters);
        } else {
            continue;
        }
        // Reached only by elements that changed: every branch that altered nothing has already
        // continued.
        scheme_->UpdateElement(key.kind, key.id, FbdScheme::RowOnly);
        renamed = true;
    }
    return renamed;
}

} // namespace studio
