#pragma once
// The second name of every system algoblock, by its first name, so that calls written with either name share one
// instance numbering. Each translation builds its own table from the catalogue of its target, so translations of
// different targets, or running at once, never see each other's names.

#include "platform/win/AnsiCompare.h"

#include <map>
#include <string>

namespace analysis {

class LibrarianCache;

class CAlgoblockNameReplacer {
public:
    // For every library function flagged both numbering and system that has two names, Name1 -> Name2; the first
    // entry of a name wins.
    explicit CAlgoblockNameReplacer(const LibrarianCache& catalogue);

    // Name2 when name is the Name1 of a system algoblock; an empty string otherwise.
    std::string Replace(const std::string& name) const;

private:
    std::map<std::string, std::string, win::AnsiLessNoCase> secondNames_;
};

} // namespace analysis
