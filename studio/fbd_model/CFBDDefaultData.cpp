/*
 * Builds a scheme properties record with default element sizes, then derives from it one table per
 * property, keyed by style item. The fill walks the items, joins each block name with each
 * property name to find the record's field, and stores the value if the item's part has that
 * property. A short list of differing values is applied last. Lookups afterwards only read the
 * tables.
 */
#include "studio/fbd_model/CFBDDefaultData.h"

#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_model/FbdElementKinds.h"
#include "studio/fbd_model/FbdStyleGroups.h"

#include <string_view>

using fbdformat::FbdField;

namespace studio {

namespace {

using fbdformat::FbdFieldType;
using fbdformat::FbdRecord;

// The properties by the ends of their field names ("FBDFunctionTextColor" is TextColor of Function).
constexpr std::array<std::string_view, CFBDDefaultData::PropertyCount> PropertyNames{
    "Width",     "Height",        "LineColor",     "LineWidth",     "LineStyle",     "FillColor",
    "FillStyle", "ContLineColor", "ContLineWidth", "ContLineStyle", "ContFillColor", "ContFillStyle",
    "TextColor", "TextFont",      "TextStyle",     "TextAllign",    "TextHeight",    "TextLang",
    "NameColor", "NameFont",      "NameStyle",     "NameAllign",    "NameHeight"};

// The part of a block that an item styles; it decides in PartHas which properties the item gets.
enum class ItemPart { Element, Contacts, Line };

// Two items can share a block and differ only in part: FunctionItem and FunctionContactsItem both
// read fields starting with FBDFunction, but only the second takes FBDFunctionContFillColor.
struct Item {
    int32_t item;
    std::string_view block;
    ItemPart part;
};

constexpr Item Items[] = {
    {CFBDDefaultData::FunctionItem, "Function", ItemPart::Element},
    {CFBDDefaultData::FunctionContactsItem, "Function", ItemPart::Contacts},
    {CFBDDefaultData::VariableItem, "Variable", ItemPart::Element},
    {CFBDDefaultData::VariableContactsItem, "Variable", ItemPart::Contacts},
    {CFBDDefaultData::ConstantItem, "Constant", ItemPart::Element},
    {CFBDDefaultData::ConstantContactsItem, "Constant", ItemPart::Contacts},
    {CFBDDefaultData::CommentItem, "Comment", ItemPart::Element},
    {CFBDDefaultData::ExitItem, "Exit", ItemPart::Element},
    {CFBDDefaultData::ExitContactsItem, "Exit", ItemPart::Contacts},
    {CFBDDefaultData::BreakItem, "Break", ItemPart::Element},
    {CFBDDefaultData::BreakContactsItem, "Break", ItemPart::Contacts},
    {CFBDDefaultData::MessageItem, "Message", ItemPart::Element},
    {CFBDDefaultData::MessageContactsItem, "Message", ItemPart::Contacts},
    {CFBDDefaultData::ProcedureCallItem, "ProcedureCall", ItemPart::Element},
    {CFBDDefaultData::ProcedureCallContactsItem, "ProcedureCall", ItemPart::Contacts},
    {CFBDDefaultData::SequenceOpItem, "SequenceOp", ItemPart::Element},
    {CFBDDefaultData::SequenceOpContactsItem, "SequenceOp", ItemPart::Contacts},
    {CFBDDefaultData::DataArrayItem, "DataArray", ItemPart::Element},
    {CFBDDefaultData::VariableDAItem, "VariableDA", ItemPart::Element},
    {CFBDDefaultData::VariableDAContactsItem, "VariableDA", ItemPart::Contacts},
    {CFBDDefaultData::ConditionalOpItem, "ConditionalOp", ItemPart::Element},
    {CFBDDefaultData::ConditionalOpContactsItem, "ConditionalOp", ItemPart::Contacts},
    {CFBDDefaultData::BlockOrderItem, "BlockOrder", ItemPart::Element},
    {CFBDDefaultData::ConnectionLineItem, "Connection", ItemPart::Line},
    {CFBDDefaultData::ExpressionItem, "Expression", ItemPart::Element},
    {CFBDDefaultData::ExpressionContactsItem, "Expression", ItemPart::Contacts},
};

// Compares positions in the Property enum, so its order matters: the contact properties must stay
// one run from ContLineColor to ContFillStyle, with the element's own before and after it. A
// property inserted into that run would go to the contacts.
bool PartHas(ItemPart part, CFBDDefaultData::Property property) {
    switch (part) {
    case ItemPart::Element:
        return property < CFBDDefaultData::ContLineColor || property >= CFBDDefaultData::TextColor;
    case ItemPart::Contacts:
        return property >= CFBDDefaultData::ContLineColor && property <= CFBDDefaultData::ContFillStyle;
    case ItemPart::Line:
        return property >= CFBDDefaultData::LineColor && property <= CFBDDefaultData::LineStyle;
    }
    return false;
}

// The field's declared type picks the alternative of the variant: a text gives a string, while
// types other than text and float are read as integers. Floats other than the sizes are converted
// to scheme units.
CFBDDefaultData::BasicValue ValueOf(const FbdRecord& record, const fbdformat::FbdFieldDefinition& field,
                                    CFBDDefaultData::Property property) {
    switch (field.type) {
    case FbdFieldType::Text:
        return record.GetText(field);
    case FbdFieldType::Float32:
        if (property == CFBDDefaultData::Width || property == CFBDDefaultData::Height)
            return static_cast<double>(record.GetFloat(field));
        return ToSchemeUnits(record.GetFloat(field));
    default:
        return record.GetInt(field);
    }
}

// Where the dialogs' basic settings differ from the shipped record.
struct Difference {
    CFBDDefaultData::Property property;
    int32_t item;
    int32_t value;
};

// Each entry replaces one value taken from the record. The Function text colour, for instance,
// becomes Rgb(255, 255, 255) in the settings, while the record keeps its own.
constexpr Difference Differences[] = {
    {CFBDDefaultData::TextColor, CFBDDefaultData::FunctionItem, Rgb(255, 255, 255)},
    {CFBDDefaultData::TextColor, CFBDDefaultData::ExpressionItem, Rgb(0, 0, 20)},
    {CFBDDefaultData::TextStyle, CFBDDefaultData::ConstantItem, 0},
    {CFBDDefaultData::TextLang, CFBDDefaultData::VariableDAItem, 204},
    {CFBDDefaultData::ContFillColor, CFBDDefaultData::MessageContactsItem, Rgb(255, 255, 225)},
    {CFBDDefaultData::ContFillColor, CFBDDefaultData::ProcedureCallContactsItem, Rgb(221, 214, 240)},
    {CFBDDefaultData::ContFillColor, CFBDDefaultData::VariableDAContactsItem, Rgb(55, 170, 240)},
    {CFBDDefaultData::ContFillColor, CFBDDefaultData::ConditionalOpContactsItem, Rgb(55, 170, 240)},
};

constexpr float DefaultWidth = 75;
constexpr float DefaultHeight = 20;
// Used for both width and height in the settings, so an element that is 75 by 20 in the record is
// 20 by 20 there.
constexpr double BasicSize = 20;

} // namespace

const CFBDDefaultData& CFBDDefaultData::GetInstance() {
    // Built on the first call; the language makes this initialisation run once even when threads
    // race for it.
    static const CFBDDefaultData instance;
    return instance;
}

CFBDDefaultData::CFBDDefaultData() : properties_(fbdformat::NewSchemeProperties()) {
    // A new scheme file proposes the same look with no sizes, in its first row; the shipped style is no row.
    properties_.SetInt(FbdField::RecordID, 0);
    // Relies on the element kinds lying between these two constants; other kinds in the range are
    // skipped, as they have no size to set. A new element kind outside the range would get no
    // default size.
    for (int32_t kind = fbdformat::FbdFunctionKind; kind <= fbdformat::FbdExpressionKind; ++kind) {
        if (!IsElementKind(kind))
            continue;
        const std::string prefix = FieldName("FBD", StyleBlockName(kind));
        properties_.SetFloat(StyleField(properties_, prefix, "Width"), DefaultWidth);
        properties_.SetFloat(StyleField(properties_, prefix, "Height"), DefaultHeight);
    }
    // Reads the record, so it comes after the record has been set up.
    FillBasicSettings();
}

void CFBDDefaultData::FillBasicSettings() {
    for (const Item& item : Items) {
        const std::string prefix = FieldName("FBD", item.block);
        for (int32_t index = 0; index < PropertyCount; ++index) {
            // The index serves as enum value, position in PropertyNames and table number at once,
            // so the names must keep the order of the enum.
            const auto property = static_cast<Property>(index);
            const fbdformat::FbdFieldDefinition* field =
                properties_.Table().FindField(FieldName(prefix, PropertyNames[index]));
            // A combination without a field leaves no entry, and GetBasicSetting then returns
            // nothing for it. The null check must also stay ahead of the dereference below.
            if (!PartHas(item.part, property) || field == nullptr)
                continue;
            // The block order item gets no fill style entry, even if the record has such a field.
            if (item.item == BlockOrderItem && property == FillStyle)
                continue;
            const bool size = property == Width || property == Height;
            // Sizes bypass the record and are stored as doubles; the other properties take the
            // record's value.
            basicSettings_[index][item.item] = size ? BasicValue(BasicSize) : ValueOf(properties_, *field, property);
        }
    }
    // Runs after the loop, which would otherwise overwrite these values with the record's.
    for (const Difference& difference : Differences)
        basicSettings_[difference.property][difference.item] = difference.value;
}

std::optional<CFBDDefaultData::BasicValue> CFBDDefaultData::GetBasicSetting(Property property, int32_t item) const {
    // The property indexes the array unchecked, so it must be below PropertyCount.
    const BasicTable& table = basicSettings_[property];
    // Looks up without inserting, as the table is const. An item with no entry, such as 23, or
    // CommentItem asked for ContFillColor, yields an empty optional, which callers must tell apart
    // from a stored 0.
    const auto found = table.find(item);
    if (found == table.end())
        return std::nullopt;
    return found->second;
}

} // namespace studio
