/*
 * Named int constants that let code refer to a semantic message by name while its number stays
 * fixed. The values are written out one by one rather than counted, so adding or moving a line
 * leaves the other ids unchanged. The compiler accepts two names with the same value, so a new id
 * has to be compared with the whole list.
 */
#pragma once
// The ids of the messages that the semantic analysis raises.

namespace analysis::SemanticErrors {

inline constexpr int Unknown = 1;
inline constexpr int ProgramNotUnique = 2;
inline constexpr int ProcedureNotUnique = 3;
inline constexpr int FunctionNotUnique = 4;
// The numbering has gaps: 5 is left out before this id, 8 and 20 further down.
inline constexpr int VariableNotUnique = 6;
inline constexpr int VariableInitialisationMismatch = 7;
inline constexpr int ConstantNotUnique = 9;
inline constexpr int ConstantValueMismatch = 10;
inline constexpr int ConstantWithoutValue = 11;
inline constexpr int ArrayTypeInvalid = 12;
inline constexpr int ArrayNotUnique = 13;
inline constexpr int ArraySizeInvalid = 14;
inline constexpr int ArrayNotDeclared = 15;
inline constexpr int ArrayIndexOutOfRange = 16;
inline constexpr int ArrayIndexInvalid = 17;
inline constexpr int UndeclaredIdentifier = 18;
inline constexpr int SystemVariableIndexInvalid = 19;
inline constexpr int ExpressionTypeMismatch = 21;
inline constexpr int SeveralValuesInExpression = 22;
inline constexpr int AssignmentTypeMismatch = 23;
inline constexpr int ResultCountMismatch = 24;
inline constexpr int FunctionMissing = 25;
inline constexpr int ArgumentCountMismatch = 26;
inline constexpr int ArgumentTypeMismatch = 27;
inline constexpr int ArgumentWithoutDefault = 28;
inline constexpr int ProcedureMissing = 29;
inline constexpr int ForVariableNotUnique = 30;
inline constexpr int ForValueNegative = 31;
inline constexpr int ForValueCountsDiffer = 32;
inline constexpr int BreakOutsideFor = 33;
inline constexpr int ConditionNotLogical = 34;
inline constexpr int SyntaxError = 35;
// From here the ids jump, from 35 to 62 and then to 75, 82, 86, 88 and 100, so the position in the
// list says nothing about the value.
inline constexpr int AttributeMissing = 62;
inline constexpr int InternalVariableNumberOutOfRange = 75;
inline constexpr int InternalVariableIndexOutOfRange = 76;
inline constexpr int AssignmentToConstant = 82;
inline constexpr int NoValueInExpression = 86;
inline constexpr int AlgoblockNotUnique = 88;
inline constexpr int OverloadNotResolved = 100;

} // namespace analysis::SemanticErrors
