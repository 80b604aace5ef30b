/*
 * Turns the XML of a language file into a list of entries in one pass over the children of the
 * root element. Failures leave by two routes: a document that cannot be used returns a ParseError,
 * while a fault among the entries is recorded with Skip on the result, which still carries what
 * was gathered before it.
 */
#include "localization/LanguageFile.h"

#include <pugixml.hpp>
#include <set>

#include "engine/scene/XmlPlace.h"

engine::Parsed<std::vector<LanguageFile::Entry>> LanguageFile::Parse(std::string_view xml,
                                                                     const std::string& fileName) {
    pugi::xml_document doc;
    // Comments and instructions are parsed so that one directly under <root> is caught.
    const auto result =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_comments | pugi::parse_pi);
    if (!result)
        return engine::ParseError::At(xml, result.offset, fileName,
                                      std::string("not well-formed XML (") + result.description() + ")");
    // An empty document gives a null node here. Its name reads as "", so the check below rejects
    // it too, and the null test then picks the message.
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "root")
        return engine::ParseError{
            root ? "the document element is <" + std::string(root.name()) + ">, not <root>"
                 : std::string("no <root> element"),
            fileName};
    engine::Parsed<std::vector<Entry>> entries = std::vector<Entry>{};
    std::set<std::string> textIds;
    for (const pugi::xml_node node : root.children()) {
        if (node.type() != pugi::node_element) {
            entries.Skip(engine::XmlFault(xml, node, fileName,
                                          std::string(engine::XmlNodeKind(node.type())) +
                                              " directly under <root>; the entries after it are not read"));
            return entries;
        }
        // pugixml returns "" for an attribute that is absent, so a missing text and an empty one
        // are treated alike.
        Entry e{node.attribute("id").value(), node.attribute("text").value(),
                node.attribute("image").value()};
        // Ids enter the set only with a non-empty text. An element "a" with a text and another "a"
        // with only an image both pass; a second "a" with a text ends the read.
        if (!e.text.empty() && !textIds.insert(e.id).second) {
            entries.Skip(engine::XmlFault(
                xml, node, fileName,
                "a second text for the id \"" + e.id + "\"; the entries from here on are not read"));
            return entries;
        }
        entries->push_back(std::move(e));
    }
    return entries;
}
