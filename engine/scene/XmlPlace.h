#pragma once
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "engine/core/Parsed.h"

namespace engine {

// The error for a node of a parsed XML text, placed at the node's first character ("<" of an
// element, "<!--" of a comment, ...) by line and column.
ParseError XmlFault(std::string_view text, const pugi::xml_node& node, std::string source,
                    std::string message);

// What a node is, for a message about a node where an element belongs: "a comment", "text", ...
const char* XmlNodeKind(pugi::xml_node_type type);

}  // namespace engine
