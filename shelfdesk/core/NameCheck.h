#pragma once
// The names of a library as the translator tells them apart when it uses the library: a function is found by
// either of its names with the letters lower-cased as the code page lowers them, and an empty name is never
// looked for. Two functions one call could mean, or two arguments or results of one function under one name, make
// a library that cannot be used as written; these checks find them before such a library is written.

#include "shelfdesk/core/ValueCopies.h"

#include <string>

namespace shelfdesk {

class FunctionDoc;
class LibraryDoc;

// Whether two names stand for the same one; an empty name meets none.
bool NamesMeet(const std::string& left, const std::string& right);
// The first of the function's two names that a function of the library other than `except` has too; empty when
// neither has.
std::string FunctionNameInUse(const FunctionData& function, const LibraryDoc& library, const FunctionDoc* except);
// The message for an argument or a result name the function gives twice; empty when it gives none twice.
std::string RepeatedRowName(const FunctionData& function);
// The message for the first name of the library that cannot stand: a function name that another function has
// too, or a name that one function gives twice to its arguments or its results; empty when every name stands.
std::string LibraryNameProblem(const LibraryDoc& library);

} // namespace shelfdesk
