#pragma once
// The scheme fuzz entries' way to the IDE's opening of a scheme file: every proposal the conversion makes is taken,
// so that it goes on to its end.

#include <string>

namespace fuzzing {

// Answers as a user who takes every proposal; set up once for the process.
void TakeEveryProposal();

// Opens the file as the IDE opens it: converted in its place when it is of an older version, then saved. A refused
// or damaged scheme is an answer; any other exception goes on to the fuzzer.
void OpenAsTheIdeDoes(const std::string& path);

// Clears the place of the scheme file and of the copy a conversion keeps.
void RemoveScheme(const std::string& path);

} // namespace fuzzing
