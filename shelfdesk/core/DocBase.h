#pragma once
// The modified flag every record of a library carries. A record that holds others reports itself modified when
// any of them is, and clearing its flag clears theirs.

namespace shelfdesk {

class DocBase {
public:
    virtual ~DocBase() = default;
    virtual void SetModified(bool modified) { modified_ = modified; }
    virtual bool IsModified() const { return modified_; }

private:
    bool modified_ = false;
};

} // namespace shelfdesk
