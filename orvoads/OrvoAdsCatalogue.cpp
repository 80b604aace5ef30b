/*
 * Turns the catalogue's XML text into item lists. Read and CreativePaths go the same way: RootOf
 * parses and checks the document element, then EachCreative walks the three levels and hands
 * creatives to a callback. Read's callback tests the file on disk, then the times, and appends the
 * item to the caller's list for its category; CreativePaths just gathers path texts. Failures
 * travel back as Parsed errors, and no state is kept between calls.
 */
#include "orvoads/OrvoAdsCatalogue.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <pugixml.hpp>

#include "engine/core/Quote.h"
#include "engine/scene/XmlPlace.h"

namespace fs = std::filesystem;

namespace {

// Comments, processing instructions and CDATA are kept as nodes so that the walk sees and
// refuses them; white space between elements is dropped by the parser.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;

constexpr const char* kSource = "cfg.xml";

engine::ParseError Fault(const std::string& text, const pugi::xml_node& node, std::string message) {
    return engine::XmlFault(text, node, kSource, std::move(message));
}

engine::Parsed<void> RequireElement(const std::string& text, const pugi::xml_node& node, const char* level) {
    if (node.type() == pugi::node_element) return {};
    return Fault(text, node,
                 std::string(engine::XmlNodeKind(node.type())) + " where " + level + " element belongs");
}

// The document belongs to the caller because the returned node is only a handle into it and is
// useless once it is gone. The parser works on its own copy, so `text` stays unchanged and offsets
// still point to the right place in it.
engine::Parsed<pugi::xml_node> RootOf(pugi::xml_document& doc, const std::string& text) {
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), kParseOptions);
    if (!parsed)
        return engine::ParseError::At(text, parsed.offset, kSource,
                                      "not well-formed XML (" + std::string(parsed.description()) + ")");
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "root")
        return engine::ParseError{"the document element is <" + std::string(root.name()) + ">, not <root>",
                                  kSource};
    return root;
}

engine::Parsed<int> RequiredSeconds(const std::string& text, const pugi::xml_node& creative,
                                    const char* name) {
    const pugi::xml_attribute attr = creative.attribute(name);
    if (!attr) return Fault(text, creative, std::string("a creative has no \"") + name + "\"");
    const engine::Parsed<int> value = OrvoAdsCatalogue::ParseSeconds(attr.value());
    if (!value) return Fault(text, creative, std::string(name) + " " + value.error().message);
    return value;
}

// Walks entry, category and creative elements in document order, refusing any other node on
// the way. Only the entries `wanted` takes are walked into; `visit` sees each of their
// creatives with its entry and category, and may stop the walk.
template <class Wanted, class Visit>
engine::Parsed<void> EachCreative(const std::string& text, const pugi::xml_node& root, Wanted wanted,
                                  Visit visit) {
    for (const pugi::xml_node& entry : root.children()) {
        if (auto ok = RequireElement(text, entry, "an app entry"); !ok) return ok;
        // An entry that is passed over must still be an element, but nothing inside it is checked:
        // a malformed time there does not stop the walk.
        if (!wanted(entry)) continue;
        for (const pugi::xml_node& category : entry.children()) {
            if (auto ok = RequireElement(text, category, "a category"); !ok) return ok;
            for (const pugi::xml_node& creative : category.children()) {
                if (auto ok = RequireElement(text, creative, "a creative"); !ok) return ok;
                if (auto ok = visit(entry, category, creative); !ok) return ok;
            }
        }
    }
    return {};
}

}  // namespace

// Trims, drops one plus, then needs from_chars to use up the rest. " +15 " gives 15 and "-5" gives
// -5; "15s" is refused because parsing ends at the s, and "3000000000" because it does not fit an
// int.
engine::Parsed<int> OrvoAdsCatalogue::ParseSeconds(std::string_view text) {
    // Made before trimming, so that the message quotes the text as it was given.
    const engine::ParseError refused{engine::Quote(text) + " is not a whole number of seconds"};
    const auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    // from_chars takes a minus but no plus.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this test "+-5" would lose its plus and pass as -5.
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return refused;
    }
    if (text.empty()) return refused;
    int value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return refused;
    return value;
}

// With showTime 10, a canCloseTime of 15 or -1 becomes 10, and 5 stays 5. A negative showTime sets
// no limit: with -1, both 5 and -3 come back unchanged.
int OrvoAdsCatalogue::ClampCanClose(int showTime, int canCloseTime) {
    if (showTime >= 0 && (canCloseTime < 0 || canCloseTime > showTime)) return showTime;
    return canCloseTime;
}

bool OrvoAdsCatalogue::IsContainedPath(std::string_view path) {
    // System calls end a path at a NUL, so the file opened would not be the one whose text was
    // checked here.
    if (path.find('\0') != std::string_view::npos) return false;
    const fs::path p{std::string(path)};
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Parts are compared whole: "a..b/c.png" passes, while "a/../c.png" is refused although it
    // would end inside the folder.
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
    // The folder is resolved too: if it is itself reached through a link, its plain text would not
    // match the resolved file.
    const fs::path base = fs::canonical(folder, ec);
    if (ec) return std::nullopt;
    // A symbolic link on the way may lead anywhere: what counts is where the file really is.
    const auto [baseEnd, realAt] = std::mismatch(base.begin(), base.end(), real.begin(), real.end());
    // The whole base must match and something must follow it. Going by components keeps
    // /d/ads2/x.png out of /d/ads, which a plain text prefix would let in.
    if (baseEnd != base.end() || realAt == real.end()) return std::nullopt;
    if (!fs::is_regular_file(real, ec)) return std::nullopt;
    return file;
}

engine::Parsed<void> OrvoAdsCatalogue::Read(const std::string& text, const Context& context, Lists lists) {
    pugi::xml_document doc;
    const engine::Parsed<pugi::xml_node> root = RootOf(doc, text);
    if (!root) return root.error();
    const char* linkAttribute = context.iOS ? "urlIOS" : "urlAndroid";
    // The game's own entry and entries without a link for the platform are not read at all.
    const auto wanted = [&](const pugi::xml_node& entry) {
        // pugixml gives an empty string, not null, for a missing attribute, so the dereference
        // below is valid and a missing link counts as an empty one.
        return entry.attribute("id").value() != context.adsId &&
               *entry.attribute(linkAttribute).value() != '\0';
    };
    return EachCreative(
        text, *root, wanted,
        [&](const pugi::xml_node& entry, const pugi::xml_node& category,
            const pugi::xml_node& creative) -> engine::Parsed<void> {
            // The file is tested before the times, so a creative without a usable file is skipped
            // even when its times are malformed.
            const auto file = CreativeFile(context.adsDir, creative.attribute("path").value());
            if (!file) return {};
            const engine::Parsed<int> showTime = RequiredSeconds(text, creative, "showTime");
            if (!showTime) return showTime.error();
            const engine::Parsed<int> canCloseTime = RequiredSeconds(text, creative, "canCloseTime");
            if (!canCloseTime) return canCloseTime.error();
            OrvoAdsItem item;
            item.id = entry.attribute("id").value();
            item.type = std::string_view(creative.attribute("type").value()) == "video"
                            ? OrvoAdsItem::AdsContentType::video
                            : OrvoAdsItem::AdsContentType::img;
            item.sourceFilePath = context.toUrl ? context.toUrl(*file) : *file;
            item.showTime = *showTime;
            item.canCloseTime = ClampCanClose(item.showTime, *canCloseTime);
            item.jumpUrl = entry.attribute(linkAttribute).value();
            // The category is looked at last: a creative under an unknown name has its times
            // checked, and can stop the reader, before it is dropped.
            const std::string_view kind = category.name();
            std::vector<OrvoAdsItem>* list = kind == "icon"     ? &lists.icon
                                             : kind == "insert" ? &lists.insert
                                             : kind == "reward" ? &lists.reward
                                                                : nullptr;
            if (list) list->push_back(std::move(item));
            return {};
        });
}

engine::Parsed<std::vector<std::string>> OrvoAdsCatalogue::CreativePaths(const std::string& text) {
    pugi::xml_document doc;
    const engine::Parsed<pugi::xml_node> root = RootOf(doc, text);
    if (!root) return root.error();
    std::vector<std::string> paths;
    // Takes in the entries Read passes over and looks at neither files nor times. Repeated paths
    // stay repeated, and a creative without the attribute adds nothing.
    const engine::Parsed<void> walked = EachCreative(
        text, *root, [](const pugi::xml_node&) { return true; },
        [&](const pugi::xml_node&, const pugi::xml_node&, const pugi::xml_node& creative) {
            if (const pugi::xml_attribute path = creative.attribute("path")) paths.emplace_back(path.value());
            return engine::Parsed<void>{};
        });
    if (!walked) return walked.error();
    return paths;
}
