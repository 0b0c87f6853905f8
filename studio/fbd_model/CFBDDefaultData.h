#pragma once
// The style the system ships: the scheme properties record with every kind's default size, pens, brushes and
// fonts, and the basic settings that the style dialogs restore per style item. One instance per process.

#include "fbdformat/FbdRecord.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace studio {

class CFBDDefaultData {
public:
    // The tables of the basic settings, one per property, in their order.
    enum Property : int32_t {
        Width,
        Height,
        LineColor,
        LineWidth,
        LineStyle,
        FillColor,
        FillStyle,
        ContLineColor,
        ContLineWidth,
        ContLineStyle,
        ContFillColor,
        ContFillStyle,
        TextColor,
        TextFont,
        TextStyle,
        TextAllign,
        TextHeight,
        TextLang,
        NameColor,
        NameFont,
        NameStyle,
        NameAllign,
        NameHeight,
        PropertyCount
    };

    // The style items of the style dialogs' list; 23 has no settings.
    enum StyleItem : int32_t {
        FunctionItem = 0,
        FunctionContactsItem = 1,
        VariableItem = 2,
        VariableContactsItem = 3,
        ConstantItem = 4,
        ConstantContactsItem = 5,
        CommentItem = 6,
        ExitItem = 7,
        ExitContactsItem = 8,
        BreakItem = 9,
        BreakContactsItem = 10,
        MessageItem = 11,
        MessageContactsItem = 12,
        ProcedureCallItem = 13,
        ProcedureCallContactsItem = 14,
        SequenceOpItem = 15,
        SequenceOpContactsItem = 16,
        DataArrayItem = 17,
        VariableDAItem = 18,
        VariableDAContactsItem = 19,
        ConditionalOpItem = 20,
        ConditionalOpContactsItem = 21,
        BlockOrderItem = 22,
        ConnectionLineItem = 24,
        ExpressionItem = 25,
        ExpressionContactsItem = 26,
    };

    // Width and Height hold doubles, the fonts texts, every other property an int32.
    using BasicValue = std::variant<double, int32_t, std::string>;
    using BasicTable = std::map<int32_t, BasicValue>;

    static const CFBDDefaultData& GetInstance();

    CFBDDefaultData();

    const fbdformat::FbdRecord& GetSchemeProperties() const { return properties_; }
    const BasicTable& GetBasicSettings(Property property) const { return basicSettings_[property]; }
    std::optional<BasicValue> GetBasicSetting(Property property, int32_t item) const;

private:
    void FillBasicSettings();

    fbdformat::FbdRecord properties_;
    std::array<BasicTable, PropertyCount> basicSettings_;
};

} // namespace studio
