#pragma once
// The XML document of one load or one save of the trend file, over libxml2. Parsing never reaches beyond the
// bytes it is given: no network, no external entities, no document type fetched by the parser; the document type
// the file must satisfy is one the caller reads itself and hands over.

#include <libxml/tree.h>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace curvesheet {

class CXML_Maker {
public:
    using Attributes = std::vector<std::pair<const char*, std::string>>;

    // An empty document declaring the root `tamo_db` with the named document type file.
    CXML_Maker(const char* root, const char* systemId);
    // Parses the text and validates it against the document type text; false when either fails, and the
    // document then stays empty and Failure says why.
    bool Parse(std::string_view text, std::string_view documentType);
    const std::string& Failure() const { return failure_; }

    xmlDoc* Document() const { return document_.get(); }
    // A new last child of the parent, with the attributes set in the given order.
    xmlNode* AppendElement(xmlNode* parent, const char* tag, const Attributes& attributes = {});
    // The text of an element, replacing what it held.
    static void SetText(xmlNode* element, const std::string& text);
    static std::string Text(const xmlNode* element);
    static std::string Attribute(const xmlNode* element, const char* name);
    // The elements of that tag below the node, in document order.
    static std::vector<xmlNode*> Descendants(xmlNode* node, const char* tag);
    // The first element of the list whose "name" attribute is exactly the name.
    static xmlNode* FindNodeByName(const std::vector<xmlNode*>& nodes, const std::string& name);
    xmlNode* FindTableByName(const std::string& name) const;
    // The document in the given encoding, as the bytes of a file.
    std::string Serialize(const char* encoding) const;

private:
    struct FreeDocument {
        void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
    };
    std::unique_ptr<xmlDoc, FreeDocument> document_;
    std::string systemId_;
    std::string failure_;
};

} // namespace curvesheet
