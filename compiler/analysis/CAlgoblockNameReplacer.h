#pragma once
// The second name of every system algoblock, by its first name, so that calls written with either name share one
// instance numbering. One table serves the whole process: it is built by the first translation, from the catalogue
// of its target, and kept for the later ones, whatever their target; the catalogue is read once per process.

#include "platform/win/AnsiCompare.h"

#include <map>
#include <string>

namespace frontend {
class ProjectSettings;
}

namespace analysis {

class LibrarianCache;

class CAlgoblockNameReplacer {
public:
    static CAlgoblockNameReplacer& Instance();

    // Reads the catalogue of the project's target, unless the table is built already.
    void Build(const frontend::ProjectSettings& settings);
    // Fills the table from the catalogue, unless it is built already: for every library function flagged both
    // numbering and system that has two names, Name1 -> Name2; the first entry of a name wins.
    void Build(const LibrarianCache& catalogue);

    // Name2 when name is the Name1 of a system algoblock; an empty string otherwise.
    std::string Replace(const std::string& name) const;

private:
    CAlgoblockNameReplacer() = default;

    std::map<std::string, std::string, win::AnsiLessNoCase> secondNames_;
    bool built_ = false;
};

} // namespace analysis
