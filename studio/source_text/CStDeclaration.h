#pragma once
// Lists the program units a text program declares: programs and procedures with the line of their name,
// functions and algoblocks with their typed input and output variables. It follows the header keywords at
// line starts and their declaration blocks; everything else is passed over without a word.

#include <string>
#include <string_view>
#include <vector>

namespace studio {

class CKeyWordsStore;

class CStDeclaration {
public:
    struct Variable {
        std::string name; // UTF-8
        int type = 0;     // the keyword store's type code

        bool operator==(const Variable&) const = default;
    };
    struct Unit {
        std::string name;
        int line = 0; // 1-based, of the unit's name

        bool operator==(const Unit&) const = default;
    };
    struct Interface {
        std::string name;
        int line = 0;
        std::vector<Variable> inputs;
        std::vector<Variable> outputs;

        bool operator==(const Interface&) const = default;
    };

    // Type names are looked up in the store.
    explicit CStDeclaration(const CKeyWordsStore& keywords);
    virtual ~CStDeclaration() = default;

    // The text in code page 1251; a NUL byte ends it as the end of the view does.
    void ParseText(std::string_view text);
    // False, with the lists as they were, when the file cannot be read.
    bool ParseFile(const std::string& path);

    const std::vector<Unit>& GetPrograms() const { return programs_; }
    const std::vector<Unit>& GetProcedures() const { return procedures_; }
    const std::vector<Interface>& GetFunctions() const { return functions_; }
    const std::vector<Interface>& GetAlgoblocks() const { return algoblocks_; }

private:
    enum State {
        EndOfText = 1,
        WaitHeader = 6,
        ProgramName = 30,
        ProcedureName = 31,
        FunctionName = 32,
        FunctionInputs = 33,
        FunctionOutputs = 34,
        FunctionBlock = 35,
        FunctionBlockEnded = 36,
        FunctionHeader = 37,
        AlgoblockHeader = 38,
        AlgoblockName = 39,
        AlgoblockInputs = 40,
        AlgoblockOutputs = 41,
        AlgoblockBlock = 42,
        AlgoblockBlockEnded = 43,
    };

    std::string NextToken();
    bool AtEnd() const;
    void SkipBlanks();
    void SkipLine();
    void ReadKeyword();
    void ReadName();
    void ReadDeclaration();

    const CKeyWordsStore& keywords_;
    std::vector<Unit> programs_;
    std::vector<Unit> procedures_;
    std::vector<Interface> functions_;
    std::vector<Interface> algoblocks_;

    // The scanner; a token has no length limit.
    std::string_view text_;
    std::size_t position_ = 0;
    int line_ = 1;
    bool atLineStart_ = false;
    bool firstToken_ = false;
    State state_ = WaitHeader;
    int section_ = 0;
};

} // namespace studio
