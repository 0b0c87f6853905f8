/* The grammar of the text language. Every syntax error ends the parse with one message, chosen by the
   error rule of the construct in which it lies. Simple statements and declarations end with their line:
   the empty rule line_mode_on makes the scanner return line ends until the construct is complete. */

%define api.pure full
%define api.prefix {frontend_yy}
%locations
%define api.location.type {frontend::SourceLine}
%parse-param {frontend::ParserState& state}
%lex-param {frontend::ParserState& state}

%code requires {
#include <string>

namespace frontend {
class Node;
struct ParserState;

// The location of a symbol as the parser keeps it: the line where the symbol ends, the only part that the actions
// and the messages read. The parser copies a location for every symbol it shifts and reduces, so it holds no more.
// It is made from the four parts of a full location (first line and column, last line and column), as the parser
// makes its first one, and copied byte by byte when the parser's stacks grow.
struct SourceLine {
    SourceLine() = default;
    constexpr SourceLine(int, int, int lastLine, int) : last_line(lastLine) {}

    int last_line = 1;
};
}

#define FRONTEND_YYLTYPE_IS_TRIVIAL 1
}

%union {
    frontend::Node* node;
    int code;
    int integer;
    double real;
    const std::string* text;
}

%code {
#include "compiler/frontend/Error.h"
#include "compiler/frontend/NodeFactory.h"
#include "compiler/frontend/ParserState.h"
#include "compiler/frontend/SyntaxTree.h"
#include "compiler/frontend/TranslationContext.h"
#include "compiler/frontend/Token.h"

/* A symbol ends where the last symbol of its rule ends; an empty one where the symbol before it ends. */
#define YYLLOC_DEFAULT(Current, Rhs, N) ((Current).last_line = YYRHSLOC(Rhs, N).last_line)

/* The parser's stacks start on its own frame and may grow to this many entries; a deeper input is abandoned. */
#define YYINITDEPTH 200
#define YYMAXDEPTH 10000

/* The scanner returns the codes of Token.h, so each must be the grammar's own. */
static_assert(frontend::Token::EndOfInput == FRONTEND_YYEOF);
#define TOKEN(name, code) static_assert(frontend::Token::name == name, "Tokens.def differs from the %token lines");
#include "compiler/frontend/Tokens.def"

namespace {

using frontend::MessageId;
using frontend::Node;
using frontend::ParserState;

/* Past the deepest nesting allowed the input ends where it stands: the parse fails there, and the message about
   the nesting replaces the syntax error's. */
int yylex(FRONTEND_YYSTYPE* value, FRONTEND_YYLTYPE* location, ParserState& state) {
    frontend::Scanner& scanner = state.scanner;
    if (state.nestingTooDeep) {
        *location = FRONTEND_YYLTYPE{0, 0, state.errorLine, 0};
        return 0;
    }
    const int token = scanner.NextToken();
    *location = FRONTEND_YYLTYPE{0, 0, scanner.CurrentLine(), 0};
    switch (token) {
    case '(':
    case '[':
    case '{':
        if (++state.openBrackets > frontend::MaxNesting) {
            state.nestingTooDeep = true;
            state.errorLine = scanner.CurrentLine();
            return 0;
        }
        break;
    case ')':
    case ']':
    case '}':
        --state.openBrackets;
        break;
    case frontend::Token::Integer:
        value->integer = scanner.IntegerValue();
        break;
    case frontend::Token::Real:
        value->real = scanner.RealValue();
        break;
    case frontend::Token::Identifier:
    case frontend::Token::StringLiteral:
        state.texts.push_back(scanner.TextValue());
        value->text = &state.texts.back();
        break;
    default:
        break;
    }
    return token;
}

/* Finding an error raises nothing: the error rule that takes it over does. */
void yyerror(FRONTEND_YYLTYPE* location, ParserState& state, const char*) {
    if (!state.nestingTooDeep) {
        state.errorLine = location->last_line;
    }
}

template <class T> T* At(T* node, int line) {
    node->pos1 = line;
    node->pos2 = 0;
    return node;
}

void RaiseSyntaxError(ParserState& state, MessageId id, int line) {
    if (!state.nestingTooDeep) {
        frontend::ReportError(frontend::Error(id, line, 0));
    }
    state.messageRaised = true;
}

} // namespace

/* An error rule raises its message and abandons the parse. */
#define SYNTAX_ERROR(id, line)                                                                                         \
    do {                                                                                                               \
        RaiseSyntaxError(state, id, line);                                                                             \
        YYABORT;                                                                                                       \
    } while (false)
}

%token If 258 ElseIf 259 Else 260 For 261 Break 262
%token Program 263 Procedure 264 Function 265 Algoblock 266
%token Inputs 267 Outputs 268 Return 269 Variables 270 Constants 271 Begin 272 End 273
%token TimerOn 274 TimerOff 275
%token Not 276 Plus 277 Minus 278 Multiply 279 Divide 280 Less 281 Greater 282 Equal 283 NotEqual 284
%token LessOrEqual 285 GreaterOrEqual 286 And 287 Or 288 ExclusiveOr 289
%token PrefixVA 290 PrefixAV 291 PrefixRV 292 PrefixVD 293 PrefixDV 294 PrefixPV 295 PrefixPTS 296 PrefixPL 297
%token PrefixTS 298 PrefixTM 299 PrefixTCH 300
%token TypeInteger 301 TypeReal 302 TypeLogical 303 TypeString 304 TypeInteger8 305 TypeInteger16 306
%token TypeInteger32 307 TypeInteger64 308 Reserved309 309 Reserved310 310 Reserved311 311 Reserved312 312
%token TypeReal32 313 TypeReal64 314 Attribute 315
%token <integer> Integer 316
%token <real> Real 317
%token <text> StringLiteral 318 Identifier 319
%token Range 320 LineEnd 321 Reserved322 322

%type <node> unit_list program procedure function algoblock inputs_section outputs_section unit_body declarations
%type <node> variables_section constants_section constant_list variable_list parameter_list variable_declaration
%type <node> constant_declaration scalar_declaration array_declaration initial_value statement_list simple_statement
%type <node> compound_statement procedure_call return_statement timer_statement assignment function_call
%type <node> argument_list argument target_list target if_statement else_part for_statement for_parameter_list
%type <node> for_parameter for_value_list for_value for_bound break_statement expression or_expression
%type <node> xor_expression and_expression comparison sum product unary primary operand assignable array_element
%type <node> system_variable attribute_access name string numeric_literal
%type <code> type timer_switch comparison_operator additive_operator multiplicative_operator prefix database_prefix
%type <code> internal_prefix timer_prefix
%type <integer> number

%expect 0

%start unit_list

%%

unit_list
    : %empty                { $$ = &state.factory.GetProject(); }
    | unit_list program     { state.factory.AddProgram($1, $2); $$ = $1; }
    | unit_list procedure   { state.factory.AddProcedure($1, $2); $$ = $1; }
    | unit_list function    { state.factory.AddFunction($1, $2); $$ = $1; }
    | unit_list algoblock   { state.factory.AddAlgoblock($1, $2); $$ = $1; }
    | error                 { SYNTAX_ERROR(MessageId::SyntaxError, state.scanner.CurrentLine()); }
    ;

program
    : Program name unit_body { $$ = At(state.factory.CreateProgram(state.sourceName, $2, $3), @1.last_line); }
    | Program error          { SYNTAX_ERROR(MessageId::ProgramSyntaxError, @2.last_line); }
    ;

procedure
    : Procedure name unit_body { $$ = At(state.factory.CreateProcedure(state.sourceName, $2, $3), @1.last_line); }
    | Procedure error          { SYNTAX_ERROR(MessageId::ProcedureSyntaxError, @2.last_line); }
    ;

function
    : Function name inputs_section outputs_section unit_body {
        $$ = At(state.factory.CreateFunction(state.sourceName, $2, $3, $4, $5), @1.last_line);
    }
    | Function name outputs_section inputs_section unit_body {
        $$ = At(state.factory.CreateFunction(state.sourceName, $2, $4, $3, $5), @1.last_line);
    }
    | Function name inputs_section unit_body {
        Node* outputs = At(state.factory.CreateVariableDeclarationList(), @3.last_line);
        $$ = At(state.factory.CreateFunction(state.sourceName, $2, $3, outputs, $4), @1.last_line);
    }
    | Function name outputs_section unit_body {
        Node* inputs = At(state.factory.CreateVariableDeclarationList(), @3.last_line);
        $$ = At(state.factory.CreateFunction(state.sourceName, $2, inputs, $3, $4), @1.last_line);
    }
    | Function name unit_body {
        Node* inputs = At(state.factory.CreateVariableDeclarationList(), @2.last_line);
        Node* outputs = At(state.factory.CreateVariableDeclarationList(), @2.last_line);
        $$ = At(state.factory.CreateFunction(state.sourceName, $2, inputs, outputs, $3), @1.last_line);
    }
    | Function error { SYNTAX_ERROR(MessageId::FunctionSyntaxError, @2.last_line); }
    ;

algoblock
    : Algoblock name inputs_section outputs_section unit_body {
        $$ = At(state.factory.CreateAlgoblock(state.sourceName, $2, $3, $4, $5), @1.last_line);
    }
    | Algoblock name outputs_section inputs_section unit_body {
        $$ = At(state.factory.CreateAlgoblock(state.sourceName, $2, $4, $3, $5), @1.last_line);
    }
    | Algoblock name inputs_section unit_body {
        Node* outputs = At(state.factory.CreateVariableDeclarationList(), @3.last_line);
        $$ = At(state.factory.CreateAlgoblock(state.sourceName, $2, $3, outputs, $4), @1.last_line);
    }
    | Algoblock name outputs_section unit_body {
        Node* inputs = At(state.factory.CreateVariableDeclarationList(), @3.last_line);
        $$ = At(state.factory.CreateAlgoblock(state.sourceName, $2, inputs, $3, $4), @1.last_line);
    }
    | Algoblock name unit_body {
        Node* inputs = At(state.factory.CreateVariableDeclarationList(), @2.last_line);
        Node* outputs = At(state.factory.CreateVariableDeclarationList(), @2.last_line);
        $$ = At(state.factory.CreateAlgoblock(state.sourceName, $2, inputs, outputs, $3), @1.last_line);
    }
    | Algoblock error { SYNTAX_ERROR(MessageId::AlgoblockSyntaxError, @2.last_line); }
    ;

inputs_section
    : Inputs Begin parameter_list End { $$ = $3; }
    | Inputs error                    { SYNTAX_ERROR(MessageId::InputsSectionSyntaxError, @2.last_line); }
    ;

outputs_section
    : Outputs Begin parameter_list End { $$ = $3; }
    | Outputs error                    { SYNTAX_ERROR(MessageId::OutputsSectionSyntaxError, @2.last_line); }
    ;

unit_body
    : Begin declarations statement_list End { state.factory.SetBlockStatements($2, $3); $$ = $2; }
    | Begin error                           { SYNTAX_ERROR(MessageId::SyntaxError, @2.last_line); }
    ;

declarations
    : %empty                           { $$ = At(state.factory.CreateStatementBlock(), @$.last_line); }
    | declarations variables_section   { state.factory.AddVariablesToBlock($1, $2); $$ = $1; }
    | declarations constants_section   { state.factory.AddConstantsToBlock($1, $2); $$ = $1; }
    ;

variables_section
    : Variables Begin variable_list End { $$ = $3; }
    | Variables error                   { SYNTAX_ERROR(MessageId::VariablesSectionSyntaxError, @2.last_line); }
    ;

constants_section
    : Constants Begin constant_list End { $$ = $3; }
    | Constants error                   { SYNTAX_ERROR(MessageId::ConstantsSectionSyntaxError, @2.last_line); }
    ;

constant_list
    : %empty { $$ = At(state.factory.CreateConstantDeclarationList(), @$.last_line); }
    | constant_list line_mode_on constant_declaration {
        state.scanner.SetLineMode(false);
        state.factory.AppendToConstantList($1, $3);
        $$ = $1;
    }
    ;

line_mode_on
    : %empty { state.scanner.SetLineMode(true); }
    ;

variable_list
    : %empty { $$ = At(state.factory.CreateVariableDeclarationList(), @$.last_line); }
    | variable_list line_mode_on variable_declaration {
        state.scanner.SetLineMode(false);
        state.factory.AppendToVariableList($1, $3);
        $$ = $1;
    }
    ;

parameter_list
    : %empty { $$ = At(state.factory.CreateVariableDeclarationList(), @$.last_line); }
    | parameter_list line_mode_on scalar_declaration {
        state.scanner.SetLineMode(false);
        state.factory.AppendToVariableList($1, $3);
        $$ = $1;
    }
    ;

variable_declaration
    : scalar_declaration
    | array_declaration
    ;

constant_declaration
    : type name initial_value LineEnd { $$ = At(state.factory.CreateConstantInfo($1, $2, $3), @1.last_line); }
    | error                           { SYNTAX_ERROR(MessageId::ConstantTypeSyntaxError, @1.last_line); }
    | type error                      { SYNTAX_ERROR(MessageId::ConstantNameSyntaxError, @2.last_line); }
    | type name error LineEnd         { SYNTAX_ERROR(MessageId::ConstantValueSyntaxError, @3.last_line); }
    ;

scalar_declaration
    : type name initial_value LineEnd { $$ = At(state.factory.CreateVariableInfo($1, $2, $3), @1.last_line); }
    | error                           { SYNTAX_ERROR(MessageId::VariableTypeSyntaxError, @1.last_line); }
    | type error                      { SYNTAX_ERROR(MessageId::VariableNameSyntaxError, @2.last_line); }
    | type name error LineEnd         { SYNTAX_ERROR(MessageId::InitialValueSyntaxError, @3.last_line); }
    ;

array_declaration
    : type name '[' expression ']' LineEnd { $$ = At(state.factory.CreateArrayInfo($1, $2, $4), @1.last_line); }
    | type name '[' error LineEnd          { SYNTAX_ERROR(MessageId::ArrayDeclarationSyntaxError, @4.last_line); }
    | type name '[' error ']'              { SYNTAX_ERROR(MessageId::ArraySizeInvalid, @4.last_line); }
    ;

/* "Цел" declares a 16-bit integer and "Вещ" a 32-bit real. */
type
    : TypeLogical   { $$ = frontend::Token::TypeLogical; }
    | TypeInteger   { $$ = frontend::Token::TypeInteger16; }
    | TypeInteger8  { $$ = frontend::Token::TypeInteger8; }
    | TypeInteger16 { $$ = frontend::Token::TypeInteger16; }
    | TypeInteger32 { $$ = frontend::Token::TypeInteger32; }
    | TypeInteger64 { $$ = frontend::Token::TypeInteger32; }
    | TypeReal      { $$ = frontend::Token::TypeReal32; }
    | TypeReal32    { $$ = frontend::Token::TypeReal32; }
    | TypeReal64    { $$ = frontend::Token::TypeReal64; }
    | TypeString    { $$ = frontend::Token::TypeString; }
    ;

initial_value
    : %empty                       { $$ = At(state.factory.CreateEmpty(), @$.last_line); }
    | equals numeric_literal       { $$ = $2; }
    | equals Minus numeric_literal {
        $$ = At(state.factory.CreateUnaryOperator(frontend::Token::Minus, $3), @1.last_line);
    }
    ;

statement_list
    : %empty { $$ = At(state.factory.CreateStatementList(), @$.last_line); }
    | statement_list line_mode_on simple_statement {
        state.scanner.SetLineMode(false);
        state.factory.AppendToStatementList($1, $3);
        $$ = $1;
    }
    | statement_list compound_statement { state.factory.AppendToStatementList($1, $2); $$ = $1; }
    ;

simple_statement
    : procedure_call LineEnd
    | function_call LineEnd
    | return_statement LineEnd
    | break_statement LineEnd
    | timer_statement LineEnd
    | assignment LineEnd
    ;

compound_statement
    : if_statement
    | for_statement
    ;

procedure_call
    : name { $$ = At(state.factory.CreateProcedureCall($1), @1.last_line); }
    ;

return_statement
    : Return { $$ = At(state.factory.CreateReturnStatement(), @1.last_line); }
    ;

timer_statement
    : timer_switch timer_prefix number {
        Node* timer = At(state.factory.CreateTamoVariable($2, $3), @2.last_line);
        $$ = At(state.factory.CreateTimerStatement($1, timer), @1.last_line);
    }
    | timer_switch timer_prefix '[' name ']' {
        Node* timer = At(state.factory.CreateTamoIndexedVariable($2, $4), @2.last_line);
        $$ = At(state.factory.CreateTimerStatement($1, timer), @1.last_line);
    }
    ;

timer_switch
    : TimerOn  { $$ = frontend::Token::TimerOn; }
    | TimerOff { $$ = frontend::Token::TimerOff; }
    ;

assignment
    : assignable equals expression { $$ = At(state.factory.CreateAssignmentStatement($1, $3), @2.last_line); }
    | '(' target_list ')' equals function_call {
        $$ = At(state.factory.CreateAssignmentStatement($2, $5), @4.last_line);
    }
    ;

equals
    : Equal
    ;

function_call
    : name '(' argument_list ')' { $$ = At(state.factory.CreateFunctionCall($1, $3), @1.last_line); }
    ;

argument_list
    : argument {
        $$ = At(state.factory.CreateFunctionInputList(), @1.last_line);
        state.factory.AppendToInputList($$, $1);
    }
    | argument_list ',' argument { state.factory.AppendToInputList($1, $3); $$ = $1; }
    | error                      { SYNTAX_ERROR(MessageId::FunctionInputsSyntaxError, @1.last_line); }
    ;

argument
    : %empty     { $$ = At(state.factory.CreateEmpty(), @$.last_line); }
    | expression
    | string
    ;

target_list
    : target {
        $$ = At(state.factory.CreateFunctionReturnList(), @1.last_line);
        state.factory.AppendToReturnList($$, $1);
    }
    | target_list ',' target { state.factory.AppendToReturnList($1, $3); $$ = $1; }
    | error                  { SYNTAX_ERROR(MessageId::FunctionOutputsSyntaxError, @1.last_line); }
    ;

target
    : %empty { $$ = At(state.factory.CreateEmpty(), @$.last_line); }
    | assignable
    ;

if_statement
    : If expression '{' statement_list '}' else_part {
        $$ = At(state.factory.CreateIfStatement($2, $4, $6), @1.last_line);
    }
    | If error                        { SYNTAX_ERROR(MessageId::SyntaxError, @2.last_line); }
    | If error '{'                    { SYNTAX_ERROR(MessageId::ConditionSyntaxError, @2.last_line); }
    | If expression '{' error         { SYNTAX_ERROR(MessageId::SyntaxError, @4.last_line); }
    ;

else_part
    : %empty { $$ = At(state.factory.CreateStatementList(), @$.last_line); }
    | ElseIf expression '{' statement_list '}' else_part {
        Node* nested = At(state.factory.CreateIfStatement($2, $4, $6), @1.last_line);
        $$ = At(state.factory.CreateStatementList(), @1.last_line);
        state.factory.AppendToStatementList($$, nested);
    }
    | Else '{' statement_list '}' { $$ = $3; }
    ;

for_statement
    : For for_parameter_list '{' statement_list '}' { $$ = At(state.factory.CreateForStatement($2, $4), @1.last_line); }
    | For for_parameter_list '{' error              { SYNTAX_ERROR(MessageId::SyntaxError, @4.last_line); }
    ;

for_parameter_list
    : for_parameter {
        $$ = At(state.factory.CreateForParameterList(), @1.last_line);
        state.factory.AppendToForParameterList($$, $1);
    }
    | for_parameter_list ',' for_parameter { state.factory.AppendToForParameterList($1, $3); $$ = $1; }
    | error                                { SYNTAX_ERROR(MessageId::ForVariablesSyntaxError, @1.last_line); }
    ;

for_parameter
    : name '[' for_value_list ']' { $$ = At(state.factory.CreateForParameter($1, $3), @1.last_line); }
    ;

for_value_list
    : for_value {
        $$ = At(state.factory.CreateForParameterValueList(), @1.last_line);
        state.factory.AppendToForValueList($$, $1);
    }
    | for_value_list ',' for_value { state.factory.AppendToForValueList($1, $3); $$ = $1; }
    | error                        { SYNTAX_ERROR(MessageId::ForValuesSyntaxError, @1.last_line); }
    ;

for_value
    : for_bound                 { $$ = At(state.factory.CreateForParameterValue($1, $1), @1.last_line); }
    | for_bound Range for_bound { $$ = At(state.factory.CreateForParameterValue($1, $3), @1.last_line); }
    ;

for_bound
    : number { $$ = At(state.factory.CreateIntegerConstant($1, 0), @1.last_line); }
    | name
    ;

break_statement
    : Break { $$ = At(state.factory.CreateBreakStatement(), @1.last_line); }
    ;

expression
    : or_expression
    ;

or_expression
    : xor_expression
    | or_expression Or xor_expression {
        $$ = At(state.factory.CreateBinaryOperator(frontend::Token::Or, $1, $3), @2.last_line);
    }
    ;

xor_expression
    : and_expression
    | xor_expression ExclusiveOr and_expression {
        $$ = At(state.factory.CreateBinaryOperator(frontend::Token::ExclusiveOr, $1, $3), @2.last_line);
    }
    ;

and_expression
    : comparison
    | and_expression And comparison {
        $$ = At(state.factory.CreateBinaryOperator(frontend::Token::And, $1, $3), @2.last_line);
    }
    ;

comparison
    : sum
    | comparison comparison_operator sum { $$ = At(state.factory.CreateBinaryOperator($2, $1, $3), @2.last_line); }
    ;

comparison_operator
    : Less           { $$ = frontend::Token::Less; }
    | Greater        { $$ = frontend::Token::Greater; }
    | Equal          { $$ = frontend::Token::Equal; }
    | NotEqual       { $$ = frontend::Token::NotEqual; }
    | LessOrEqual    { $$ = frontend::Token::LessOrEqual; }
    | GreaterOrEqual { $$ = frontend::Token::GreaterOrEqual; }
    ;

sum
    : product
    | sum additive_operator product { $$ = At(state.factory.CreateBinaryOperator($2, $1, $3), @2.last_line); }
    ;

additive_operator
    : Plus  { $$ = frontend::Token::Plus; }
    | Minus { $$ = frontend::Token::Minus; }
    ;

product
    : unary
    | product multiplicative_operator unary { $$ = At(state.factory.CreateBinaryOperator($2, $1, $3), @2.last_line); }
    ;

multiplicative_operator
    : Multiply { $$ = frontend::Token::Multiply; }
    | Divide   { $$ = frontend::Token::Divide; }
    ;

unary
    : primary
    | Minus primary { $$ = At(state.factory.CreateUnaryOperator(frontend::Token::Minus, $2), @1.last_line); }
    | Not primary   { $$ = At(state.factory.CreateUnaryOperator(frontend::Token::Not, $2), @1.last_line); }
    ;

primary
    : '(' expression ')' { $$ = $2; }
    | operand
    ;

operand
    : function_call
    | name
    | array_element
    | system_variable
    | attribute_access
    | numeric_literal
    ;

assignable
    : name
    | array_element
    | system_variable
    | attribute_access
    ;

array_element
    : name '[' expression ']' { $$ = At(state.factory.CreateArrayElement($1, $3), @1.last_line); }
    | name '[' error LineEnd  { SYNTAX_ERROR(MessageId::ArrayElementSyntaxError, @3.last_line); }
    | name '[' error ']'      { SYNTAX_ERROR(MessageId::ArrayIndexInvalid, @3.last_line); }
    ;

system_variable
    : prefix number          { $$ = At(state.factory.CreateTamoVariable($1, $2), @1.last_line); }
    | prefix '[' name ']'    { $$ = At(state.factory.CreateTamoIndexedVariable($1, $3), @1.last_line); }
    | prefix '[' error LineEnd { SYNTAX_ERROR(MessageId::SystemVariableIndexSyntaxError, @3.last_line); }
    | prefix '[' error ']'   { SYNTAX_ERROR(MessageId::SystemVariableIndexInvalid, @3.last_line); }
    ;

attribute_access
    : system_variable Attribute number {
        $$ = At(state.factory.CreateTamoVariableAttribute($1, $3), @2.last_line);
    }
    ;

prefix
    : database_prefix
    | internal_prefix
    | timer_prefix
    ;

database_prefix
    : PrefixVA { $$ = frontend::Token::PrefixVA; }
    | PrefixAV { $$ = frontend::Token::PrefixAV; }
    | PrefixVD { $$ = frontend::Token::PrefixVD; }
    | PrefixDV { $$ = frontend::Token::PrefixDV; }
    | PrefixRV { $$ = frontend::Token::PrefixRV; }
    ;

internal_prefix
    : PrefixPV  { $$ = frontend::Token::PrefixPV; }
    | PrefixPTS { $$ = frontend::Token::PrefixPTS; }
    | PrefixPL  { $$ = frontend::Token::PrefixPL; }
    ;

timer_prefix
    : PrefixTS  { $$ = frontend::Token::PrefixTS; }
    | PrefixTM  { $$ = frontend::Token::PrefixTM; }
    | PrefixTCH { $$ = frontend::Token::PrefixTCH; }
    ;

number
    : Integer
    ;

name
    : Identifier { $$ = At(state.factory.CreateIdentifier(*$1), @1.last_line); }
    ;

/* The quotes are not part of the value. */
string
    : StringLiteral { $$ = At(state.factory.CreateStringConstant($1->substr(1, $1->size() - 2)), @1.last_line); }
    ;

numeric_literal
    : Integer { $$ = At(state.factory.CreateIntegerConstant($1, 0), @1.last_line); }
    | Real    { $$ = At(state.factory.CreateRealConstant($1, 0), @1.last_line); }
    ;

%%

namespace frontend {

int ParseTokens(ParserState& state) { return yyparse(state); }

} // namespace frontend
