/*
 * Looks for names in a library that could be mistaken for one another, comparing them lower-cased
 * and ignoring empty ones. The check of a whole library runs the function and row checks on each
 * function in turn and stops at the first clash, which it returns as a ready message; an empty
 * string means there is none.
 */
#include "shelfdesk/core/NameCheck.h"

#include "platform/win/AnsiCase.h"
#include "shelfdesk/core/LibraryDoc.h"
#include "shelfdesk/core/ShelfDeskTexts.h"
#include "shelfdesk/core/TextFormat.h"

namespace shelfdesk {
namespace {

// The first name of the rows that an earlier row has too; empty when none has.
template <class Row> std::string RepeatedName(const std::vector<Row>& rows) {
    for (std::size_t index = 0; index < rows.size(); ++index) {
        for (std::size_t earlier = 0; earlier < index; ++earlier) {
            if (NamesMeet(rows[index].name, rows[earlier].name)) {
                // The later row's spelling is returned: for "A", "b", "a" the result is "a".
                return rows[index].name;
            }
        }
    }
    return {};
}

} // namespace

bool NamesMeet(const std::string& left, const std::string& right) {
    // The empty test comes first, since two unnamed items would otherwise compare as equal.
    return !left.empty() && !right.empty() && win::CharLowerA(left) == win::CharLowerA(right);
}

std::string FunctionNameInUse(const FunctionData& function, const LibraryDoc& library, const FunctionDoc* except) {
    for (const std::string* name : {&function.name1, &function.name2}) {
        for (std::size_t position = 1; position <= library.GetFunctionCount(); ++position) {
            const FunctionDoc& other = library.GetFunction(position);
            // Each name is held against both names of the other function, so one's first name can
            // clash with another's second. The exception is recognised by address, which keeps an
            // edited function from clashing with itself.
            if (&other != except && (NamesMeet(*name, other.GetName1()) || NamesMeet(*name, other.GetName2()))) {
                return *name;
            }
        }
    }
    return {};
}

std::string RepeatedRowName(const FunctionData& function) {
    if (const std::string name = RepeatedName(function.args); !name.empty()) {
        return FormatText(Texts::ArgumentNameInUse, name);
    }
    // Arguments and results are searched separately, so an argument and a result may share a name.
    if (const std::string name = RepeatedName(function.rets); !name.empty()) {
        return FormatText(Texts::ResultNameInUse, name);
    }
    return {};
}

std::string LibraryNameProblem(const LibraryDoc& library) {
    for (std::size_t position = 1; position <= library.GetFunctionCount(); ++position) {
        const FunctionDoc& function = library.GetFunction(position);
        const FunctionData data = function.GetData();
        // The function is passed as its own exception; without that, any named function would be
        // reported.
        if (const std::string name = FunctionNameInUse(data, library, &function); !name.empty()) {
            return FormatText(Texts::NameInUse, name);
        }
        if (std::string problem = RepeatedRowName(data); !problem.empty()) {
            return problem;
        }
    }
    return {};
}

} // namespace shelfdesk
