#include "orvoads/OrvoAdsCatalogue.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <pugixml.hpp>

namespace fs = std::filesystem;

namespace {

// Comments, processing instructions and CDATA are kept as nodes so that the walk sees and
// refuses them; white space between elements is dropped by the parser.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;

const char* KindOf(pugi::xml_node_type type) {
    switch (type) {
        case pugi::node_pcdata:
            return "text";
        case pugi::node_cdata:
            return "CDATA";
        case pugi::node_comment:
            return "a comment";
        case pugi::node_pi:
            return "a processing instruction";
        case pugi::node_declaration:
            return "a declaration";
        case pugi::node_doctype:
            return "a document type";
        default:
            return "a node";
    }
}

void RequireElement(const pugi::xml_node& node, const char* level) {
    if (node.type() == pugi::node_element) return;
    throw OrvoAdsReadError(std::string("cfg.xml: ") + KindOf(node.type()) + " where " + level +
                           " element belongs (offset " + std::to_string(node.offset_debug()) + ")");
}

pugi::xml_node RootOf(pugi::xml_document& doc, const std::string& text) {
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), kParseOptions);
    if (!parsed)
        throw OrvoAdsReadError("cfg.xml: not well-formed XML (" + std::string(parsed.description()) +
                               " at offset " + std::to_string(parsed.offset) + ")");
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "root")
        throw OrvoAdsReadError("cfg.xml: the document element is <" + std::string(root.name()) +
                               ">, not <root>");
    return root;
}

int RequiredSeconds(const pugi::xml_node& creative, const char* name) {
    const pugi::xml_attribute attr = creative.attribute(name);
    if (!attr) throw OrvoAdsReadError(std::string("cfg.xml: a creative has no \"") + name + "\"");
    const auto value = OrvoAdsCatalogue::ParseSeconds(attr.value());
    if (!value)
        throw OrvoAdsReadError(std::string("cfg.xml: \"") + name + "\" is not a whole number of seconds: \"" +
                               attr.value() + "\"");
    return *value;
}

}  // namespace

std::optional<int> OrvoAdsCatalogue::ParseSeconds(std::string_view text) {
    const auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    // from_chars takes a minus but no plus.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

int OrvoAdsCatalogue::ClampCanClose(int showTime, int canCloseTime) {
    if (showTime >= 0 && (canCloseTime < 0 || canCloseTime > showTime)) return showTime;
    return canCloseTime;
}

bool OrvoAdsCatalogue::IsContainedPath(std::string_view path) {
    if (path.find('\0') != std::string_view::npos) return false;
    const fs::path p{std::string(path)};
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (const fs::path& part : p)
        if (part == "..") return false;
    return true;
}

std::optional<std::string> OrvoAdsCatalogue::CreativeFile(const std::string& folder, std::string_view path) {
    if (!IsContainedPath(path)) return std::nullopt;
    const std::string file = folder + "/" + std::string(path);
    std::error_code ec;
    const fs::path real = fs::canonical(file, ec);
    if (ec) return std::nullopt;
    const fs::path base = fs::canonical(folder, ec);
    if (ec) return std::nullopt;
    // A symbolic link on the way may lead anywhere: what counts is where the file really is.
    const auto [baseEnd, realAt] = std::mismatch(base.begin(), base.end(), real.begin(), real.end());
    if (baseEnd != base.end() || realAt == real.end()) return std::nullopt;
    if (!fs::is_regular_file(real, ec)) return std::nullopt;
    return file;
}

void OrvoAdsCatalogue::Read(const std::string& text, const Context& context, Lists lists) {
    pugi::xml_document doc;
    const pugi::xml_node root = RootOf(doc, text);
    for (const pugi::xml_node& entry : root.children()) {
        RequireElement(entry, "an app entry");
        const std::string id = entry.attribute("id").value();
        if (id == context.adsId) continue;
        const std::string link = entry.attribute(context.iOS ? "urlIOS" : "urlAndroid").value();
        if (link.empty()) continue;
        for (const pugi::xml_node& category : entry.children()) {
            RequireElement(category, "a category");
            const std::string_view kind = category.name();
            std::vector<OrvoAdsItem>* list = kind == "icon"     ? &lists.icon
                                             : kind == "insert" ? &lists.insert
                                             : kind == "reward" ? &lists.reward
                                                                : nullptr;
            for (const pugi::xml_node& creative : category.children()) {
                RequireElement(creative, "a creative");
                const auto file = CreativeFile(context.adsDir, creative.attribute("path").value());
                if (!file) continue;
                OrvoAdsItem item;
                item.id = id;
                item.type = std::string_view(creative.attribute("type").value()) == "video"
                                ? OrvoAdsItem::AdsContentType::video
                                : OrvoAdsItem::AdsContentType::img;
                item.sourceFilePath = context.toUrl ? context.toUrl(*file) : *file;
                item.showTime = RequiredSeconds(creative, "showTime");
                item.canCloseTime = ClampCanClose(item.showTime, RequiredSeconds(creative, "canCloseTime"));
                item.jumpUrl = link;
                if (list) list->push_back(std::move(item));
            }
        }
    }
}

std::vector<std::string> OrvoAdsCatalogue::CreativePaths(const std::string& text) {
    pugi::xml_document doc;
    const pugi::xml_node root = RootOf(doc, text);
    std::vector<std::string> paths;
    for (const pugi::xml_node& entry : root.children()) {
        RequireElement(entry, "an app entry");
        for (const pugi::xml_node& category : entry.children()) {
            RequireElement(category, "a category");
            for (const pugi::xml_node& creative : category.children()) {
                RequireElement(creative, "a creative");
                if (const pugi::xml_attribute path = creative.attribute("path"))
                    paths.emplace_back(path.value());
            }
        }
    }
    return paths;
}
