#pragma once
// A function library as the catalogue keeps it, with the functions it has for the catalogue's target.

#include "compiler/analysis/CachedFunction.h"

#include <memory>
#include <string>
#include <vector>

namespace analysis {

class CachedLibrary {
public:
    CachedLibrary(std::string name, std::string description)
        : name_(std::move(name)), description_(std::move(description)) {}

    const std::string& GetName() const { return name_; }
    const std::string& GetDescription() const { return description_; }

    int GetFunctionCount() const { return static_cast<int>(functions_.size()); }
    const CachedFunction& GetFunction(int i) const { return *functions_.at(i); }

    // The index of the first function whose first or second name is name, letters lower-cased as the code page
    // lowers them; -1 when none is. An empty name never matches.
    int FindFunction(const std::string& name) const;

    // Appends a function while loading; the function stays where it is for the library's life.
    const CachedFunction& AddFunction(std::unique_ptr<CachedFunction> function);

private:
    std::string name_;
    std::string description_;
    std::vector<std::unique_ptr<CachedFunction>> functions_;
};

} // namespace analysis
