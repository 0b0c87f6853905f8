#pragma once
// The check of one row after an edit of one of its cells, which the dictionary view runs: the value, the array
// size, the name's uniqueness among the rows below, and the comment's length. Several rules put a value that
// passes into the cell before they throw, so the row is sound when the message shows. The name rules are left to
// the whole check, which runs before the dictionary is saved.

#include "studio/dictionaries/CDictionaryVeryfier.h"

namespace studio {

class CDTDictVerifier : public CDictionaryVeryfier {
public:
    // The edited column is kept but not consulted: every check covers the whole row.
    CDTDictVerifier(DictionaryTable table, IDictionaryRows& rows, const CKeyWordsStore& words, int row, int column)
        : CDictionaryVeryfier(table, rows, words), row_(row), column_(column) {}

    // True when the row passes; otherwise throws the VerifyError of the first rule broken.
    bool Verify() override;

protected:
    bool VerifyName(int) override { return true; }
    bool HasDimension(int row) const override;
    bool VerifyDimension(int row) override;
    bool VerifyBool(int row) override;
    bool VerifyIntRange(int row, int low, int high) override;
    bool VerifyRealRange(int row, double low, double high) override;
    bool VerifyReal64(int row) override;
    bool VerifyString(int row) override;
    bool VerifyComment(int row);

private:
    // Digits, one point and a leading minus, else the cell becomes "0".
    void CorrectRealText(int row);

    int row_;
    int column_;
};

} // namespace studio
