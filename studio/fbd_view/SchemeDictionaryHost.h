#pragma once
// A diagram program's dictionaries as the dictionary view's host: the variables, constants, input and output
// parameters of the document's scheme. Changes mark the document modified, and the document learns from its
// dictionaries' steps which declarations changed; the lines of a whole check go to the output under the program's
// file name.

#include "studio/dictionaries/view/IDictionaryHost.h"

namespace studio {

class CFBDEditorDoc;

class SchemeDictionaryHost : public IDictionaryHost {
public:
    // The document and the output (null for none) must outlive this.
    SchemeDictionaryHost(CFBDEditorDoc& document, ProjectOutput* output) : document_(document), output_(output) {}

    IDictionaryInt* FetchDictionary(DictionaryCategory category) override;
    ProjectOutput* GetOutput() override { return output_; }
    CDictionaryVeryfier::Owner GetOutputOwner() const override { return CDictionaryVeryfier::Owner::Program; }
    std::string GetFileName() const override;
    void SetModifiedFlag(bool modified) override;

private:
    CFBDEditorDoc& document_;
    ProjectOutput* output_;
};

} // namespace studio
