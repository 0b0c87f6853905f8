#pragma once
// Whoever a dictionary belongs to and tells of its changes: the program document for a program's dictionaries,
// the project manager for the project's.

namespace studio {

class IDictionaryOwner {
public:
    virtual ~IDictionaryOwner() = default;
    virtual void SetModifiedFlag(bool modified) = 0;
};

} // namespace studio
