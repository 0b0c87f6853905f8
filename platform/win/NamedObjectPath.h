#pragma once
// Where the named objects shared between the processes of one user (mutexes, events) keep their files.

#include <string>

namespace win {

// The path of the file of the named object `name` in the user's private folder of named objects, created when
// missing; `suffix` ("." and a word) tells the kinds of object apart. Throws std::system_error when the folder
// cannot be made or is not private to the user.
std::string NamedObjectPath(const std::string& name, const std::string& suffix);

} // namespace win
