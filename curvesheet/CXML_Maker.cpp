/*
 * Builds, parses, validates, searches and writes one XML tree through libxml2. The constructor
 * starts a tree for saving, which AppendElement and SetText fill and Serialize turns into bytes.
 * Parse replaces that tree with a validated one, or leaves none, and Descendants and the find
 * methods then search it. document_ owns the tree, so node pointers handed out last until the next
 * Parse or the end of the object. A node that cannot be created throws std::bad_alloc, whereas bad
 * input makes Parse return false with a text in failure_.
 */
#include "curvesheet/CXML_Maker.h"

#include <climits>
#include <cstring>
#include <libxml/parser.h>
#include <libxml/valid.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>
#include <stdexcept>

namespace curvesheet {
namespace {

// The cast converts nothing, so the text must already be UTF-8, the form in which libxml2 keeps
// its strings.
const xmlChar* Xml(const char* text) {
    return reinterpret_cast<const xmlChar*>(text);
}

// Nothing is read from outside while a document or its document type is parsed: every external entity, file or
// network, is refused.
class NoExternalEntities {
public:
    // The loader is a global setting of libxml2, so the one in force is remembered here and put
    // back by the destructor.
    NoExternalEntities() : previous_(xmlGetExternalEntityLoader()) {
        xmlSetExternalEntityLoader([](const char*, const char*, xmlParserCtxt*) -> xmlParserInput* { return nullptr; });
    }
    ~NoExternalEntities() { xmlSetExternalEntityLoader(previous_); }
    // A copy would put the old loader back a second time, possibly while another guard still needs
    // the refusal.
    NoExternalEntities(const NoExternalEntities&) = delete;
    NoExternalEntities& operator=(const NoExternalEntities&) = delete;

private:
    xmlExternalEntityLoader previous_;
};

// A file that breaks the document type is refused as a whole; what exactly is wrong with it is nobody's business.
void Quiet(void*, const char*, ...) {}

struct FreeDtd {
    void operator()(xmlDtd* dtd) const { xmlFreeDtd(dtd); }
};
struct FreeValidation {
    void operator()(xmlValidCtxt* context) const { xmlFreeValidCtxt(context); }
};

std::unique_ptr<xmlDtd, FreeDtd> ParseDocumentType(std::string_view text) {
    // libxml2 takes the length as an int, so a longer text is turned away before the cast.
    if (text.size() > INT_MAX) {
        return nullptr;
    }
    xmlParserInputBuffer* input =
        xmlParserInputBufferCreateMem(text.data(), static_cast<int>(text.size()), XML_CHAR_ENCODING_NONE);
    if (input == nullptr) {
        return nullptr;
    }
    // The parser takes the input over, whatever the outcome.
    return std::unique_ptr<xmlDtd, FreeDtd>(xmlIOParseDTD(nullptr, input, XML_CHAR_ENCODING_NONE));
}

// "строка N: " for the line the parser or the validator stopped at, when it knows one.
std::string LineOfLastError() {
    // This is whatever error libxml2 recorded last, so Parse resets it before each stage;
    // otherwise the line of an older error could be reported.
    const xmlError* error = xmlGetLastError();
    return error != nullptr && error->line > 0 ? "строка " + std::to_string(error->line) + ": " : std::string();
}

// The trend file carries its document type by reference only; declarations of its own (entities above all)
// would let a file say more than the document type allows.
bool HasInternalDeclarations(const xmlDoc* document) {
    // A document type given by reference alone also creates intSubset, but without children, so it
    // is the children that tell declarations apart.
    return document->intSubset != nullptr && document->intSubset->children != nullptr;
}

} // namespace

CXML_Maker::CXML_Maker(const char* root, const char* systemId) : document_(xmlNewDoc(Xml("1.0"))), systemId_(systemId) {
    if (!document_ || xmlCreateIntSubset(document_.get(), Xml(root), nullptr, Xml(systemId)) == nullptr) {
        throw std::bad_alloc();
    }
    xmlNode* element = xmlNewDocNode(document_.get(), nullptr, Xml(root), nullptr);
    if (element == nullptr) {
        throw std::bad_alloc();
    }
    xmlDocSetRootElement(document_.get(), element);
}

bool CXML_Maker::Parse(std::string_view text, std::string_view documentType) {
    // Dropped first, so that each early return leaves the document empty. Pointers into the old
    // tree are invalid from here on.
    document_.reset();
    failure_.clear();
    if (text.size() > INT_MAX) {
        failure_ = "файл слишком велик";
        return false;
    }
    // Has to live through both xmlReadMemory and ParseDocumentType, since either parse may ask the
    // loader for an entity.
    const NoExternalEntities guard;
    xmlResetLastError();
    std::unique_ptr<xmlDoc, FreeDocument> parsed(
        xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!parsed) {
        failure_ = LineOfLastError() + "нарушена разметка XML";
        return false;
    }
    if (HasInternalDeclarations(parsed.get())) {
        failure_ = "файл содержит собственные объявления (сущности), которые не допускаются";
        return false;
    }
    const auto dtd = ParseDocumentType(documentType);
    const std::unique_ptr<xmlValidCtxt, FreeValidation> validation(xmlNewValidCtxt());
    if (!dtd || !validation) {
        failure_ = "не читается описание типа документа " + systemId_;
        return false;
    }
    validation->error = Quiet;
    validation->warning = Quiet;
    xmlResetLastError();
    if (xmlValidateDtd(validation.get(), parsed.get(), dtd.get()) != 1) {
        failure_ = LineOfLastError() + "содержимое не соответствует описанию типа документа " + systemId_;
        return false;
    }
    // Stored only after validation has passed, so a caller never sees a tree that breaks the
    // document type.
    document_ = std::move(parsed);
    return true;
}

xmlNode* CXML_Maker::AppendElement(xmlNode* parent, const char* tag, const Attributes& attributes) {
    xmlNode* element = xmlNewDocNode(document_.get(), nullptr, Xml(tag), nullptr);
    if (element == nullptr) {
        throw std::bad_alloc();
    }
    xmlAddChild(parent, element);
    for (const auto& [name, value] : attributes) {
        if (xmlSetProp(element, Xml(name), Xml(value.c_str())) == nullptr) {
            throw std::bad_alloc();
        }
    }
    return element;
}

void CXML_Maker::SetText(xmlNode* element, const std::string& text) {
    // Added as plain text: nothing in it is read as markup or an entity.
    xmlNodeSetContent(element, nullptr);
    xmlNodeAddContent(element, Xml(text.c_str()));
}

std::string CXML_Maker::Text(const xmlNode* element) {
    // libxml2 returns a copy that the caller owns; it goes back through xmlFree once the string
    // has its own.
    xmlChar* content = xmlNodeGetContent(element);
    if (content == nullptr) {
        return {};
    }
    std::string text(reinterpret_cast<const char*>(content));
    xmlFree(content);
    return text;
}

std::string CXML_Maker::Attribute(const xmlNode* element, const char* name) {
    xmlChar* value = xmlGetProp(element, Xml(name));
    if (value == nullptr) {
        return {};
    }
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

std::vector<xmlNode*> CXML_Maker::Descendants(xmlNode* node, const char* tag) {
    std::vector<xmlNode*> found;
    if (node == nullptr) {
        return found;
    }
    // Walks the tree without recursion, so that a deeply nested file cannot exhaust the stack.
    xmlNode* current = node->children;
    while (current != nullptr && current != node) {
        if (current->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(current->name), tag) == 0) {
            found.push_back(current);
        }
        // Only elements are entered. A document type node or an entity reference can have children
        // too, but those are declarations and not content.
        if (current->type == XML_ELEMENT_NODE && current->children != nullptr) {
            current = current->children;
            continue;
        }
        // Climbs until some ancestor has a next sibling. For a node holding r1 (with child i1) and
        // r2, the order is r1, i1, back up to r1, across to r2, then up to the node, which ends
        // the walk.
        while (current != node && current->next == nullptr) {
            current = current->parent;
        }
        if (current != node) {
            current = current->next;
        }
    }
    return found;
}

xmlNode* CXML_Maker::FindNodeByName(const std::vector<xmlNode*>& nodes, const std::string& name) {
    for (xmlNode* node : nodes) {
        // Attribute returns an empty text for a missing attribute as well, so without xmlHasProp a
        // search for an empty name would match elements that have no name.
        if (xmlHasProp(node, Xml("name")) != nullptr && Attribute(node, "name") == name) {
            return node;
        }
    }
    return nullptr;
}

xmlNode* CXML_Maker::FindTableByName(const std::string& name) const {
    // xmlDoc begins with the same links as xmlNode, so the walk can start at the document itself.
    // With no document the list is empty and the result is null.
    return FindNodeByName(Descendants(reinterpret_cast<xmlNode*>(document_.get()), "table"), name);
}

std::string CXML_Maker::Serialize(const char* encoding) const {
    xmlChar* bytes = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(document_.get(), &bytes, &size, encoding);
    // A failure, such as an encoding libxml2 does not know, shows as bytes left null.
    if (bytes == nullptr) {
        throw std::runtime_error(std::string("cannot write the document in ") + encoding);
    }
    // The size is passed on because some encodings, such as UTF-16, put zero bytes inside the
    // text.
    std::string text(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    xmlFree(bytes);
    return text;
}

} // namespace curvesheet
