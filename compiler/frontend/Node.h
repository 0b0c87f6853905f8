#pragma once

#include "compiler/frontend/NodeArena.h"
#include "compiler/frontend/NodeClass.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace frontend {

class AbstractConstant;
class AbstractOperand;
class AbstractVariable;
class Function;
class NodeVisitor;
class ProgramUnit;

// A node of the syntax tree. A node owns every child stored in it; a missing (null) child is skipped.
class Node {
public:
    Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    virtual ~Node() = default;

    // Nodes live in the arena of the translation that builds them, when one is installed (see NodeArena).
    static void* operator new(std::size_t size) { return NodeArena::AllocateNode(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { NodeArena::FreeNode(memory, size); }

    // Calls the visitor's operation for this node's own class and returns what it returns; the caller stores that
    // node in place of this one.
    virtual Node* Accept(NodeVisitor& visitor) = 0;

    // The node's own class. Every class that is made gives its own, as ExactClass, so that NodeCast can tell it.
    virtual NodeClass Class() const = 0;

    // The node as an operand, or null when it yields no value. The passes ask it of nearly every node of an
    // expression, where dynamic_cast would walk the class hierarchy each time to find the same answer.
    virtual AbstractOperand* AsOperand() { return nullptr; }
    virtual const AbstractOperand* AsOperand() const { return nullptr; }
    // The same for the kinds of operand that the analysis tells apart (an assignment's target, a call's arguments)
    // and for the units of a project, which every pass tells apart at each unit.
    virtual const AbstractVariable* AsVariable() const { return nullptr; }
    virtual const AbstractConstant* AsConstant() const { return nullptr; }
    virtual ProgramUnit* AsProgramUnit() { return nullptr; }
    virtual const ProgramUnit* AsProgramUnit() const { return nullptr; }
    virtual Function* AsFunction() { return nullptr; }
    virtual const Function* AsFunction() const { return nullptr; }

    // Position reported with messages about the node: the source line and 0, or the diagram element's kind and
    // number, or the dictionary's table and entry.
    int32_t pos1 = 0;
    int32_t pos2 = 0;

protected:
    // Moves every child out into children, leaving this node without any.
    virtual void MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children);

    // Deletes the subtree below this node without recursion: statement lists of generated code and long operator
    // chains would otherwise exhaust the stack. Every class that stores children calls it in its destructor.
    void DestroyChildren() noexcept;
};

// The node as T when it is exactly of that class, else null. Every node class that nothing derives from is final, so
// one comparison of the class number tells what dynamic_cast finds by walking the class hierarchy, at a fraction of
// the cost on the paths that test most nodes of a tree.
template <class T> T* NodeCast(std::conditional_t<std::is_const_v<T>, const Node*, Node*> node) {
    using Exact = std::remove_const_t<T>;
    static_assert(std::is_final_v<T>, "only a final node class is told by its exact type");
    static_assert(std::is_same_v<decltype(&Exact::Class), NodeClass (Exact::*)() const>,
                  "a class told by NodeCast gives its own class number");
    return node != nullptr && node->Class() == Exact::ExactClass ? static_cast<T*>(node) : nullptr;
}

// Takes over a node handed to a visit when the visit returns another node in its place: the visit either re-uses
// the old node inside the new one or lets the returned pointer delete it.
template <class T> std::unique_ptr<T> Adopt(T* node) {
    return std::unique_ptr<T>(node);
}

} // namespace frontend
