/*
 * Models the elements and lines of one diagram as plain data plus double dispatch. One macro list
 * of class names generates the forward declarations, the visitor's methods and a set of dispatch
 * overloads, so these cannot drift apart. Accept, written once in a template base, casts to the
 * concrete class, and overload resolution on that pointer picks the matching visitor method, whose
 * result is handed back unchanged. Lines refer to elements by kind and number rather than by
 * pointer, so a line may name an element that is absent from the map, and users must look it up.
 */
#pragma once
// The elements of a diagram as the translator sees them: one object per element row, with the data types of
// its input and output contacts, and a visitor over their classes.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace frontend {

class Node;
class FbdElementVisitor;

class FbdElement {
public:
    // FbdElementMap owns elements through unique_ptr to this base, so deletion goes through a base
    // pointer. Without a virtual destructor that would be undefined behaviour for the derived
    // classes.
    virtual ~FbdElement() = default;
    virtual Node* Accept(FbdElementVisitor& visitor) = 0;

    // A type of 0 is a contact whose type is not determined; a contact without an entry does not exist.
    void SetInputType(int32_t pin, int32_t type) { inputs[pin] = type; }
    void SetOutputType(int32_t pin, int32_t type) { outputs[pin] = type; }
    // Null when the element has no such contact.
    const int32_t* GetInputType(int32_t pin) const { return Find(inputs, pin); }
    // The pointer leads into the map entry itself, so a later SetOutputType on the same pin
    // changes the value seen through it. It stays valid until that entry is erased.
    const int32_t* GetOutputType(int32_t pin) const { return Find(outputs, pin); }

    // Keyed by contact number and therefore walked in ascending order. The number of entries
    // matters too: DeliverOutputs chooses its strategy by the size of the outputs map.
    std::map<int32_t, int32_t> inputs;
    std::map<int32_t, int32_t> outputs;
    // Decides the direction of a line: when the source's value is equal to or greater than the
    // destination's, the line runs backward. From 5 to 3 is backward, from 2 to 3 is forward.
    int32_t runOrder = 0;
    // Together with id this makes the element's key, and both numbers are built into the names of
    // its link variables.
    int32_t kind = 0;
    int32_t id = 0;
    int32_t ownerKind = 0;
    int32_t ownerId = 0;
    int32_t ownerSection = 0;

private:
    // Uses find rather than operator[], which would insert a contact of type 0 and so make a
    // missing contact exist. With the map {1: 0}, pin 1 gives a pointer to 0 and pin 2 gives null.
    static const int32_t* Find(const std::map<int32_t, int32_t>& contacts, int32_t pin) {
        const auto contact = contacts.find(pin);
        return contact == contacts.end() ? nullptr : &contact->second;
    }
};

// A name added here also needs a class of that name derived from FbdElementOf. It adds a pure
// virtual method to FbdElementVisitor as well, so visitors derived directly from that class must
// implement it, while those based on the default implementation go on compiling.
#define FRONTEND_FBD_ELEMENT_CLASSES(X)                                                                                \
    X(FbdExpression)                                                                                                   \
    X(FbdExecutionOrder)                                                                                               \
    X(FbdMessage3)                                                                                                     \
    X(FbdMessage2)                                                                                                     \
    X(FbdMessage)                                                                                                      \
    X(FbdConstant)                                                                                                     \
    X(FbdVariable)                                                                                                     \
    X(FbdIndexedArrayElement)                                                                                          \
    X(FbdArrayElement)                                                                                                 \
    X(FbdTamoVariable)                                                                                                 \
    X(FbdProcedureCall)                                                                                                \
    X(FbdIfStatement)                                                                                                  \
    X(FbdFunction)                                                                                                     \
    X(FbdForStatement)                                                                                                 \
    X(FbdTamoIndexedVariable)                                                                                          \
    X(FbdForParameter)                                                                                                 \
    X(FbdReturnStatement)                                                                                              \
    X(FbdBreakStatement)

#define FRONTEND_FBD_DECLARE_CLASS(Class) class Class;
// The visitor's signatures need these names before the classes are defined. Pointers to incomplete
// types are enough there.
FRONTEND_FBD_ELEMENT_CLASSES(FRONTEND_FBD_DECLARE_CLASS)
#undef FRONTEND_FBD_DECLARE_CLASS

class FbdElementVisitor {
public:
    virtual ~FbdElementVisitor() = default;
// The class name is pasted into the method name, so FbdConstant gives VisitFbdConstant. Renaming a
// class in the list therefore renames the method that visitors override.
#define FRONTEND_FBD_DECLARE_VISIT(Class) virtual Node* Visit##Class(Class* element) = 0;
    FRONTEND_FBD_ELEMENT_CLASSES(FRONTEND_FBD_DECLARE_VISIT)
#undef FRONTEND_FBD_DECLARE_VISIT
};

// Does nothing and returns null for every class: the base of visitors that care about a few.
class FbdElementVisitorDefaultImpl : public FbdElementVisitor {
public:
#define FRONTEND_FBD_DECLARE_VISIT(Class)                                                                              \
    Node* Visit##Class(Class*) override {                                                                              \
        return nullptr;                                                                                                \
    }
    FRONTEND_FBD_ELEMENT_CLASSES(FRONTEND_FBD_DECLARE_VISIT)
#undef FRONTEND_FBD_DECLARE_VISIT
};

// Template code cannot paste a class name into a method name, so this overload set maps a pointer
// type to its Visit method. The classes are still incomplete here, which works because the pointer
// is only passed on.
#define FRONTEND_FBD_DEFINE_DISPATCH(Class)                                                                            \
    inline Node* DispatchFbdVisit(FbdElementVisitor& visitor, Class* element) {                                        \
        return visitor.Visit##Class(element);                                                                          \
    }
FRONTEND_FBD_ELEMENT_CLASSES(FRONTEND_FBD_DEFINE_DISPATCH)
#undef FRONTEND_FBD_DEFINE_DISPATCH

template <class Derived> class FbdElementOf : public FbdElement {
public:
    // The cast is valid only if a class passes itself as Derived. Naming a sibling by mistake
    // would compile and call the wrong visitor method on an object of another type.
    Node* Accept(FbdElementVisitor& visitor) override { return DispatchFbdVisit(visitor, static_cast<Derived*>(this)); }
};

class FbdFunction : public FbdElementOf<FbdFunction> {
public:
    std::string name;
    int32_t algoblockNumber = 0;
};
class FbdProcedureCall : public FbdElementOf<FbdProcedureCall> {
public:
    std::string name;
};
class FbdIfStatement : public FbdElementOf<FbdIfStatement> {};
class FbdForParameter : public FbdElementOf<FbdForParameter> {
public:
    std::string name;
    std::vector<int32_t> values;
};
class FbdIndexedArrayElement : public FbdElementOf<FbdIndexedArrayElement> {
public:
    std::string name;
    // The index is held as a name and becomes an identifier node, unlike FbdArrayElement, whose
    // index is a fixed number.
    std::string indexName;
};
class FbdTamoIndexedVariable : public FbdElementOf<FbdTamoIndexedVariable> {
public:
    int32_t prefix = 0;
    std::string indexName;
    // With -1 the operand is the bare variable. Other values, 0 included, wrap it in an attribute
    // node.
    int32_t attribute = -1;
};
class FbdForStatement : public FbdElementOf<FbdForStatement> {};
class FbdBreakStatement : public FbdElementOf<FbdBreakStatement> {};
class FbdReturnStatement : public FbdElementOf<FbdReturnStatement> {};
class FbdVariable : public FbdElementOf<FbdVariable> {
public:
    std::string name;
};
class FbdArrayElement : public FbdElementOf<FbdArrayElement> {
public:
    std::string name;
    int32_t index = 0;
};
class FbdTamoVariable : public FbdElementOf<FbdTamoVariable> {
public:
    int32_t prefix = 0;
    int32_t number = 0;
    int32_t attribute = -1;
};
class FbdConstant : public FbdElementOf<FbdConstant> {
public:
    std::string text;
};
class FbdMessage : public FbdElementOf<FbdMessage> {
public:
    std::string text;
};
class FbdMessage2 : public FbdElementOf<FbdMessage2> {
public:
    int32_t dictionary = 0;
    int32_t event = 0;
    int32_t variableKind = 0;
    int32_t variableNumber = 0;
};
class FbdMessage3 : public FbdElementOf<FbdMessage3> {
public:
    int32_t dictionary = 0;
    int32_t event = 0;
    std::string variableName;
};
class FbdExecutionOrder : public FbdElementOf<FbdExecutionOrder> {};
class FbdExpression : public FbdElementOf<FbdExpression> {
public:
    std::string text;
};

// One drawn line between an output and an input.
struct FbdConnectionInfo {
    int32_t sourceKind = 0;
    int32_t sourceId = 0;
    int32_t outputPin = 0;
    // Each end of a line can invert the value. When an input is read, two inversions cancel out.
    bool outputInverted = false;
    int32_t destinationKind = 0;
    int32_t destinationId = 0;
    int32_t inputPin = 0;
    bool inputInverted = false;
};

// The elements of one diagram by (kind, number); every walk over all elements goes in this order.
using FbdElementKey = std::pair<int32_t, int32_t>;
using FbdElementMap = std::map<FbdElementKey, std::unique_ptr<FbdElement>>;
using FbdConnectionList = std::vector<FbdConnectionInfo>;

} // namespace frontend
