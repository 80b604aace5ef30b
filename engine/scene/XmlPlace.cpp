/*
 * Finds where a pugixml node starts in its source text and puts its type into words, both for
 * error messages. XmlFault takes the node's offset, moves it back over the opening mark, and hands
 * it with the text to ParseError::At.
 */
#include "engine/scene/XmlPlace.h"

namespace engine {
namespace {

// The reader marks a node where its name or value begins; step back to its first character.
std::ptrdiff_t StartOf(const pugi::xml_node& node) {
    const std::ptrdiff_t at = node.offset_debug();
    // A negative offset means that pugixml cannot place the node. It goes on unchanged, not
    // shifted further down.
    if (at < 0) return at;
    switch (node.type()) {
        case pugi::node_element:
            // For "<a>" at offset 10 pugixml reports 11, where the name begins, so 10 comes back.
            return at - 1;  // "<"
        case pugi::node_comment:
            return at - 4;  // "<!--"
        case pugi::node_pi:
        case pugi::node_declaration:
            return at - 2;  // "<?"
        case pugi::node_cdata:
            return at - 9;  // "<![CDATA["
        // Plain text has no opening mark: its offset is already its first character.
        default:
            return at;
    }
}

}  // namespace

ParseError XmlFault(std::string_view text, const pugi::xml_node& node, std::string source,
                    std::string message) {
    return ParseError::At(text, StartOf(node), std::move(source), std::move(message));
}

const char* XmlNodeKind(pugi::xml_node_type type) {
    switch (type) {
        case pugi::node_element:
            return "an element";
        case pugi::node_comment:
            return "a comment";
        case pugi::node_pcdata:
            return "text";
        case pugi::node_cdata:
            return "a CDATA section";
        case pugi::node_pi:
            return "a processing instruction";
        case pugi::node_declaration:
            return "a declaration";
        case pugi::node_doctype:
            return "a document type";
        default:
            return "a node that is not an element";
    }
}

}  // namespace engine
