#pragma once
// The rules the dictionary checks apply and the message each dictionary kind gives when a row breaks one.

#include "studio/dictionaries/DictionaryCategory.h"

#include <initializer_list>
#include <string>

namespace studio {

enum class VerifyRule {
    NameIsEmptyError,
    NameIsKeyWordError,
    NameBeginIsInvalid,
    NameContaisInvalidSymbol,
    NameIsInternalVar,
    TypeExpected,
    TypeIsInvalid,
    ValueMustBeBool,
    ValueMustBeInt,
    ValueBoundsErrorLong,
    ValueMustBeFloat,
    ValueBoundsErrorFloat,
    StringValueTooLong,
    StringValueEmpty,
    DimensionMustBeInt,
    DimensionBounnsError,
    DublicateIsPresent,
    CommentTooLong,
};

// The kind's text of the rule with its numbers filled in ("%.0f", "%g" and "%d", in turn); empty for a rule
// the kind does not have.
std::string DictionaryMessage(DictionaryTable table, VerifyRule rule, std::initializer_list<double> numbers = {});

} // namespace studio
